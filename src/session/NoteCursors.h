#pragma once
// The two cursors into the notes file: the one of the notes window and the
// one of the spoken calls, each with the trip at which its next note is due.
#include <cstdint>

namespace ralvio {

struct NoteCursors {
    static constexpr int32_t kNothingFurther = 999999;

    int32_t noteAdvanceDistance = 50;  // display units the window and the calls run ahead
    int32_t noteCallTrip = kNothingFurther;
    int32_t noteCallIndex = 0;
    int32_t notesShownTrip = kNothingFurther;
    int32_t notesShownIndex = 0;
};

}  // namespace ralvio
