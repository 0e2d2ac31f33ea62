#include "platform/MpvPlayer.h"

#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/MpvRenderer.h"
#include "platform/MpvSession.h"

namespace ralvio {

namespace {

std::vector<std::pair<std::string, std::string>> engineOptions(const MpvPlayerOptions& o) {
    std::vector<std::pair<std::string, std::string>> opts = {
        {"config", "no"},
        {"terminal", "no"},
        {"load-scripts", "no"},
        {"osc", "no"},
        {"ytdl", "no"},
        {"input-default-bindings", "no"},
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
        {"audio-fallback-to-null", "yes"},
    };
    std::string ao = o.audioOutput;
    if (ao.empty() && o.audioOutputFromEnvironment) ao = MpvSession::audioOutputFromEnvironment();
    if (!ao.empty()) opts.emplace_back("ao", ao);
    return opts;
}

std::string secondsText(int64_t ms) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, double(ms) / 1000.0, std::chars_format::fixed, 3);
    (void)ec;
    return std::string(buf, end);
}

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
    renderer_->setEnabled(false);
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
    originMs_ =
        session_->getDouble("time-pos", first) ? std::max<int64_t>(std::llround(first * 1000.0), 0) : 0;
    double duration = 0;
    lengthMs_ = session_->getDouble("duration", duration) ? std::llround(duration * 1000.0) - originMs_ : 0;
    lengthMs_ = std::max<int64_t>(lengthMs_, 0);
    lastPositionMs_ = 0;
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
    renderer_->setEnabled(false);
    videoSize_ = {};
    lengthMs_ = 0;
    originMs_ = 0;
    lastPositionMs_ = 0;
}

int64_t MpvPlayer::positionMs() const {
    if (!open_) return 0;
    double t = 0;
    if (session_->getDouble("time-pos", t)) {
        // time-pos may read a little past the last frame at the end.
        lastPositionMs_ = std::clamp<int64_t>(std::llround(t * 1000.0) - originMs_, 0, lengthMs_);
    }
    return lastPositionMs_;
}

void MpvPlayer::seekMs(int64_t ms) {
    if (!open_) return;
    ms = std::clamp<int64_t>(ms, 0, lengthMs_) + originMs_;
    session_->setFlag("pause", true);
    haltMode_ = PlayerMode::Stopped;
    session_->discardEvents();
    if (!session_->command({"seek", secondsText(ms), "absolute+exact"})) return;
    seeking_ = true;
    const bool done = session_->waitFor(
        [](const mpv_event& ev) { return ev.event_id == MPV_EVENT_PLAYBACK_RESTART; }, options_.timeoutMs);
    seeking_ = false;
    if (!done) error_ = "The video did not reach " + std::to_string(ms) + " ms in time";
}

void MpvPlayer::play() {
    if (!open_) return;
    session_->setFlag("pause", false);
}

void MpvPlayer::stop() {
    if (!open_) return;
    session_->setFlag("pause", true);
    haltMode_ = PlayerMode::Stopped;
}

void MpvPlayer::pauseToggle() {
    if (!open_) return;
    if (mode() == PlayerMode::Playing) {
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
    if (eof) return PlayerMode::Stopped;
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
