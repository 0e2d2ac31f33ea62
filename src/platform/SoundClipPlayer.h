#pragma once
// Plays a time range of a wav file: the note calls' player. Blocking, or at
// once with the end reported later on the UI thread. MpvClipPlayer plays it
// on libmpv; tests may script it.
#include <cstdint>
#include <functional>
#include <string>

namespace ralvio {

class SoundClipPlayer {
public:
    virtual ~SoundClipPlayer() = default;

    // Plays startMs..endMs of the file. With `wait` it returns once the range
    // has played; without, at once, and the finished handler runs when the
    // range has ended or was cut short by the next play. False when nothing
    // could be started (no finished report follows).
    virtual bool play(const std::string& path, int32_t startMs, int32_t endMs, bool wait) = 0;
    // A range started without wait is still sounding.
    virtual bool playing() = 0;
    // Runs on the UI thread, from the event loop, never inside play().
    virtual void setFinishedHandler(std::function<void()> finished) = 0;
};

}  // namespace ralvio
