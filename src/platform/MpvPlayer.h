#pragma once
// The video player on libmpv: MediaPlayer for the playback loop, FrameSource
// for the widget that shows the picture. Open and seek wait for mpv (with a
// deadline, so a broken file cannot hang the program). While it plays, the
// position comes from mpv's reports of each change, so a tick never waits for
// mpv's core (which may be decoding); after a seek it is read until the next
// report; the mode is a plain property read.
//
// A seek to t shows the frame that is on screen at t when playing through it
// (the last one starting at or before t), and the position reads t until the
// video plays on to a later frame: the record a jump goes to is then the one
// shown, and the playback loop finds it again from the position. mpv's own
// exact seek shows the first frame at or after t - 5 ms and reports that
// frame's time, which puts a data record that lies inside a frame one frame
// too late.
#include <QRect>
#include <QSize>
#include <memory>
#include <string>
#include <vector>

#include "platform/FrameSource.h"
#include "platform/MediaPlayer.h"

struct mpv_event_property;

namespace ralvio {

class MpvSession;
class MpvRenderer;

struct MpvPlayerOptions {
    // mpv's audio output; empty takes mpv's choice (falling back to none).
    // Defaults to $RALVIO_MPV_AO so tests can ask for "null".
    std::string audioOutput;
    bool audioOutputFromEnvironment = true;
    int timeoutMs = 5000;  // longest wait for an open or a seek
};

class MpvPlayer : public MediaPlayer, public FrameSource {
public:
    explicit MpvPlayer(MpvPlayerOptions options = {});
    ~MpvPlayer() override;

    bool open(const std::string& path) override;
    void close() override;
    bool isOpen() const override { return open_; }
    std::string errorText() const override { return error_; }

    int64_t lengthMs() const override { return open_ ? lengthMs_ : 0; }
    int64_t positionMs() const override;
    void seekMs(int64_t ms) override;
    void play() override;
    void stop() override;
    void pauseToggle() override;
    PlayerMode mode() const override;

    void setDisplayRect(int x, int y, int width, int height) override;
    void setVolume(int volume) override;
    void setSpeed(double speed) override;
    double frameMs() const override { return frameRate_ > 0 ? 1000.0 / frameRate_ : 40.0; }

    QImage currentFrame() const override;
    uint64_t frameSerial() const override;
    QRect displayRect() const override { return rect_; }
    void requestRender() override;
    void setFrameListener(std::function<void()> listener) override;

    // The picture size of the open video (zero when none).
    QSize videoSize() const { return videoSize_; }
    // mpv's volume for the program's 0..1000 (loudness is cubic in mpv's value).
    static double mpvVolume(int volume);
    // The volume mpv plays at now (its own scale); -1 when there is no engine.
    double engineVolume() const;

private:
    QSize renderSize() const;
    bool failOpen(const std::string& path, const std::string& why);
    // How far before an exact seek's target the demuxer starts, for the open file.
    double demuxerSeekOffset() const;
    // Runs a seek command and waits until mpv shows its picture.
    bool runSeek(const std::vector<std::string>& command);
    // Puts the last frame starting at or before `target` (mpv's time) on screen.
    bool showFrameAt(double target);
    // Where the frame rate puts the start of the frame shown at `target`.
    double frameStartByRate(double target) const;
    // How long the frame on screen lasts, from its successor's time; 0 when unknown.
    double shownFrameDuration() const;

    MpvPlayerOptions options_;
    std::unique_ptr<MpvSession> session_;
    std::unique_ptr<MpvRenderer> renderer_;
    std::string error_;
    bool open_ = false;
    bool seeking_ = false;
    PlayerMode haltMode_ = PlayerMode::Stopped;  // what a paused player reports
    int64_t lengthMs_ = 0;
    double originSec_ = 0;  // mpv's time of the first picture
    double frameRate_ = 0;  // the container's frames per second, 0 when unknown
    mutable int64_t lastPositionMs_ = 0;
    // The position a seek asked for, reported until the video plays on from
    // the frame it showed (whose time mpv reports as `framePts`), and the
    // least position reported after that until the next seek.
    struct Hold {
        bool active = false;
        bool played = false;  // play() since the seek
        int64_t ms = 0;
        double framePts = 0;
    };
    mutable Hold hold_;
    // mpv's latest report of time-pos, taken while playing; from a seek, an
    // open, a close or a halt on the position is read until play() and the
    // next report.
    mutable bool reportsLive_ = false;
    mutable bool reportedValid_ = false;
    double reportedTime_ = 0;
    void timeReported(const mpv_event_property& property);
    void haltReports() const;
    QRect rect_;
    QSize videoSize_;
};

}  // namespace ralvio
