#pragma once
// A second video for tests: a scripted player in a window that is shown or not.
#include <string>

#include "playback/FollowingVideo.h"
#include "support/ScriptedPlayer.h"

namespace ralvio::test {

class RecordingFollower : public FollowingVideo {
public:
    explicit RecordingFollower(ScriptedPlayer& player) : player_(player) {}

    bool shown = false;     // its window
    bool exists = false;    // the stage has a second video and the setting wants it
    std::string path;       // the file it opens
    std::string openedFor;  // the stage video it was last opened for

    bool following() const override { return shown; }
    bool available(const std::string&) const override { return exists; }
    void openVideo(const std::string& stageVideoFile) override {
        shown = true;
        openedFor = stageVideoFile;
        player_.open(path);
    }
    void hideWindow() override { shown = false; }
    void closeVideo() override { player_.close(); }
    void seekVideo(int64_t ms) override { player_.seekMs(ms); }
    void playVideo() override { player_.play(); }
    void stopVideo() override { player_.stop(); }
    void setVideoSpeed(double speed) override { player_.setSpeed(speed); }
    void showFirstPicture() override {
        player_.play();
        if (player_.mode() == PlayerMode::Playing) player_.pauseToggle();
    }
    int64_t videoPositionMs() const override { return player_.positionMs(); }

private:
    ScriptedPlayer& player_;
};

}  // namespace ralvio::test
