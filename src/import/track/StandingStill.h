#pragma once
// Where the logger stood still. A receiver that stands keeps reporting fixes
// that wander around the spot (a poor one by 10 or 20 metres); joined in order
// they add length and turn the trace every which way (cusps of 1 rad/m and
// more). Such runs of fixes are found here, so that the road can be drawn
// through the spot they wander about, with the heading of the road before and
// after it.
//
// A fix stands when the logger got less than kStandingSpeed times the time
// away from it in the kStandingWindowMs after it or before it (by the fix at
// the window's far end; a window less than half full is not judged). Where the
// fix has a logged speed, that decides (a receiver measures its speed better
// than its wander shows it): below kStandingSpeed it stands, unless the fixes
// got away faster than kWanderSpeed (a logger that writes 0 for no speed).
// Two fixes half the window or more apart that got no farther than
// kStandingSpeed allows stand too (a logger that pauses while its rider does).
// A log without times stands only where its logged speed says so. Consecutive
// standing fixes make a run while each lies within kStandingRadius of the mean
// of those before it; two runs a short excursion apart (within the window's
// time, their mean positions within kStandingRadius) are one, and a stand
// lasts half the window at least. A car that stops dead is taken to stand
// from up to kStandingSpeed times the window before it stops.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "import/TrackPoint.h"

namespace ralvio::Import {

// m/s: slower than a car drives on a stage, even in its tightest hairpin.
inline constexpr double kStandingSpeed = 1.0;
// m/s: as fast as the fixes of a standing receiver seem to move over the window.
inline constexpr double kWanderSpeed = 3.0;
// ms: long enough that the wander of a standing receiver averages out; a car
// that gets less than 10 m away in 10 s is standing, whatever its fixes say.
inline constexpr int64_t kStandingWindowMs = 10'000;
// m: how far the fixes of a stand lie from its middle at most: the wander of a
// poor receiver (five satellites, HDOP 5). A slow crawl that goes farther is
// split into stands this big, so that the trace keeps its way.
inline constexpr double kStandingRadius = 15.0;

// Fixes [first, last] (indices into the accepted fixes, last > first) where the
// logger stood; in order, not overlapping.
struct StandingRun {
    std::size_t first = 0, last = 0;
};

// `fixes`: indices into track.points of the accepted fixes, in order;
// `timed`: every one of them has a time.
std::vector<StandingRun> standingRuns(const Track& track, const std::vector<std::size_t>& fixes, bool timed);

}  // namespace ralvio::Import
