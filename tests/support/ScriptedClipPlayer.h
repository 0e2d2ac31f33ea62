#pragma once
// A note-call player that plays nothing: it remembers every play, stays
// "playing" after a play without wait until the test finishes it, and then
// reports the end as the real player does.
#include <functional>
#include <string>
#include <vector>

#include "platform/SoundClipPlayer.h"

namespace ralvio::test {

class ScriptedClipPlayer : public SoundClipPlayer {
public:
    struct Play {
        std::string path;
        int32_t startMs, endMs;
        bool wait;
    };

    std::vector<Play> plays;
    // When set, each play adds "play <file name>" (and " wait" when waiting).
    std::vector<std::string>* log = nullptr;

    bool play(const std::string& path, int32_t startMs, int32_t endMs, bool wait) override;
    bool playing() override { return sounding_; }
    void setFinishedHandler(std::function<void()> finished) override { finished_ = std::move(finished); }

    // The clip started without wait ends; its finished report follows, after
    // those of clips a later play cut short.
    void finish();
    // The bare file names of the plays, in order; cleared by take().
    std::vector<std::string> files() const;
    std::vector<std::string> take();

private:
    bool sounding_ = false;
    int reportsDue_ = 0;  // clips cut short whose end is not reported yet
    std::function<void()> finished_;
};

}  // namespace ralvio::test
