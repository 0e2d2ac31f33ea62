/*
 * Acts as a media player on a few fields alone: whether a file is open, the mode, the position and
 * the length. Each control call below first appends its text to calls_, even when nothing is open
 * and it then changes nothing, so tests see what was asked for. A successful open() leaves the
 * player paused at 0; play() then lets advance() move the position.
 */
#include "support/ScriptedPlayer.h"

#include <QFile>
#include <algorithm>
#include <cmath>

namespace ralvio::test {

void ScriptedPlayer::advance(int64_t ms) {
    if (mode_ != PlayerMode::Playing) return;
    // Rounds halves away from zero: 25 ms at speed 0.5 is 12.5, which moves the position by 13.
    position_ += std::llround(double(ms) * speed_);
    if (length_ > 0) position_ = std::min(position_, length_);
}

int ScriptedPlayer::count(const std::string& call) const {
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

std::vector<int64_t> ScriptedPlayer::seeks() const {
    std::vector<int64_t> out;
    for (const std::string& c : calls_)
        if (c.rfind("seek ", 0) == 0) out.push_back(std::stoll(c.substr(5)));
    return out;
}

bool ScriptedPlayer::open(const std::string& path) {
    calls_.push_back("open " + path);
    open_ = false;
    mode_ = PlayerMode::NotOpen;
    // The prepared failure comes before the file check and is cleared at once, so the next open()
    // looks at the file again.
    if (!failText_.empty()) {
        error_ = failText_;
        failText_.clear();
        return false;
    }
    if (path.empty() || !QFile::exists(QString::fromStdString(path))) {
        error_ = "file not found: " + path;
        return false;
    }
    error_.clear();
    open_ = true;
    position_ = 0;
    mode_ = PlayerMode::Paused;
    return true;
}

void ScriptedPlayer::close() {
    calls_.push_back("close");
    open_ = false;
    mode_ = PlayerMode::NotOpen;
}

void ScriptedPlayer::seekMs(int64_t ms) {
    calls_.push_back("seek " + std::to_string(ms));
    if (!open_) return;
    // With a length of 4000, a seek to -50 lands at 0 and one to 5000 at 4000; a length of 0 sets
    // no upper limit.
    position_ = std::max<int64_t>(0, ms);
    if (length_ > 0) position_ = std::min(position_, length_);
    mode_ = PlayerMode::Paused;
}

void ScriptedPlayer::play() {
    calls_.push_back("play");
    if (open_) mode_ = PlayerMode::Playing;
}

void ScriptedPlayer::stop() {
    calls_.push_back("stop");
    if (open_) mode_ = PlayerMode::Stopped;
}

void ScriptedPlayer::pauseToggle() {
    calls_.push_back("pauseToggle");
    if (!open_) return;
    mode_ = mode_ == PlayerMode::Playing ? PlayerMode::Paused : PlayerMode::Playing;
}

void ScriptedPlayer::setDisplayRect(int x, int y, int width, int height) {
    calls_.push_back("rect " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) +
                     " " + std::to_string(height));
}

void ScriptedPlayer::setVolume(int volume) {
    calls_.push_back("volume " + std::to_string(volume));
    volume_ = std::clamp(volume, 0, 1000);
}

}  // namespace ralvio::test
