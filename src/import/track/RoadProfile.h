#pragma once
// A checked track as the stage's records see it: a value every dx metres along
// the road. The distance axis is the geodesic length of the log's own fixes (so
// the stage is as long as the track); positions, headings and heights come from
// a smooth curve through the fixes, so the curvature is the road's and not the
// receiver's noise.
//
// How: the fixes are projected onto a conformal plane (transverse Mercator
// about the first fix, scale within 1e-5 over a stage); where the logger stood
// still (StandingStill.h) its wandering fixes become one knot at the spot they
// wander about. The knots are joined by a cubic curve along the road (so sparse
// fixes in a bend give a bend, not corners), taken every metre or less and
// smoothed (RoadCurve.h). Record k lies k * dx along the distance axis; where
// the logger stood the records stay at the spot: position, heading and height
// held, curvature 0, while the distance the wander added runs by. Elsewhere the
// curvature is the change of heading of the curve per metre of the distance
// axis. Heights are smoothed the same way.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "import/TrackPoint.h"
#include "import/track/RoadCurve.h"
#include "import/track/TrackChecks.h"

namespace ralvio::Import {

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
    std::vector<double> curvature;            // rad/m, > 0 to the left; 0 where the road is held
    // rad/m: the bend of the road where the record lies, per metre of road: the
    // curvature, and where the logger stood the bend of the road at its spot.
    std::vector<double> bend;
    // 1 where the logger stood still (its fixes wandered about the spot); the
    // road is held there, but for the way it may take to reach the spot.
    std::vector<char> standing;
    double standingLength = 0.0;  // m of the distance axis covered standing
    std::vector<double> timeMs;   // since firstTimeMs; empty when untimed
    // m/s; empty unless asked for. 0 where the logger stood; in a timed log
    // matched to the log's own time over a few seconds (so the time table
    // takes as long over a stretch as the log did).
    std::vector<double> loggedSpeed;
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
