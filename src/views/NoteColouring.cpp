/*
 * Walks once through the notes alongside a polyline and decides where the pen changes colour.
 * current_ is the note that causes the next switch, switchIndex_ its record and next_ the note to
 * read after it. switchAt consumes notes as it goes and nothing rewinds them, so loop indices must
 * rise and a second polyline needs a new object.
 */
#include "views/NoteColouring.h"

#include "data/TripRules.h"

namespace ralvio {

NoteColouring::NoteColouring(std::vector<NoteRecord> notes, int32_t thresholdMs, const StageRecord& stage)
    : notes_(std::move(notes)), threshold_(thresholdMs), stage_(stage) {
    // next_ stays 0, so the first readNext reads this same note again.
    if (!notes_.empty()) current_ = notes_.front();
    switchIndex_ = recordOfCurrent();
}

bool NoteColouring::active(const StageRecord& stage, bool stageHasNotes, std::size_t noteCount) {
    return stage.raceModeNotes() && stageHasNotes && noteCount > 0;
}

// Notes are placed in display units.
int32_t NoteColouring::recordOfCurrent() const {
    return RecordOfDisplayPosition(current_.noteTrip, stage_);
}

void NoteColouring::readNext() {
    current_ = notes_[static_cast<std::size_t>(next_)];
    ++next_;
}

std::optional<TraceColour> NoteColouring::switchAt(int32_t loopIndex) {
    const int32_t count = static_cast<int32_t>(notes_.size());
    if (count == 0 || loopIndex < switchIndex_) return std::nullopt;
    TraceColour colour;
    if (current_.advanceTimeMs >= threshold_) {
        colour = TraceColour::Yellow;
        while (next_ < count && current_.advanceTimeMs >= threshold_) readNext();
        // The first note with a short lead does not end the yellow stretch by itself; the rest of
        // its call group is skipped too. With threshold 1000 and leads 1500, 1200, 400, 300, 200
        // in groups 1, 1, 2, 2, 3, the switch back falls on the last note.
        const int32_t key = current_.callGroup;
        while (next_ < count && current_.callGroup == key) readNext();
    } else {
        colour = TraceColour::Blue;
        while (next_ < count && current_.advanceTimeMs < threshold_) readNext();
    }
    // Keeps next_ on a valid note, so once the notes run out the last one is read again.
    if (next_ > count - 1) next_ = count - 1;
    switchIndex_ = recordOfCurrent();
    return colour;
}

std::vector<TraceColour> NoteColouring::colours(const std::vector<int32_t>& loopIndices) {
    std::vector<TraceColour> out;
    out.reserve(loopIndices.size());
    TraceColour pen = TraceColour::Blue;
    for (int32_t i : loopIndices) {
        if (const std::optional<TraceColour> c = switchAt(i)) pen = *c;
        out.push_back(pen);
    }
    return out;
}

}  // namespace ralvio
