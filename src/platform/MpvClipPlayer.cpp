/*
 * Plays one part of a sound file at a time on an audio-only mpv session, returning at once or
 * waiting for the clip's end. Each play is booked in notStarted_, moves to running_ under mpv's
 * entry id when its start event comes, and leaves at its end event. The event drain and the
 * waiting play both pass their events to handle(), so the bookkeeping holds whichever of them
 * takes an event.
 */
#include "platform/MpvClipPlayer.h"

#include <QFileInfo>
#include <QMetaObject>
#include <algorithm>
#include <charconv>

#include "platform/MpvSession.h"

#include <mpv/client.h>

namespace ralvio {

namespace {

// "idle" keeps the engine alive between clips, and "keep-open" off lets a clip really end, which
// the end event depends on. With the null fallback a machine without an audio device still runs
// clips to their end.
MpvSession::Options engineOptions(const MpvPlayerOptions& o) {
    MpvSession::Options opts = MpvSession::quietOptions();
    opts.insert(opts.end(), {
                                {"vid", "no"},
                                {"vo", "null"},
                                {"idle", "yes"},
                                {"keep-open", "no"},
                                // Without it the end of a file is reported early and the next load blocks.
                                {"gapless-audio", "no"},
                                {"audio-fallback-to-null", "yes"},
                                {"pause", "no"},
                            });
    MpvSession::addAudioOutput(opts, o.audioOutput, o.audioOutputFromEnvironment);
    return opts;
}

// to_chars writes a decimal point whatever the locale, as mpv expects: 1234 becomes "1.234".
std::string secondsText(int64_t ms) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, double(ms) / 1000.0, std::chars_format::fixed, 3);
    (void)ec;
    return std::string(buf, end);
}

}  // namespace

MpvClipPlayer::MpvClipPlayer(const MpvPlayerOptions& options) {
    session_ = std::make_unique<MpvSession>(engineOptions(options));
    if (!session_->ok()) {
        error_ = session_->errorText();
        return;
    }
    session_->setEventHandler([this] { drainEvents(); });
}

MpvClipPlayer::~MpvClipPlayer() {
    // The handler captures this object, so it is taken off before the members are destroyed.
    if (session_) session_->setEventHandler({});
}

// Books one event and returns true just for the end of the load numbered waitSerial. drainEvents
// passes -1 because it waits for none.
bool MpvClipPlayer::handle(const mpv_event& ev, int64_t waitSerial) {
    if (ev.event_id == MPV_EVENT_START_FILE) {
        const int64_t entry = static_cast<mpv_event_start_file*>(ev.data)->playlist_entry_id;
        // Files start in the order they were loaded.
        if (!notStarted_.empty()) {
            // The end event identifies a file by its entry id alone, so the load is filed under
            // that id from here on.
            running_[entry] = notStarted_.front();
            notStarted_.pop_front();
        }
        return false;
    }
    if (ev.event_id != MPV_EVENT_END_FILE) return false;
    const auto* end = static_cast<mpv_event_end_file*>(ev.data);
    const auto it = running_.find(end->playlist_entry_id);
    if (it == running_.end()) return false;
    const Load load = it->second;
    running_.erase(it);
    // Holds the result of the load that ended last; a clip that was stopped or replaced counts as
    // no error.
    endError_ = end->reason == MPV_END_FILE_REASON_ERROR ? end->error : 0;
    // Ended or cut short: reported later from the event loop, never from inside a play.
    if (load.async)
        QMetaObject::invokeMethod(
            &context_,
            [this] {
                // Tested when the queued call runs, so the callback set at that moment is the one
                // used.
                if (finished_) finished_();
            },
            Qt::QueuedConnection);
    return load.serial == waitSerial;
}

void MpvClipPlayer::drainEvents() {
    if (!session_ || !session_->ok()) return;
    for (;;) {
        // A timeout of 0 never blocks. The event belongs to mpv and is valid until the next wait,
        // so it is handled before the loop goes on.
        const mpv_event* ev = mpv_wait_event(session_->handle(), 0);
        if (ev->event_id == MPV_EVENT_NONE) return;
        handle(*ev, -1);
    }
}

// Drains first so that a clip already ended no longer counts. Loads not yet started do count, so
// this is true right after an unwaited play; waited clips are left out.
bool MpvClipPlayer::playing() {
    drainEvents();
    const auto async = [](const Load& l) { return l.async; };
    return std::any_of(notStarted_.begin(), notStarted_.end(), async) ||
           std::any_of(running_.begin(), running_.end(), [](const auto& e) { return e.second.async; });
}

bool MpvClipPlayer::play(const std::string& path, int32_t startMs, int32_t endMs, bool wait) {
    if (!session_ || !session_->ok()) {
        if (error_.empty()) error_ = "the sound engine is not available";
        return false;
    }
    error_.clear();
    const QFileInfo info(QString::fromStdString(path));
    if (!info.isFile()) {
        error_ = "Cannot play " + path + ": file not found";
        return false;
    }
    // A negative start counts as 0: -200 to 500 plays the first 500 ms, while -200 to 0 is refused
    // below as empty.
    const int64_t start = std::max<int32_t>(startMs, 0);
    if (endMs <= start) {
        error_ = "Cannot play " + path + ": the clip ends before it starts";
        return false;
    }
    // What ended meanwhile is booked (and reported) before the next load.
    drainEvents();
    // Both values stay set in the session and apply to the file loaded next, so they are written
    // before every loadfile.
    session_->setString("start", secondsText(start));
    session_->setString("end", secondsText(endMs));
    const Load load{nextSerial_++, !wait};
    // Booked before the command, so the start event finds the load in the queue; a failed command
    // takes this same entry off again.
    notStarted_.push_back(load);
    // An absolute path keeps mpv from reading the name as a protocol or option.
    if (!session_->command({"loadfile", info.absoluteFilePath().toStdString(), "replace"})) {
        notStarted_.pop_back();
        error_ = "Cannot play " + path + ": loading failed";
        return false;
    }
    if (!wait) return true;

    const int64_t lengthMs = static_cast<int64_t>(endMs) - start;
    // The wait is the clip's length plus a margin: 1000 to 2500 allows 1500 ms and kWaitMarginMs.
    // The sum is formed in 64 bits and capped, as the timeout is an int.
    const int timeoutMs = static_cast<int>(std::min<int64_t>(lengthMs + kWaitMarginMs, INT32_MAX));
    const bool ended =
        session_->waitFor([this, &load](const mpv_event& ev) { return handle(ev, load.serial); }, timeoutMs);
    if (!ended) {
        // Never left sounding past the wait; its end is then of no interest.
        session_->command({"stop"});
        error_ = "Cannot play " + path + ": the clip did not end in time";
        return false;
    }
    if (endError_ != 0) {
        error_ = "Cannot play " + path + ": " + mpv_error_string(endError_);
        return false;
    }
    return true;
}

}  // namespace ralvio
