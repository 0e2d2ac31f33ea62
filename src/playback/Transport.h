#pragma once
// What moves the playback. The play and jump buttons, the WRC-pace toggle, the
// clicks into the profiles and the map and the notes use it; nothing else
// moves the current record.
#include <cstdint>

namespace ralvio {

class Transport {
public:
    virtual ~Transport() = default;

    // The play button: start ("&Play"), pause ("P&ause") or resume ("&Resume").
    virtual void playPauseResume() = 0;
    // Record i becomes current and is shown everywhere (i is limited to the data).
    virtual void goToRecord(int32_t i) = 0;
    // A click into a view of the whole stage: before the first Play the caption
    // becomes "&Resume", then goToRecord.
    virtual void seekFromView(int32_t i) = 0;
    // k display units on (negative: back); a forward jump past the data does nothing.
    virtual void jump(int32_t k) = 0;
    virtual void goToStart() = 0;
    // A trip in display units, as typed by the user.
    virtual void goToPosition(int32_t position) = 0;
    virtual void setWrcPace(bool on) = 0;

    // The sync tools. The video stands; the current record steps back or on
    // to the one the video shows when `offsetMs` is added to the records'
    // video times, never below record 0 nor past the last one.
    virtual void matchRecordToVideo(int32_t offsetMs) = 0;
    // Every record's video time was rewritten: the current record is read
    // again and matched to the video with the sync offset, and whatever was
    // drawn from the records is drawn again.
    virtual void recordsRewritten() = 0;
};

}  // namespace ralvio
