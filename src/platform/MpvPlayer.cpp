#include "platform/MpvPlayer.h"

#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/MpvRenderer.h"
#include "platform/MpvSession.h"

namespace ralvio {

namespace {

MpvSession::Options engineOptions(const MpvPlayerOptions& o) {
    MpvSession::Options opts = MpvSession::quietOptions();
    opts.insert(opts.end(), {
                                {"input-vo-keyboard", "no"},
                                {"osd-level", "0"},
                                {"sub-auto", "no"},
                                {"audio-display", "no"},  // no cover art posing as video
                                {"vo", "libmpv"},
                                {"hwdec", "no"},
                                {"idle", "yes"},
                                {"keep-open", "always"},
                                {"pause", "yes"},
                                {"hr-seek", "yes"},
                                {"video-timing-offset", "0"},  // else time-pos runs ahead of the picture
                                {"keepaspect", "no"},          // the picture fills the display rectangle
                                // One thread converts a picture of the display rectangle's size in less
                                // time than handing its slices to a thread per core costs (measured:
                                // 0.10 against 0.14 of a core for a 651 x 571 picture at 25 fps).
                                {"zimg-threads", "1"},
                                {"audio-fallback-to-null", "yes"},
                            });
    MpvSession::addAudioOutput(opts, o.audioOutput, o.audioOutputFromEnvironment);
    return opts;
}

std::string secondsText(double seconds) {
    char buf[48];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, seconds, std::chars_format::fixed, 6);
    (void)ec;
    return std::string(buf, end);
}

// Frame times are compared with a margin for rounding in doubles only: time
// stamps come in steps of 11 us (MPEG) or more, and 29.97 fps puts frames
// 33 us from whole milliseconds.
constexpr double kTimeMargin = 1e-6;
// How far before its target mpv's exact seek still takes a frame.
constexpr double kSeekSlack = 0.005;
// A reading this close to the time asked for is that time: the sound's clock
// and container time stamps differ from the frame's by a few microseconds.
constexpr double kReadingMargin = 0.0005;
// Corrections after the first seek; more are never needed with sane time stamps.
constexpr int kMaxFrameCorrections = 4;
constexpr uint64_t kTimePosReport = 1;

}  // namespace

MpvPlayer::MpvPlayer(MpvPlayerOptions options) : options_(std::move(options)) {
    session_ = std::make_unique<MpvSession>(engineOptions(options_));
    if (!session_->ok()) {
        error_ = session_->errorText();
        return;
    }
    renderer_ = std::make_unique<MpvRenderer>(session_->handle());
    if (!renderer_->ok()) {
        error_ = renderer_->errorText();
        renderer_.reset();
        return;
    }
    renderer_->setEnabled(false);
    session_->setPropertyListener([this](uint64_t id, const mpv_event_property& property) {
        if (id == kTimePosReport) timeReported(property);
    });
    session_->observe(kTimePosReport, "time-pos", MPV_FORMAT_DOUBLE);
}

void MpvPlayer::timeReported(const mpv_event_property& property) {
    // Only while playing: during an open or a seek the reports are of frames
    // on the way there, and one queued before a halt may come in after it.
    if (!open_ || seeking_ || !reportsLive_ || property.format != MPV_FORMAT_DOUBLE || !property.data) {
        reportedValid_ = false;
        return;
    }
    reportedTime_ = *static_cast<const double*>(property.data);
    reportedValid_ = true;
}

void MpvPlayer::haltReports() const {
    reportsLive_ = false;
    reportedValid_ = false;
}

MpvPlayer::~MpvPlayer() {
    // The renderer must go before the core it draws for.
    renderer_.reset();
    session_.reset();
}

double MpvPlayer::mpvVolume(int volume) {
    const int v = std::clamp(volume, 0, 1000);
    return 100.0 * std::cbrt(v / 1000.0);
}

