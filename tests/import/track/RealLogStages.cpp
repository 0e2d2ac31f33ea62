/*
 * Turns a real log into a stage read back from disk, and measures the raw track in a plane for
 * comparison. makeRealLogStage reads the track, writes the data file and loads its records; the
 * first step that fails returns early with ok still false and its message set. rawPolyline lays
 * the fixes out about the first usable one, and distanceToPolyline and rawHeading work on such
 * plane coordinates.
 */
#include "RealLogStages.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Math.hpp>
#include <algorithm>
#include <cmath>

#include "data/MeasuredDataFile.h"
#include "import/camera/CameraTrack.h"
#include "import/logs/LogReader.h"
#include "support/TestSupport.h"

namespace ralvio::test {

const RealLog kRealLogs[7] = {
    {"garmin-edge-800.fit"},
    {"wahoo-element-bolt.fit"},
    {"lezyne_super_gps-garmin_fit-sample-bad-endian.fit", false, true},
    {"adddate.nmea"},
    {"mtk_logger_m241.gpx"},
    {"sbn.gpx"},
    {"camera-with-gps.mp4", true},
};

namespace {

constexpr double kMetresPerDegree = 111'195.0;

}  // namespace

RealLogStage makeRealLogStage(const std::string& path, const RealLog& log, Import::StageOptions options) {
    RealLogStage stage;
    IoResult read;
    if (log.camera) {
        read = Import::readCameraTrack(path, stage.track);
    } else {
        Import::LogOptions logOptions;
        logOptions.fitRecovery = log.fitRecovery;
        read = Import::readLog(path, logOptions, stage.track);
    }
    if (!read) {
        stage.message = read.message;
        return stage;
    }
    // Declared before the data file's reader, so on every return the reader is destroyed first and
    // the folder after it.
    TempFolder dir;
    options.videoFile = log.camera ? path : dir.file("SS1.mp4");
    options.stageName = log.file;
    stage.result = Import::writeStageData(stage.track, options, dir.file("SS1.twV"));
    if (!stage.result.ok) {
        stage.message = stage.result.message;
        return stage;
    }
    MeasuredDataFile file;
    if (!file.open(dir.file("SS1.twV"))) {
        stage.message = "the data file does not open";
        return stage;
    }
    stage.records.resize(static_cast<std::size_t>(file.count()));
    if (!stage.records.empty() && !file.readRange(0, file.count(), stage.records.data())) {
        stage.message = "the data file does not read";
        return stage;
    }
    stage.ok = true;
    return stage;
}

double Plane::east(double longitude) const {
    // AngDiff takes the short way round, so a track over the 180th meridian stays in one piece:
    // from 179.9 to -179.9 is +0.2 degrees, not -359.8. The cosine belongs to the origin's
    // latitude, so the scale holds only near it.
    return GeographicLib::Math::AngDiff(longitude0, longitude) * kMetresPerDegree *
           std::cos(latitude0 * M_PI / 180.0);
}

double Plane::north(double latitude) const {
    return (latitude - latitude0) * kMetresPerDegree;
}

RawPolyline rawPolyline(const Import::Track& track) {
    RawPolyline raw;
    const Import::TrackPoint* last = nullptr;
    for (const Import::TrackPoint& p : track.points) {
        if (!std::isfinite(p.latitude) || !std::isfinite(p.longitude)) continue;
        if (!last) raw.plane = {p.latitude, p.longitude};
        double step = 0.0;
        if (last)
            GeographicLib::Geodesic::WGS84().Inverse(last->latitude, last->longitude, p.latitude, p.longitude,
                                                     step);
        // All the vectors grow by one per fix kept, so an index means the same fix in each. A
        // repeated position repeats its distance.
        raw.along.push_back(raw.along.empty() ? 0.0 : raw.along.back() + step);
        raw.x.push_back(raw.plane.east(p.longitude));
        raw.y.push_back(raw.plane.north(p.latitude));
        raw.height.push_back(p.altitude);
        raw.timeMs.push_back(p.timeMs);
        raw.speed.push_back(p.speed);
        last = &p;
    }
    return raw;
}

double distanceToPolyline(double x, double y, const std::vector<double>& xs, const std::vector<double>& ys) {
    double best = HUGE_VAL;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        const double ex = xs[i + 1] - xs[i], ey = ys[i + 1] - ys[i];
        const double length2 = ex * ex + ey * ey;
        // The clamp keeps the foot of the perpendicular on the segment: from (13, 4) to the
        // segment (0, 0)-(10, 0), u is 1.3, cut to 1, and the distance is 5. A segment of no
        // length is measured to its start.
        const double u =
            length2 > 0.0 ? std::clamp(((x - xs[i]) * ex + (y - ys[i]) * ey) / length2, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(x - xs[i] - u * ex, y - ys[i] - u * ey));
    }
    // A single vertex makes no segment, so the loop never ran; with no vertices the result stays
    // HUGE_VAL.
    if (xs.size() == 1) best = std::hypot(x - xs[0], y - ys[0]);
    return best;
}

double rawHeading(const RawPolyline& raw, double at, double span) {
    const auto pointAt = [&](double s, double& x, double& y) {
        // Finds the last vertex at or before s. Before the start the first segment is extended
        // backwards; from the last vertex on, that vertex is the answer. There must be at least
        // one fix.
        const auto it = std::upper_bound(raw.along.begin(), raw.along.end(), s);
        const std::size_t i =
            it == raw.along.begin() ? 0 : static_cast<std::size_t>(it - raw.along.begin()) - 1;
        if (i + 1 >= raw.along.size()) {
            x = raw.x.back(), y = raw.y.back();
            return;
        }
        const double gap = raw.along[i + 1] - raw.along[i];
        const double u = gap > 0.0 ? (s - raw.along[i]) / gap : 0.0;
        x = raw.x[i] + u * (raw.x[i + 1] - raw.x[i]);
        y = raw.y[i] + u * (raw.y[i + 1] - raw.y[i]);
    };
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    pointAt(at - span, x0, y0);
    pointAt(at + span, x1, y1);
    return std::atan2(y1 - y0, x1 - x0);
}

double angleBetween(double a, double b) {
    return std::remainder(a - b, 2.0 * M_PI);
}

}  // namespace ralvio::test
