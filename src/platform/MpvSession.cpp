/*
 * Wraps one mpv core so that its calls return false when the core did not start. The constructor
 * leaves either an initialized handle or a null handle with an error text, and the later calls
 * test for that. mpv signals new events from a thread of its own; onWakeup turns the signals into
 * one queued call on the owner's thread, which runs the owner's handler or discardEvents.
 * discardEvents and waitFor take from the same queue and give each event to passOn, so the
 * property listener misses no change whichever loop is running.
 */
#include "platform/MpvSession.h"

#include <QMetaObject>
#include <chrono>
#include <clocale>
#include <cstdlib>

namespace ralvio {

MpvSession::MpvSession(const std::vector<std::pair<std::string, std::string>>& options) {
    // mpv refuses to start unless numbers are formatted the C way; Qt sets the
    // locale from the environment when the application object is built.
    std::setlocale(LC_NUMERIC, "C");
    handle_ = mpv_create();
    if (!handle_) {
        error_ = "cannot start the video engine";
        return;
    }
    // Options go in between create and initialize. The first one mpv rejects ends the start, and
    // the null handle is what makes ok() false.
    for (const auto& [name, value] : options) {
        int rc = mpv_set_option_string(handle_, name.c_str(), value.c_str());
        if (rc < 0) {
            error_ = "video engine option " + name + "=" + value + ": " + mpv_error_string(rc);
            mpv_terminate_destroy(handle_);
            handle_ = nullptr;
            return;
        }
    }
    int rc = mpv_initialize(handle_);
    if (rc < 0) {
        error_ = std::string("cannot start the video engine: ") + mpv_error_string(rc);
        mpv_terminate_destroy(handle_);
        handle_ = nullptr;
        return;
    }
    // Registered last, so the failed starts above have no callback that points to this object.
    mpv_set_wakeup_callback(handle_, &MpvSession::onWakeup, this);
}

MpvSession::~MpvSession() {
    if (!handle_) return;
    // Unhooked first, as onWakeup uses this object from another thread. A drain already posted is
    // dropped when context_ is destroyed.
    mpv_set_wakeup_callback(handle_, nullptr, nullptr);
    mpv_terminate_destroy(handle_);
}

std::string MpvSession::audioOutputFromEnvironment() {
    const char* ao = std::getenv("RALVIO_MPV_AO");
    return ao ? std::string(ao) : std::string();
}

MpvSession::Options MpvSession::quietOptions() {
    return {
        {"config", "no"}, {"terminal", "no"}, {"load-scripts", "no"},
        {"osc", "no"},    {"ytdl", "no"},     {"input-default-bindings", "no"},
    };
}

void MpvSession::addAudioOutput(Options& options, const std::string& chosen, bool fromEnvironment) {
    std::string ao = chosen;
    if (ao.empty() && fromEnvironment) ao = audioOutputFromEnvironment();
    // A variable set to an empty text counts as unset: "ao" is then not added.
    if (!ao.empty()) options.emplace_back("ao", ao);
}

void MpvSession::onWakeup(void* self) {
    // Runs on an mpv thread: hand the draining to the owner's thread, once.
    auto* s = static_cast<MpvSession*>(self);
    // exchange returns the earlier value: of ten wakeups before the event loop runs, the first
    // posts a drain and the other nine return here.
    if (s->drainPosted_.exchange(true)) return;
    QMetaObject::invokeMethod(
        &s->context_,
        [s] {
            // Cleared before draining, so an event that arrives meanwhile posts a new drain.
            // Cleared afterwards, a wakeup between the last poll and the reset would be lost.
            s->drainPosted_ = false;
            if (s->eventHandler_)
                s->eventHandler_();
            else
                s->discardEvents();
        },
        Qt::QueuedConnection);
}

bool MpvSession::command(const std::vector<std::string>& args) {
    if (!handle_) return false;
    // The pointers borrow the strings in args, and mpv finds the end of the list by the null: two
    // arguments make three entries.
    std::vector<const char*> argv;
    argv.reserve(args.size() + 1);
    for (const auto& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    return mpv_command(handle_, argv.data()) >= 0;
}

bool MpvSession::setFlag(const char* name, bool value) {
    // mpv reads a flag through a pointer to int, so the bool's own address would not do.
    int v = value ? 1 : 0;
    return handle_ && mpv_set_property(handle_, name, MPV_FORMAT_FLAG, &v) >= 0;
}

bool MpvSession::setDouble(const char* name, double value) {
    return handle_ && mpv_set_property(handle_, name, MPV_FORMAT_DOUBLE, &value) >= 0;
}

bool MpvSession::setString(const char* name, const std::string& value) {
    return handle_ && mpv_set_property_string(handle_, name, value.c_str()) >= 0;
}

bool MpvSession::getFlag(const char* name, bool& value) const {
    int v = 0;
    if (!handle_ || mpv_get_property(handle_, name, MPV_FORMAT_FLAG, &v) < 0) return false;
    value = v != 0;
    return true;
}

bool MpvSession::getDouble(const char* name, double& value) const {
    return handle_ && mpv_get_property(handle_, name, MPV_FORMAT_DOUBLE, &value) >= 0;
}

bool MpvSession::getInt(const char* name, int64_t& value) const {
    return handle_ && mpv_get_property(handle_, name, MPV_FORMAT_INT64, &value) >= 0;
}

bool MpvSession::getString(const char* name, std::string& value) const {
    if (!handle_) return false;
    // mpv allocates this string, so it is copied and given back with mpv_free. On failure the
    // caller's value stays untouched.
    char* s = mpv_get_property_string(handle_, name);
    if (!s) return false;
    value = s;
    mpv_free(s);
    return true;
}

bool MpvSession::observe(uint64_t id, const char* name, mpv_format format) {
    return handle_ && mpv_observe_property(handle_, id, name, format) >= 0;
}

void MpvSession::passOn(const mpv_event& ev) const {
    // reply_userdata is the id given to observe. The event data lasts until the next
    // mpv_wait_event, so a listener must copy what it keeps.
    if (ev.event_id == MPV_EVENT_PROPERTY_CHANGE && propertyListener_ && ev.data)
        propertyListener_(ev.reply_userdata, *static_cast<const mpv_event_property*>(ev.data));
}

void MpvSession::discardEvents() {
    if (!handle_) return;
    for (;;) {
        // A timeout of 0 polls: MPV_EVENT_NONE means the queue is empty.
        const mpv_event* ev = mpv_wait_event(handle_, 0);
        if (ev->event_id == MPV_EVENT_NONE) return;
        passOn(*ev);
    }
}

bool MpvSession::waitFor(const std::function<bool(const mpv_event&)>& accept, int timeoutMs) {
    if (!handle_) return false;
    using Clock = std::chrono::steady_clock;
    // One deadline covers all the waits: with 500 ms, an event after 200 ms leaves about 300 ms
    // for the next. A timeout of 0 gives false without a look at the queue.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::duration<double>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        const mpv_event* ev = mpv_wait_event(handle_, left);
        // An empty event can come before the time is up, so the loop works out the rest again
        // instead of giving up.
        if (ev->event_id == MPV_EVENT_NONE) continue;
        // The listener runs before accept, so accept can test state that the listener has just
        // updated.
        passOn(*ev);
        if (accept(*ev)) return true;
    }
}

}  // namespace ralvio