QSize MpvPlayer::renderSize() const {
    return rect_.isEmpty() ? videoSize_ : rect_.size();
}

bool MpvPlayer::failOpen(const std::string& path, const std::string& why) {
    error_ = "Cannot play " + path + ": " + why;
    session_->command({"stop"});
    // A closed player shows no picture: its area is black, not half the last frame.
    renderer_->disableAndClear();
    videoSize_ = {};
    return false;
}

bool MpvPlayer::open(const std::string& path) {
    close();
    if (!renderer_) {
        if (error_.empty()) error_ = "the video engine is not available";
        return false;
    }
    error_.clear();
    const QFileInfo info(QString::fromStdString(path));
    if (!info.exists() || !info.isFile()) {
        error_ = "Cannot play " + path + (info.exists() ? ": not a file" : ": file not found");
        return false;
    }
    // An absolute path keeps mpv from reading the name as a protocol or option.
    const std::string absolute = info.absoluteFilePath().toStdString();

    session_->setFlag("pause", true);
    session_->discardEvents();
    haltReports();
    renderer_->setEnabled(true);
    if (!session_->command({"loadfile", absolute, "replace"})) return failOpen(path, "loading failed");

    int64_t entry = -1;
    bool loaded = false;
    int failure = 0;
    const bool done = session_->waitFor(
        [&](const mpv_event& ev) {
            switch (ev.event_id) {
                case MPV_EVENT_START_FILE:
                    entry = static_cast<mpv_event_start_file*>(ev.data)->playlist_entry_id;
                    return false;
                case MPV_EVENT_END_FILE: {
                    auto* end = static_cast<mpv_event_end_file*>(ev.data);
                    if (entry < 0 || end->playlist_entry_id != entry) return false;  // an earlier file
                    failure =
                        end->reason == MPV_END_FILE_REASON_ERROR ? end->error : MPV_ERROR_LOADING_FAILED;
                    return true;
                }
                case MPV_EVENT_FILE_LOADED: {
                    loaded = true;
                    int64_t w = 0, h = 0;
                    if (session_->getInt("width", w) && session_->getInt("height", h) && w > 0 && h > 0) {
                        videoSize_ = QSize(int(w), int(h));
                        renderer_->setTargetSize(renderSize());
                    }
                    return false;
                }
                case MPV_EVENT_PLAYBACK_RESTART:
                    return loaded;
                default:
                    return false;
            }
        },
        options_.timeoutMs);
    if (!done) return failOpen(path, "the video did not open in time");
    if (failure) return failOpen(path, mpv_error_string(failure));

    std::string text;
    if (!session_->getString("video-format", text) || text.empty()) return failOpen(path, "no video stream");
    if (videoSize_.isEmpty()) {
        int64_t w = 0, h = 0;
        if (session_->getInt("width", w) && session_->getInt("height", h)) videoSize_ = QSize(int(w), int(h));
        renderer_->setTargetSize(renderSize());
    }

    session_->setDouble("hr-seek-demuxer-offset", demuxerSeekOffset());

    // Position 0 is the first picture: in program streams the sound often
    // starts a few milliseconds before it, and mpv counts from the sound.
    double first = 0;
    originSec_ = session_->getDouble("time-pos", first) ? std::max(first, 0.0) : 0.0;
    double duration = 0;
    lengthMs_ =
        session_->getDouble("duration", duration) ? std::llround((duration - originSec_) * 1000.0) : 0;
    lengthMs_ = std::max<int64_t>(lengthMs_, 0);
    double fps = 0;
    frameRate_ = session_->getDouble("container-fps", fps) && fps > 0 && fps < 1000 ? fps : 0.0;
    lastPositionMs_ = 0;
    hold_ = {};
    haltMode_ = PlayerMode::Stopped;
    open_ = true;
    return true;
}

