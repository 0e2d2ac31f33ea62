// Figures of the stages made from the real logs of real devices (shared/tracks):
// length against the log's geodesic length, the share of the log covered
// standing still, the curvature's extremes, the heights, and the top car's
// and the logged speed's times. Not pass/fail: the tests hold the bounds.
//
//   build/bench/real_log_figures [folder of the logs]
#include <GeographicLib/Geodesic.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "import/camera/CameraTrack.h"
#include "import/logs/LogReader.h"
#include "import/track/StageBuilder.h"
#include "import/track/StandingStill.h"
#include "import/track/TrackChecks.h"

using namespace ralvio;
using namespace ralvio::Import;

namespace {

struct MemorySink : RecordSink {
    std::vector<MeasuredDataRecord> records;
    IoResult write(std::span<const MeasuredDataRecord> more) override {
        records.insert(records.end(), more.begin(), more.end());
        return IoResult::success();
    }
};

bool hasPosition(const TrackPoint& p) {
    return std::isfinite(p.latitude) && std::isfinite(p.longitude);
}

// Geodesic length of the fixes in order, and the part of it driven slower than
// 1 m/s (by the fixes' times).
void lengths(const Track& t, double& total, double& slow) {
    total = slow = 0.0;
    const TrackPoint* last = nullptr;
    for (const TrackPoint& p : t.points) {
        if (!hasPosition(p)) continue;
        if (last) {
            double m = 0.0;
            GeographicLib::Geodesic::WGS84().Inverse(last->latitude, last->longitude, p.latitude, p.longitude,
                                                     m);
            total += m;
            const double dt = static_cast<double>(p.timeMs - last->timeMs) / 1000.0;
            if (p.hasTime() && last->hasTime() && dt > 0 && m / dt < 1.0) slow += m;
        }
        last = &p;
    }
}

std::string clock(double ms) {
    const long s = std::lround(ms / 1000.0);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}

void report(const std::string& name, const Track& track) {
    double total = 0, slow = 0;
    lengths(track, total, slow);
    double low = 1e9, high = -1e9;
    for (const TrackPoint& p : track.points)
        if (p.hasAltitude()) {
            low = std::min(low, p.altitude);
            high = std::max(high, p.altitude);
        }
    StageOptions options;
    options.videoFile = name;
    MemorySink model;
    const StageBuildResult r = buildStage(track, options, model);
    if (!r.ok) {
        std::printf("%-24s %s\n", name.c_str(), r.message.c_str());
        return;
    }
    double maxCurvature = 0, recordLow = 1e9, recordHigh = -1e9, maxSpeed = 0;
    std::size_t above = 0;
    for (const MeasuredDataRecord& rec : model.records) {
        maxCurvature = std::max(maxCurvature, std::fabs(rec.curvature));
        above += std::fabs(rec.curvature) > 0.2 ? 1 : 0;
        recordLow = std::min(recordLow, rec.altitude);
        recordHigh = std::max(recordHigh, rec.altitude);
        maxSpeed = std::max(maxSpeed, rec.speed);
    }
    const double n = static_cast<double>(model.records.size());
    const double modelTime = r.summary.estimatedTimeMs;

    std::string logged = "-";
    bool speeds = true;
    for (const TrackPoint& p : track.points) speeds = speeds && p.hasSpeed();
    if (speeds) {
        options.useLoggedSpeed = true;
        MemorySink sink;
        const StageBuildResult l = buildStage(track, options, sink);
        logged = l.ok ? clock(l.summary.estimatedTimeMs) : l.message;
    }
    const double own = static_cast<double>(track.points.back().timeMs - track.points.front().timeMs);
    // The log's own time without its stands.
    TrackCheckOptions checks;
    checks.needTimes = false;
    const TrackCheck checked = checkTrack(track, checks);
    double stood = 0.0;
    for (const StandingRun& run : standingRuns(track, checked.track.accepted, checked.track.timed))
        stood += static_cast<double>(track.points[checked.track.accepted[run.last]].timeMs -
                                     track.points[checked.track.accepted[run.first]].timeMs);
    std::printf(
        "%-24s length %8.1f m of %8.1f m (%+.3f %%), stood %4.1f %%, max |curv| %.3f rad/m, "
        "> 0.2 rad/m %5.2f %%, heights %.0f..%.0f (log %.0f..%.0f), top car %s (%.0f km/h, max %.0f), "
        "logged speed %s, log's own %s (%s moving)\n",
        name.c_str(), r.summary.length, total, 100.0 * (r.summary.length - total) / total,
        100.0 * slow / total, maxCurvature, 100.0 * static_cast<double>(above) / n, recordLow, recordHigh,
        low, high, clock(modelTime).c_str(), r.summary.length / (modelTime / 1000.0) * 3.6, maxSpeed * 3.6,
        logged.c_str(), clock(own).c_str(), clock(own - stood).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : std::string(RALVIO_SOURCE_DIR) + "/../shared/tracks";
    for (const char* name : {"garmin-edge-800.fit", "wahoo-element-bolt.fit", "adddate.nmea",
                             "mtk_logger_m241.gpx", "sbn.gpx"}) {
        Track track;
        if (IoResult r = readLog(folder + "/" + name, LogOptions{}, track); !r) {
            std::printf("%-24s %s\n", name, r.message.c_str());
            continue;
        }
        report(name, track);
    }
    Track camera;
    if (IoResult r = readCameraTrack(folder + "/camera-with-gps.mp4", camera); !r)
        std::printf("%-24s %s\n", "camera-with-gps.mp4", r.message.c_str());
    else
        report("camera-with-gps.mp4", camera);
    return 0;
}
