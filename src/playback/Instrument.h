#pragma once
// What follows the playback: every window or view that shows the current place
// (trip meter, road ahead, second camera, stage map, profiles, GPS, notes, note
// calls, road book) implements the hooks it needs. The playback calls the
// registered instruments in their registration order (see Instruments).
#include <cstdint>
#include <string>

namespace ralvio {

struct MeasuredDataRecord;

// The current place: record dataIndex, read afresh, and its trip in display units.
struct PlaybackPosition {
    int32_t dataIndex;
    int32_t currentTrip;
    const MeasuredDataRecord& record;
};

class Instrument {
public:
    virtual ~Instrument() = default;

    // The user picked another stage: what was set up for the old one goes (hints).
    virtual void stagePicked() {}
    // Playback stopped for a stage change: windows that follow a stage hide.
    virtual void stageClosed() {}
    // A stage with a video is being opened (Play or its first picture), before its files.
    virtual void stageOpening() {}
    // Its measured data is open and the current record is the stage start; or
    // (nullptr) the stage has none.
    virtual void dataOpened(const PlaybackPosition* /*atStart*/) {}
    // Its notes file is open; `atPlay` when playback starts with it.
    virtual void notesOpened(int32_t /*currentTrip*/, bool /*atPlay*/) {}
    // The stage video's position, at the start of every tick and once its first
    // picture shows.
    virtual void videoPositionShown(int64_t /*videoPositionMs*/) {}
    // The trip meter's reading (currentTrip against the selected trip's base).
    virtual void tripShown(const std::string& /*reading*/) {}
    // Every tick once the record has caught up with the video (not at the last record).
    virtual void ticked(const PlaybackPosition&) {}
    // A jump: views of the whole stage redraw it with the progress up to here.
    virtual void jumped(const PlaybackPosition&) {}
    // After a jump, once the video runs again: cursors restart from here.
    virtual void cursorsRestarted(const PlaybackPosition&) {}
    // The sync tools moved the current record to match the video, which stands.
    virtual void recordMatched(const PlaybackPosition&) {}
    // The sync tools rewrote every record's video time: views drawn from the
    // records draw again, with the progress up to here.
    virtual void recordsRewritten(const PlaybackPosition&) {}
};

}  // namespace ralvio