double MpvPlayer::demuxerSeekOffset() const {
    std::string format;
    session_->getString("file-format", format);
    // Exact seeks in MPEG program streams land up to a GOP late without a
    // whole second of lead.
    if (format == "mpeg" || format == "mpegts") return 1.0;
    // AVI stores no presentation times: a key frame is indexed at its place in
    // decoding order, before the B-frames shown ahead of it. A seek just before
    // a key frame then starts there, cannot decode those B-frames and shows the
    // key frame, one frame late. Starting the demuxer a few frames earlier
    // reaches the key frame before; five frames cover four B-frames in a row.
    if (format == "avi") {
        double fps = 0;
        if (!session_->getDouble("container-fps", fps) || !(fps > 0)) fps = 25.0;
        return std::max(0.25, 5.0 / fps);
    }
    // Elsewhere the lead only costs decoding time.
    return 0.0;
}

void MpvPlayer::close() {
    if (!open_) return;
    open_ = false;
    session_->setFlag("pause", true);
    session_->command({"stop"});
    // A closed player shows no picture: its area is black, not half the last frame.
    renderer_->disableAndClear();
    videoSize_ = {};
    lengthMs_ = 0;
    originSec_ = 0;
    frameRate_ = 0;
    lastPositionMs_ = 0;
    hold_ = {};
    haltReports();
}

int64_t MpvPlayer::positionMs() const {
    if (!open_) return 0;
    double t = reportedTime_;
    if (!reportedValid_ && !session_->getDouble("time-pos", t))
        return hold_.active ? hold_.ms : lastPositionMs_;
    if (hold_.active) {
        // Standing, or playing but still on the frame the seek showed.
        if (!hold_.played || std::abs(t - hold_.framePts) <= kTimeMargin) return hold_.ms;
        hold_.active = false;
    }
    // time-pos may read a little past the last frame at the end, and on the
    // last frame the sound's time, which can lie before the frame: playing on
    // from a seek never goes back behind it.
    lastPositionMs_ = std::clamp<int64_t>(std::llround((t - originSec_) * 1000.0), hold_.ms, lengthMs_);
    return lastPositionMs_;
}

void MpvPlayer::seekMs(int64_t ms) {
    if (!open_) return;
    ms = std::clamp<int64_t>(ms, 0, lengthMs_);
    session_->setFlag("pause", true);
    haltMode_ = PlayerMode::Stopped;
    hold_ = {};
    seeking_ = true;
    haltReports();
    const bool shown = showFrameAt(originSec_ + double(ms) / 1000.0);
    seeking_ = false;
    if (!shown) {
        error_ = "The video did not reach " + std::to_string(ms) + " ms in time";
        return;
    }
    double pts = 0;
    session_->getDouble("time-pos", pts);
    hold_ = Hold{true, false, ms, pts};
    lastPositionMs_ = ms;
}

bool MpvPlayer::runSeek(const std::vector<std::string>& command) {
    session_->discardEvents();
    if (!session_->command(command)) return false;
    return session_->waitFor([](const mpv_event& ev) { return ev.event_id == MPV_EVENT_PLAYBACK_RESTART; },
                             options_.timeoutMs);
}

double MpvPlayer::frameStartByRate(double target) const {
    if (frameRate_ <= 0) return target;
    const double frame = std::floor((target - originSec_) * frameRate_ + 1e-6);
    return originSec_ + std::max(frame, 0.0) / frameRate_;
}

double MpvPlayer::shownFrameDuration() const {
    // With the picture on screen mpv has decoded its successor too, and its
    // estimate covers only the frames since the seek: the shown one.
    double fps = 0;
    if (session_->getDouble("estimated-vf-fps", fps) && fps > 0) return 1.0 / fps;
    return frameRate_ > 0 ? 1.0 / frameRate_ : 0.0;
}

