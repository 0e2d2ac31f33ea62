#pragma once
// The trip meter's two trips.
#include <cstdint>

namespace ralvio {

struct TripMeterState {
    int32_t currentTrip = 0;     // trip of the current record, display units
    int32_t trip1Base = 0;       // currentTrip at the last reset of Trip 1
    int32_t trip2Base = 0;       // ... of Trip 2
    bool trip2Selected = true;   // the meter shows Trip 2
    bool tripLabelHeld = false;  // a trip button is held down: the reading stands still
};

}  // namespace ralvio
