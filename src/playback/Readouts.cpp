/*
 * Turns record values and trip distances into the texts and lamp choices the windows show. The
 * functions work from their arguments alone, except updateTrip, which also stores currentTrip
 * before it formats the distance from the selected base through formatTrip.
 */
#include "playback/Readouts.h"

#include <cstdio>

#include "common/Numbers.h"
#include "data/TripRules.h"

namespace ralvio {

// Negative values also take the first branch, so the remainder below is never negative: -1500
// stays "-1500", while 1005 becomes "1.005".
std::string formatTrip(int32_t shown) {
    if (shown < 1000) return std::to_string(shown);
    char buf[24];
    std::snprintf(buf, sizeof buf, "%d.%03d", shown / 1000, shown % 1000);
    return buf;
}

std::string formatTableTime(int32_t ms) {
    int32_t s = ms / 1000;
    if (s < 60) return std::to_string(s);
    char buf[24];
    std::snprintf(buf, sizeof buf, "%d:%02d", s / 60, s % 60);
    return buf;
}

std::string speedText(double speed, double unitFactor) {
    double factor = DisplayUnitFactor(unitFactor);
    // The unit is picked from the converted factor, not from the raw unitFactor. With factor 1.0,
    // 25 m/s gives 25 * 3.6 = "90 km/h".
    return std::to_string(Round(speed / factor * 3.6)) + (factor == 1.0 ? " km/h" : " MPH");
}

std::string roadBookCaption(int32_t trip) {
    return "Info at: " + formatTrip(trip);
}

std::optional<ThrottleLamp> throttleLampFor(int32_t throttleState) {
    switch (throttleState) {
        case 1:
            return ThrottleLamp::Green;
        case 0:
            return ThrottleLamp::Yellow;
        case -1:
            return ThrottleLamp::Red;
        default:
            return std::nullopt;
    }
}

int32_t tripMeterFirstReading(int32_t dataIndex, const StageRecord& stage) {
    // With dx 1.0, record 500, a stage start at 1200 and tripAtSOM 1000, this gives 500 - 200 =
    // 300 metres. The cast keeps the subtraction in floating point.
    double fromStart =
        dataIndex * stage.dx - (stage.tripAtStartOfStage - static_cast<double>(stage.tripAtSOM));
    return Round(fromStart / DisplayUnitFactor(stage.unitFactor));
}

std::optional<std::string> updateTrip(TripMeterState& trip, int32_t dataIndex, const StageRecord& stage) {
    if (trip.tripLabelHeld) return std::nullopt;
    trip.currentTrip = DisplayTrip(dataIndex, stage);
    int64_t base = trip.trip2Selected ? trip.trip2Base : trip.trip1Base;
    // Two 32-bit values can differ by more than 32 bits hold, so the difference is taken in 64
    // bits and limited before it is narrowed.
    int64_t shown = static_cast<int64_t>(trip.currentTrip) - base;
    if (shown > INT32_MAX) shown = INT32_MAX;
    if (shown < INT32_MIN) shown = INT32_MIN;
    return formatTrip(static_cast<int32_t>(shown));
}

}  // namespace ralvio
