#pragma once
// The note-call player on a libmpv core of its own: no video, one clip at a
// time, each a time range of a wav file. A blocking play waits for mpv's end
// of the file; an asynchronous one reports its end through the finished
// handler, queued on the UI thread.
#include <QObject>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/MpvPlayer.h"
#include "platform/SoundClipPlayer.h"

struct mpv_event;

namespace ralvio {

class MpvSession;

class MpvClipPlayer : public SoundClipPlayer {
public:
    // Uses the audio output of `options` (tests ask for "null").
    explicit MpvClipPlayer(const MpvPlayerOptions& options = {});
    ~MpvClipPlayer() override;
    MpvClipPlayer(const MpvClipPlayer&) = delete;
    MpvClipPlayer& operator=(const MpvClipPlayer&) = delete;

    bool play(const std::string& path, int32_t startMs, int32_t endMs, bool wait) override;
    bool playing() override;
    void setFinishedHandler(std::function<void()> finished) override { finished_ = std::move(finished); }

    // Why the last play could not start; "" when it did.
    const std::string& errorText() const { return error_; }

    // Longest a blocking play waits beyond its range's length.
    static constexpr int kWaitMarginMs = 3000;

private:
    struct Load {
        int64_t serial;
        bool async;
    };
    void drainEvents();
    // Books one event; true when it ended the load `waitSerial`.
    bool handle(const mpv_event& ev, int64_t waitSerial);

    std::unique_ptr<MpvSession> session_;
    std::string error_;
    std::function<void()> finished_;
    QObject context_;  // finished reports are queued on it, and die with it
    int64_t nextSerial_ = 0;
    std::deque<Load> notStarted_;      // loads issued whose start mpv has not reported yet
    std::map<int64_t, Load> running_;  // mpv's playlist entry -> the load it plays
    int endError_ = 0;                 // mpv's error of the file that ended last
};

}  // namespace ralvio
