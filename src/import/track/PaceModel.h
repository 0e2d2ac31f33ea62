#pragma once
// The top car's pace along a road known by its curvature, one value a record
// (records dx metres apart): a quasi-steady-state run. Every corner is taken at
// the speed the lateral grip allows, the car accelerates out of it as traction
// and power allow, brakes into the next one as late as its brakes allow, and
// never goes faster than its top speed.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "import/track/TopCarLimits.h"

namespace ralvio::Import {

// Speed of the top car at every record, m/s. The car stands (speed 0) at each
// record of `standingStarts` (record 0 and the stage start: rally stages start
// from a standstill) and drives from there; the last record is passed at speed.
std::vector<double> topCarSpeeds(std::span<const double> curvature, double dx,
                                 std::span<const std::size_t> standingStarts,
                                 const TopCarLimits& car = kTopCar);

// The speed each record is given: the mean of the step from it to the next (the
// last record keeps its own). The time table charges dx / speed for a record's
// step, which is then the time the car takes for it, also from a standstill
// (at 0 m/s a record would cost nothing).
std::vector<double> recordSpeeds(std::span<const double> speed);

// The record's throttle lamp from the speed profile: 1 accelerating (or holding
// `topSpeed`), -1 braking, 0 otherwise (a change below kThrottleDeadBand).
std::vector<int32_t> throttleStates(std::span<const double> speed, double dx, double topSpeed);

// Milliseconds from record `from` to record `to` (to excluded), summed as the
// program's time table sums them: dx / speed for every record faster than
// 0.1 m/s, rounded once at the end (halves to even). 0 when to <= from.
int32_t stageTimeMs(std::span<const double> speed, double dx, std::size_t from, std::size_t to);

}  // namespace ralvio::Import
