#pragma once
// The stages the import makes of the real logs of real devices (shared/tracks),
// each read by its reader and written by writeStageData as the import does,
// and what the tests of them measure: the raw log's own geometry beside the
// records'.
#include <cstddef>
#include <string>
#include <vector>

#include "data/MeasuredDataRecord.h"
#include "import/TrackPoint.h"
#include "import/track/StageBuilder.h"

namespace ralvio::test {

// The real logs the tests take, and how each is read.
struct RealLog {
    const char* file;
    bool camera = false;       // the GPS track inside a camera's own video
    bool fitRecovery = false;  // a damaged FIT, read in GPSBabel's recovery mode
};
extern const RealLog kRealLogs[7];

struct RealLogStage {
    bool ok = false;
    std::string message;  // when not ok: why it could not be made
    Import::Track track;
    Import::StageBuildResult result;
    std::vector<MeasuredDataRecord> records;  // as read back from the data file
};

// Reads `path` as `log` says and makes its stage with `options` (the video file
// and the name are filled in) into a data file of a temporary folder.
RealLogStage makeRealLogStage(const std::string& path, const RealLog& log, Import::StageOptions options = {});

// Positions in a plane tangent at one point: metres east and north.
struct Plane {
    double latitude0 = 0.0, longitude0 = 0.0;
    double east(double longitude) const;
    double north(double latitude) const;
};

// The raw log in order: positions in the plane and the geodesic distance along
// the fixes (every point with a position).
struct RawPolyline {
    Plane plane;
    std::vector<double> x, y, along, height;  // height NaN where the fix has none
    std::vector<double> speed;                // as logged, NaN where the fix has none
    std::vector<int64_t> timeMs;
    double length() const { return along.empty() ? 0.0 : along.back(); }
};
RawPolyline rawPolyline(const Import::Track& track);

// Metres from (x, y) to the nearest point of the polyline through xs, ys.
double distanceToPolyline(double x, double y, const std::vector<double>& xs, const std::vector<double>& ys);

// The raw track's heading (radians) at distance `at`: the direction of the
// chord from `span` metres before to `span` after.
double rawHeading(const RawPolyline& raw, double at, double span);

// a - b wrapped into -pi..pi.
double angleBetween(double a, double b);

}  // namespace ralvio::test
