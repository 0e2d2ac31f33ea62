#pragma once
// Gaps in a GPS log (a tunnel, a lost signal) bridged by a straight line.
//
// The stage's curve through the fixes is made for fixes a few tens of metres
// apart; across a gap of hundreds of metres it swings far out to one side (a
// real log with a 1.75 km gap had its trace 235 m off the line between the two
// fixes). Where the log knows nothing, the straight line between the fixes on
// either side is the honest guess: points are put along the geodesic between
// them, with times, heights and speeds taken in proportion, so the stage's
// length and every other fix stay as they are.
#include <cstddef>
#include <cstdint>

#include "import/TrackPoint.h"

namespace ralvio::Import {

// m: fixes farther apart than this are bridged.
inline constexpr double kBridgedGap = 100.0;
// m: the spacing of the points put into a gap (wider in very long gaps).
inline constexpr double kBridgeStep = 10.0;
// The most points one gap gets.
inline constexpr int kMaxBridgePoints = 200;

struct BridgedGaps {
    int64_t gaps = 0;
    double longest = 0.0;  // m
};

// Bridges the gaps between neighbouring fixes that both have a sound position
// and agree in time (both without a time, or the later one not earlier), and
// that are no GPS jump (those the checks filter). A point put in takes its
// place from the fix after the gap, so messages name that fix. Adds at most
// `maxPoints` points in all.
BridgedGaps bridgeGaps(Track& track, std::size_t maxPoints);

}  // namespace ralvio::Import
