#pragma once
// What the program asks of a video player. The playback loop and the buttons
// know only this; MpvPlayer plays it on libmpv, tests may script it. The
// picture itself reaches the screen through FrameSource and VideoWidget.
#include <cstdint>
#include <functional>
#include <string>

namespace ralvio {

enum class PlayerMode { NotOpen, Stopped, Playing, Paused, Seeking };

class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;

    // Opens the file and waits until its first picture can be shown; paused at 0.
    // False on failure, with errorText() telling why.
    virtual bool open(const std::string& path) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual std::string errorText() const = 0;

    virtual int64_t lengthMs() const = 0;
    virtual int64_t positionMs() const = 0;
    // Exact seek: shows the frame that is on screen at ms when playing (the
    // last one starting at or before it), and stands still there until play();
    // positionMs() reads ms until the video plays on to a later frame.
    virtual void seekMs(int64_t ms) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;         // halts and stays at its position
    virtual void pauseToggle() = 0;  // pauses a playing player, resumes a paused one
    virtual PlayerMode mode() const = 0;

    // The part of the video area the picture fills (pixels), stretched to it.
    virtual void setDisplayRect(int x, int y, int width, int height) = 0;

    // 0..1000, the program's own scale; out-of-range values are clamped.
    virtual void setVolume(int volume) = 0;

    // Playback speed, 1 the video's own; a player that cannot change it plays on at 1.
    virtual void setSpeed(double speed) { (void)speed; }
    // One frame of the open video, in ms (40 when the player does not know).
    virtual double frameMs() const { return 40.0; }
};

}  // namespace ralvio
