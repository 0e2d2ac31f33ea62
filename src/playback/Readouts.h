#pragma once
// Texts of the main window's and the trip meter's readouts.
#include <cstdint>
#include <optional>
#include <string>

#include "catalogue/StageRecord.h"
#include "session/TripMeterState.h"

namespace ralvio {

// Trip meter text: below 1000 the plain number (with its minus sign); from 1000
// on thousands "." and three digits (999, 1.005, 12.345).
std::string formatTrip(int32_t shown);

// "Total time" text from milliseconds: whole seconds below a minute, else
// minutes ":" two-digit seconds, minutes not split into hours (59, 1:00, 62:03).
std::string formatTableTime(int32_t ms);

// Estimated speed text from metres per second: "90 km/h" when unitFactor is 1.0,
// "56 MPH" otherwise; a unitFactor of 0 shows km/h like a metric stage.
std::string speedText(double speed, double unitFactor);

// The road book window's caption for the next entry's trip ("Info at: 12.345").
std::string roadBookCaption(int32_t trip);

enum class ThrottleLamp { Green, Yellow, Red };

// The lamp a record's throttleState lights: 1 green, 0 yellow, -1 red; any other
// value leaves the lamps as they are (nullopt).
std::optional<ThrottleLamp> throttleLampFor(int32_t throttleState);

// What the trip meter shows before the first tick: the distance from the stage
// start in display units.
int32_t tripMeterFirstReading(int32_t dataIndex, const StageRecord& stage);

// Sets currentTrip from dataIndex and returns the trip meter's text; nothing
// changes and nullopt is returned while a trip button is held down.
std::optional<std::string> updateTrip(TripMeterState& trip, int32_t dataIndex, const StageRecord& stage);

}  // namespace ralvio
