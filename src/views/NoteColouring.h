#pragma once
// Where the note calls crowd, the map's trace turns yellow: from a note whose
// call runs at least T ms ahead of it until the call chain that follows the
// next note with a shorter lead has been passed. Only for stages with
// race-mode notes.
#include <cstdint>
#include <optional>
#include <vector>

#include "catalogue/StageRecord.h"
#include "data/NoteRecord.h"

namespace ralvio {

enum class TraceColour { Blue, Yellow };

class NoteColouring {
public:
    // `notes` must hold at least one note; T is the interference threshold (ms).
    NoteColouring(std::vector<NoteRecord> notes, int32_t thresholdMs, const StageRecord& stage);

    // Whether the map is coloured at all: race-mode notes, the stage has notes
    // and the notes file holds one.
    static bool active(const StageRecord& stage, bool stageHasNotes, std::size_t noteCount);

    // At a polyline step with loop index i (rising from step to step): the colour
    // the pen switches to, or nullopt when it keeps the one it has.
    std::optional<TraceColour> switchAt(int32_t loopIndex);

    // Colours of the lines of a polyline with these loop indices; blue until the first switch.
    std::vector<TraceColour> colours(const std::vector<int32_t>& loopIndices);

private:
    int32_t recordOfCurrent() const;
    void readNext();

    std::vector<NoteRecord> notes_;
    int32_t threshold_;
    StageRecord stage_;
    NoteRecord current_;
    int32_t next_ = 0;  // the number of the next note to read
    int32_t switchIndex_ = 0;
};

}  // namespace ralvio
