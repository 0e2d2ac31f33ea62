#pragma once
// One libmpv core: creation with our fixed options, typed property access,
// commands as argument lists, and waiting for events with a deadline. The video
// player and the note-call clip player each own one.
#include <mpv/client.h>

#include <QObject>
#include <atomic>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ralvio {

class MpvSession {
public:
    // options: name/value pairs set before the core starts. Returns a session
    // whose ok() is false (and errorText() says why) when mpv cannot start.
    explicit MpvSession(const std::vector<std::pair<std::string, std::string>>& options);
    ~MpvSession();
    MpvSession(const MpvSession&) = delete;
    MpvSession& operator=(const MpvSession&) = delete;

    bool ok() const { return handle_ != nullptr; }
    const std::string& errorText() const { return error_; }
    mpv_handle* handle() const { return handle_; }

    // The audio output to use: $RALVIO_MPV_AO when set (tests use "null"), else "".
    static std::string audioOutputFromEnvironment();

    using Options = std::vector<std::pair<std::string, std::string>>;
    // What every core of the program starts with: no user configuration, no
    // terminal, scripts, on-screen controller, ytdl or default key bindings.
    static Options quietOptions();
    // Adds "ao": `chosen`, else $RALVIO_MPV_AO when `fromEnvironment`; with
    // neither, mpv chooses.
    static void addAudioOutput(Options& options, const std::string& chosen, bool fromEnvironment);

    bool command(const std::vector<std::string>& args);
    bool setFlag(const char* name, bool value);
    bool setDouble(const char* name, double value);
    bool setString(const char* name, const std::string& value);
    bool getFlag(const char* name, bool& value) const;
    bool getDouble(const char* name, double& value) const;
    bool getInt(const char* name, int64_t& value) const;
    bool getString(const char* name, std::string& value) const;

    // Reports the changes of `name` as events with `id` to the property listener.
    bool observe(uint64_t id, const char* name, mpv_format format);
    // Sees every change of an observed property, whichever of the calls below
    // takes its event from the queue.
    void setPropertyListener(std::function<void(uint64_t id, const mpv_event_property&)> listener) {
        propertyListener_ = std::move(listener);
    }

    // Drops every event that is already queued.
    void discardEvents();
    // Waits until `accept` returns true for an event, or the timeout passes
    // (false). Events before it are dropped. Call only from the owner's thread.
    bool waitFor(const std::function<bool(const mpv_event&)>& accept, int timeoutMs);

    // Called on the thread that built the session, whenever mpv has queued
    // events; the handler should drain them (discardEvents or waitFor).
    void setEventHandler(std::function<void()> handler) { eventHandler_ = std::move(handler); }

private:
    static void onWakeup(void* self);

    mpv_handle* handle_ = nullptr;
    std::string error_;
    QObject context_;  // lives on the owner's thread; queued calls die with it
    std::atomic<bool> drainPosted_{false};
    std::function<void()> eventHandler_;
    std::function<void(uint64_t, const mpv_event_property&)> propertyListener_;

    void passOn(const mpv_event& ev) const;
};

}  // namespace ralvio
