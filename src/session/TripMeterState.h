#pragma once
// The trip meter's two trips, and how its window stands: framed or not, on top or not.
#include <cstdint>

namespace ralvio {

struct TripMeterState {
    int32_t currentTrip = 0;     // trip of the current record, display units
    int32_t trip1Base = 0;       // currentTrip at the last reset of Trip 1
    int32_t trip2Base = 0;       // ... of Trip 2
    bool trip2Selected = true;   // the meter shows Trip 2
    bool tripLabelHeld = false;  // a trip button is held down: the reading stands still
    bool framed = false;         // a single-line frame with the menu bar "Toggle \"Stay on top\""
    bool staysOnTop = true;      // FrmTrip1/StayOnTop while the window lives
};

}  // namespace ralvio
