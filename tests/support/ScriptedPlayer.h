#pragma once
// A MediaPlayer whose position the test sets or advances; every control call is
// recorded. Play/stop/seek follow the engine's contract: a seek leaves the player
// standing still at the new position until play().
#include <string>
#include <vector>

#include "platform/MediaPlayer.h"

namespace ralvio::test {

class ScriptedPlayer : public MediaPlayer {
public:
    // Opening fails with this text (once) instead of looking at the file.
    void failNextOpen(const std::string& errorText) { failText_ = errorText; }
    void setLengthMs(int64_t ms) { length_ = ms; }
    // Moves the position by ms times the speed while playing (not beyond the length when one is set).
    void advance(int64_t ms);
    // The speed last set (not in the call list: it is set at every open).
    double speed() const { return speed_; }
    int speedChanges() const { return speedChanges_; }
    void setPositionMs(int64_t ms) { position_ = ms; }

    // "open <path>", "close", "seek <ms>", "play", "stop", "pauseToggle", "volume <v>", "rect x y w h".
    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    int count(const std::string& call) const;
    std::vector<int64_t> seeks() const;
    int volume() const { return volume_; }

    bool open(const std::string& path) override;
    void close() override;
    bool isOpen() const override { return open_; }
    std::string errorText() const override { return error_; }
    int64_t lengthMs() const override { return length_; }
    int64_t positionMs() const override { return position_; }
    void seekMs(int64_t ms) override;
    void play() override;
    void stop() override;
    void pauseToggle() override;
    PlayerMode mode() const override { return mode_; }
    void setDisplayRect(int x, int y, int width, int height) override;
    void setVolume(int volume) override;
    void setSpeed(double speed) override {
        speedChanges_ += speed != speed_;
        speed_ = speed;
    }

private:
    std::vector<std::string> calls_;
    std::string failText_;
    std::string error_;
    bool open_ = false;
    int64_t length_ = 0;
    int64_t position_ = 0;
    int volume_ = 1000;
    double speed_ = 1.0;
    int speedChanges_ = 0;
    PlayerMode mode_ = PlayerMode::NotOpen;
};

}  // namespace ralvio::test
