#pragma once
// Messages and questions to the user, as the core asks them. Dialogs answers
// them with modal boxes; tests answer from a script.
#include <string>

namespace ralvio {

class UserDialogs {
public:
    virtual ~UserDialogs() = default;
    virtual void showMessage(const std::string& text) = 0;
    virtual bool confirm(const std::string& text) = 0;
    // The answer, or defaultText when cancelled.
    virtual std::string inputBox(const std::string& caption, const std::string& prompt,
                                 const std::string& defaultText) = 0;
};

}  // namespace ralvio
