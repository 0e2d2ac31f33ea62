#pragma once
// A checked track as the stage's records see it: a value every dx metres along
// the road. The distance axis is the geodesic length of the log's own fixes (so
// the stage is as long as the track); positions, headings and heights come from
// a smooth curve through the fixes, so the curvature is the road's and not the
// receiver's noise.
//
// How: the fixes are projected onto a conformal plane (transverse Mercator
// about the first fix, scale within 1e-5 over a stage), joined by a cubic curve
// along the distance (so sparse fixes in a bend give a bend, not corners), taken
// every metre or less and smoothed with a Gaussian (kPositionSmoothing, wider
// where the fixes lie far apart); the change of heading of that curve per metre
// of the distance axis is the curvature. Heights are smoothed the same way.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "import/TrackPoint.h"
#include "import/track/TrackChecks.h"

namespace ralvio::Import {

// m: the smoothing (Gaussian sigma) of the positions before the heading is taken.
// Removes the fix-to-fix jitter of a receiver; a hairpin of 10 m radius keeps its
// curvature (a symmetric smoothing keeps the heading of a circle exactly).
inline constexpr double kPositionSmoothing = 6.0;
// Where the fixes lie farther apart (a log of one fix a second), the smoothing
// is this many times their spacing instead: the receiver's noise then turns the
// trace at every fix, and only a wider smoothing tells it from the road's bends.
inline constexpr double kSpacingSmoothing = 1.25;
// m: the smoothing of the heights; a receiver's height is noisier than its position.
inline constexpr double kAltitudeSmoothing = 15.0;
// m: the curve is smoothed on samples this far apart at most (dx itself when finer).
inline constexpr double kGridStep = 1.0;
// The most records a stage may have (5,000 km at 1 m, a data file of about 1 GB).
inline constexpr std::size_t kMaxRecords = 5'000'000;

struct RoadOptions {
    double dx = 1.0;           // metres between records
    bool loggedSpeed = false;  // take the logged speed too (every accepted fix has one)
};

struct RoadProfile {
    double dx = 1.0;
    double trackLength = 0.0;       // m, geodesic length of the accepted fixes
    bool hasAltitude = false;       // some fix had a height; else every altitude is 0
    int64_t firstTimeMs = kNoTime;  // time of the first accepted fix, when the track is timed
    // One value a record; record k lies at k * dx metres along the track.
    std::vector<double> latitude, longitude;  // degrees
    std::vector<double> altitude;             // metres, smoothed
    std::vector<double> curvature;            // rad/m, > 0 to the left
    std::vector<double> timeMs;               // since firstTimeMs; empty when untimed
    std::vector<double> loggedSpeed;          // m/s; empty unless asked for
    std::size_t size() const { return curvature.size(); }
};

struct RoadBuild {
    bool ok = false;
    std::string message;  // when not ok
    RoadProfile road;
};

// Records at 0, dx, 2 dx, ... up to the track's length. Fails (with a message
// naming the file) when dx is not above 0, when the track is shorter than dx, or
// when it would give more than kMaxRecords records.
RoadBuild buildRoadProfile(const Track& track, const CheckedTrack& checked, const RoadOptions& options);

}  // namespace ralvio::Import
