#pragma once
// A second video of the same run that follows the stage video: opened with it
// and started, stopped and seeked together while its window is shown.
#include <cstdint>
#include <string>

namespace ralvio {

class FollowingVideo {
public:
    virtual ~FollowingVideo() = default;

    // Its window is shown: only then does it follow.
    virtual bool following() const = 0;
    // The stage's second video exists and is wanted (the Settings tick).
    virtual bool available(const std::string& stageVideoFile) const = 0;
    // Shows the window and opens the stage's second video in it.
    virtual void openVideo(const std::string& stageVideoFile) = 0;
    virtual void hideWindow() = 0;
    virtual void closeVideo() = 0;
    virtual void seekVideo(int64_t ms) = 0;
    virtual void playVideo() = 0;
    virtual void stopVideo() = 0;
    virtual void setVideoSpeed(double speed) = 0;
    // Its first picture, paused.
    virtual void showFirstPicture() = 0;
    virtual int64_t videoPositionMs() const = 0;
};

}  // namespace ralvio
