// Figures of the stages made from the real logs of real devices (shared/tracks):
// the stage's length against the log's geodesic length, the share of the log
// covered slower than 1 m/s, the curvature's extremes, the heights, and the top
// car's and the logged speed's times against the log's own. Not pass/fail: the
// tests (tests/import/track/test_real_logs.cpp) hold the bounds.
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

using namespace ralvio;
using namespace ralvio::Import;

namespace {

// Collects the stage's records in memory, so report() can go through them without a file. Each
// write appends, so a stage handed over in several spans ends up whole and in order, and a sink
// used for two builds would hold both.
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

// Geodesic length of the fixes in order, and the part of it covered slower than
// 1 m/s (by the fixes' times).
void lengths(const Track& t, double& total, double& slow) {
    // Both sums start from zero here, whatever the caller passed in.
    total = slow = 0.0;
    const TrackPoint* last = nullptr;
    for (const TrackPoint& p : t.points) {
        // A fix without a position is passed over and last stays put, so the next leg spans the
        // gap in both distance and time.
        if (!hasPosition(p)) continue;
        if (last) {
            double m = 0.0;
            GeographicLib::Geodesic::WGS84().Inverse(last->latitude, last->longitude, p.latitude, p.longitude,
                                                     m);
            total += m;
            const double dt = static_cast<double>(p.timeMs - last->timeMs) / 1000.0;
            // A leg of 2 m in 4 s is 0.5 m/s and counts as slow. One lacking a time at either end,
            // or with no time elapsed, adds to total alone, which also keeps the division off
            // zero.
            if (p.hasTime() && last->hasTime() && dt > 0 && m / dt < 1.0) slow += m;
        }
        last = &p;
    }
}

std::string clock(double ms) {
    // Rounding comes before the split into minutes and seconds, so 59,600 ms gives 1:00 and not
    // 0:60. Minutes run on past the hour: 3,725,000 ms gives 62:05.
    const long s = std::lround(ms / 1000.0);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}

// Prints one line per log in two parts: the build with default speeds, then a second build with
// the logged speeds if the log has them. A failed first build prints its message instead and ends
// there.
void report(const std::string& name, const Track& track) {
    double total = 0, slow = 0;
    lengths(track, total, slow);
    StageOptions options;
    options.videoFile = name;
    MemorySink model;
    const StageBuildResult r = buildStage(track, options, model);
    if (!r.ok) {
        std::printf("%-22.22s %s\n", name.c_str(), r.message.c_str());
        return;
    }
    // The limits start far outside real heights, so the first record replaces both.
    double maxCurvature = 0, low = 1e9, high = -1e9;
    std::size_t above = 0;
    for (const MeasuredDataRecord& rec : model.records) {
        maxCurvature = std::max(maxCurvature, std::fabs(rec.curvature));
        above += std::fabs(rec.curvature) > 0.2 ? 1 : 0;
        low = std::min(low, rec.altitude);
        high = std::max(high, rec.altitude);
    }
    double logLow = 1e9, logHigh = -1e9;
    for (const TrackPoint& p : track.points)
        if (p.hasAltitude()) {
            logLow = std::min(logLow, p.altitude);
            logHigh = std::max(logHigh, p.altitude);
        }
    const double modelMs = r.summary.estimatedTimeMs;
    // No line break here: one of the three prints below ends the line.
    std::printf(
        "%-22.22s %8.0f m of %8.1f m (%+.3f %%), slow %4.1f %%, |curv| max %5.3f, >0.2 %5.2f %%, "
        "alt %4.0f..%-4.0f (log %4.0f..%-4.0f), top car %6s %4.0f km/h",
        name.c_str(), r.summary.length, total, 100.0 * (r.summary.length - total) / total,
        100.0 * slow / total, maxCurvature,
        100.0 * static_cast<double>(above) / static_cast<double>(model.records.size()), low, high, logLow,
        logHigh, clock(modelMs).c_str(), r.summary.length / (modelMs / 1000.0) * 3.6);

    // Points without a position are excused, but a single positioned point without a speed rules
    // out the second build.
    const bool speeds = std::all_of(track.points.begin(), track.points.end(),
                                    [](const TrackPoint& p) { return !hasPosition(p) || p.hasSpeed(); });
    const double own = static_cast<double>(track.points.back().timeMs - track.points.front().timeMs);
    if (speeds) {
        options.useLoggedSpeed = true;
        // A sink of its own, since model still holds the first build's records.
        MemorySink sink;
        const StageBuildResult l = buildStage(track, options, sink);
        // The log's own time over the records the time table charges (both ends moving).
        double moving = 0.0;
        // Writing k + 1 < size keeps an empty sink from wrapping round. With speeds 5, 5, 0, 5
        // just the first interval counts, as the stop drops those on both sides of it.
        for (std::size_t k = 0; k + 1 < sink.records.size(); ++k)
            if (sink.records[k].speed > 0.1 && sink.records[k + 1].speed > 0.1)
                moving += sink.records[k + 1].videoTimeMs - sink.records[k].videoTimeMs;
        if (l.ok)
            std::printf(", logged %6s (%+.1f %% of the log's own %s while moving; all %s)\n",
                        clock(l.summary.estimatedTimeMs).c_str(),
                        100.0 * (l.summary.estimatedTimeMs / moving - 1.0), clock(moving).c_str(),
                        clock(own).c_str());
        else
            std::printf(", logged: %s\n", l.message.c_str());
    } else {
        std::printf(", no speeds (log's own %s)\n", clock(own).c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : std::string(RALVIO_SOURCE_DIR) + "/../shared/tracks";
    for (const char* name : {"garmin-edge-800.fit", "wahoo-element-bolt.fit",
                             "lezyne_super_gps-garmin_fit-sample-bad-endian.fit", "adddate.nmea",
                             "mtk_logger_m241.gpx", "sbn.gpx"}) {
        Track track;
        LogOptions options;
        // True for names that begin with "lezyne"; the other logs are read without recovery.
        options.fitRecovery = std::string(name).rfind("lezyne", 0) == 0;
        // A log that cannot be read gets its message as its line, and the rest still run.
        if (IoResult r = readLog(folder + "/" + name, options, track); !r) {
            std::printf("%-22.22s %s\n", name, r.message.c_str());
            continue;
        }
        report(name, track);
    }
    Track camera;
    if (IoResult r = readCameraTrack(folder + "/camera-with-gps.mp4", camera); !r)
        std::printf("%-22.22s %s\n", "camera-with-gps.mp4", r.message.c_str());
    else
        report("camera-with-gps.mp4", camera);
    // Failed logs do not change the exit status.
    return 0;
}