bool MpvPlayer::showFrameAt(double target) {
    // mpv's exact seek to x shows the first frame that starts at x - 5 ms or
    // later. Aimed at the start of the frame the frame rate puts at the
    // target, it lands on that frame in one seek. Where the frames keep no
    // steady rate, the frame shown is checked against its own time and its
    // successor's, and moved on, or back, a frame at a time.
    //
    // On the last frame of the file mpv reports the sound's time, or the time
    // asked for, instead of the frame's, and that reading may change while
    // the picture stands. A reading before the frames the seek could show,
    // or past the target with the end reached, is taken as the last frame
    // being on screen: it is the one to show, and no step may follow from a
    // time that is not the picture's.
    double aim = frameStartByRate(target);
    if (!runSeek({"seek", secondsText(aim), "absolute+exact"})) return false;
    bool steppedBack = false;
    for (int step = 0; step < kMaxFrameCorrections; ++step) {
        double shown = 0;
        if (!session_->getDouble("time-pos", shown)) return true;
        if (!steppedBack && shown < aim - kSeekSlack - kReadingMargin) return true;
        if (!steppedBack && std::abs(shown - aim) <= kReadingMargin) shown = aim;
        if (shown > target + kTimeMargin) {
            bool atEnd = false;
            if (session_->getFlag("eof-reached", atEnd) && atEnd) return true;
            // Starts after the target: the one before it is on screen at the target.
            if (!runSeek({"frame-back-step"})) return false;
            steppedBack = true;
            continue;
        }
        // After a step back the next frame is the one that started too late.
        if (steppedBack) return true;
        const double duration = shownFrameDuration();
        if (duration <= 0 || shown + duration > target + kTimeMargin) return true;
        aim = shown + duration;
        if (!runSeek({"seek", secondsText(aim), "absolute+exact"})) return false;
    }
    return true;
}

void MpvPlayer::play() {
    if (!open_) return;
    hold_.played = true;
    reportsLive_ = true;
    session_->setFlag("pause", false);
}

void MpvPlayer::stop() {
    if (!open_) return;
    haltReports();
    session_->setFlag("pause", true);
    haltMode_ = PlayerMode::Stopped;
}

void MpvPlayer::pauseToggle() {
    if (!open_) return;
    if (mode() == PlayerMode::Playing) {
        haltReports();
        session_->setFlag("pause", true);
        haltMode_ = PlayerMode::Paused;
    } else {
        play();
    }
}

PlayerMode MpvPlayer::mode() const {
    if (!open_) return PlayerMode::NotOpen;
    if (seeking_) return PlayerMode::Seeking;
    bool eof = false;
    session_->getFlag("eof-reached", eof);
    if (eof) {
        haltReports();  // stood still at the end: read the position from now on
        return PlayerMode::Stopped;
    }
    bool paused = true;
    session_->getFlag("pause", paused);
    return paused ? haltMode_ : PlayerMode::Playing;
}

void MpvPlayer::setDisplayRect(int x, int y, int width, int height) {
    rect_ = QRect(x, y, std::max(width, 0), std::max(height, 0));
    if (renderer_) renderer_->setTargetSize(renderSize());
}

double MpvPlayer::engineVolume() const {
    double volume = -1;
    if (!session_ || !session_->getDouble("volume", volume)) return -1;
    return volume;
}

void MpvPlayer::setSpeed(double speed) {
    if (session_) session_->setDouble("speed", std::clamp(speed, 0.01, 100.0));
}

void MpvPlayer::setVolume(int volume) {
    if (session_) session_->setDouble("volume", mpvVolume(volume));
}

QImage MpvPlayer::currentFrame() const {
    return renderer_ ? renderer_->currentFrame() : QImage();
}

uint64_t MpvPlayer::frameSerial() const {
    return renderer_ ? renderer_->frameSerial() : 0;
}

void MpvPlayer::requestRender() {
    if (renderer_ && open_) renderer_->requestRender();
}

void MpvPlayer::setFrameListener(std::function<void()> listener) {
    if (renderer_) renderer_->setFrameListener(std::move(listener));
}

}  // namespace ralvio
