#pragma once
// UserDialogs answered from a script: input boxes from a queue (an empty queue
// or a nullopt entry cancels, which returns the box's default), confirmations
// from another.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/UserDialogs.h"

namespace ralvio::test {

class RecordingDialogs : public UserDialogs {
public:
    struct InputBox {
        std::string caption, prompt, defaultText;
    };

    std::deque<std::optional<std::string>> inputAnswers;
    std::deque<bool> confirmAnswers;  // empty: No

    std::vector<std::string> messages;
    std::vector<InputBox> inputBoxes;
    std::vector<std::string> confirmations;

    void showMessage(const std::string& text) override { messages.push_back(text); }
    bool confirm(const std::string& text) override {
        confirmations.push_back(text);
        if (confirmAnswers.empty()) return false;
        const bool answer = confirmAnswers.front();
        confirmAnswers.pop_front();
        return answer;
    }
    std::string inputBox(const std::string& caption, const std::string& prompt,
                         const std::string& defaultText) override {
        inputBoxes.push_back({caption, prompt, defaultText});
        if (inputAnswers.empty()) return defaultText;
        const std::optional<std::string> answer = inputAnswers.front();
        inputAnswers.pop_front();
        return answer ? *answer : defaultText;
    }
};

}  // namespace ralvio::test
