/*
 * Makes the GPS log that belongs to a stage's video and has the program import the pair.
 * writeGpsLog samples the video car once a second on the video's own clock and adds receiver noise
 * to each fix; importGpsLogStage later hands that log and the encoded video to the importer. Both
 * files must exist by then, under the names used here. The noise is seeded from the stage, so the
 * same plan gives the same errors.
 */
#include "GpsLogStage.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <vector>

#include "DemoRandom.h"
#include "FileOut.h"
#include "import/LogImport.h"

namespace demo {

namespace {

constexpr double kMetresPerDegree = 111195.0;  // along a meridian, as the stage model places the road

// A receiver's error along one axis: a slow wander (correlated over `seconds`)
// plus fix-to-fix jitter, in metres.
class ReceiverNoise {
public:
    // Starting the drift at a random value of full size makes the first fixes as inaccurate as
    // later ones, with no warm-up from zero.
    ReceiverNoise(uint64_t seed, double wander, double seconds, double jitter)
        : random_(seed), keep_(std::exp(-1.0 / seconds)), wander_(wander), jitter_(jitter) {
        drift_ = wander_ * normal();
    }
    double next() {
        // The two weights keep the spread of the drift at `wander` however long the log is. For 20
        // seconds keep_ is about 0.951 and the other weight about 0.309, and their squares add up
        // to 1. Each call stands for one second.
        drift_ = keep_ * drift_ + wander_ * std::sqrt(1.0 - keep_ * keep_) * normal();
        return drift_ + jitter_ * normal();
    }

private:
    double normal() {  // Box-Muller on the demo's own random source
        // unit() can return 0, whose logarithm is infinite, hence the lower limit. u is drawn
        // before v, and swapping them would change every log.
        const double u = std::max(random_.unit(), 1e-12), v = random_.unit();
        return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * M_PI * v);
    }
    DemoRandom random_;
    double keep_, wander_, jitter_, drift_ = 0.0;
};

// Formats in UTC, as the closing Z promises, and drops any part of a second.
std::string isoTime(int64_t utcMs) {
    const std::time_t seconds = static_cast<std::time_t>(utcMs / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

}  // namespace

std::string videoFileOf(const StagePlan& plan) {
    return plan.base + (plan.gpsLog ? ".mp4" : ".avi");
}

void writeGpsLog(const std::string& path, const StageModel& stage) {
    // Each axis gets its own seed so that the three errors are independent of one another.
    const uint64_t seed = stage.plan().seed;
    // A consumer receiver: metres of wander in position, more in height.
    ReceiverNoise east(seed * 11 + 1, 1.5, 20.0, 0.4), north(seed * 11 + 2, 1.5, 20.0, 0.4),
        up(seed * 11 + 3, 3.0, 40.0, 0.8);
    const double videoSeconds = stage.frameCount() * kFrameMs / 1000.0;
    const double cosLat = std::cos(stage.plan().latitude * M_PI / 180.0);
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<gpx version=\"1.1\" creator=\"demo-event\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
        "  <trk>\n    <name>" +
        stage.plan().name + "</name>\n    <trkseg>\n";
    char line[256];
    // Both ends count: a video of 13.52 s gets fixes at 0 to 13 s, 14 in all.
    for (int k = 0; k <= static_cast<int>(std::floor(videoSeconds)); ++k) {
        // Where the video shows the car k seconds after its first picture.
        const double u = stage.videoCar().positionAt(k - kVideoLeadMs / 1000.0);
        // The noise is in metres and is turned into degrees with the same scale the stage model
        // uses; the longitude also needs the cosine.
        const double lat = stage.latitudeAt(u) + north.next() / kMetresPerDegree;
        const double lon = stage.longitudeAt(u) + east.next() / (kMetresPerDegree * cosLat);
        const double ele = stage.road().altitudeAt(u) + up.next();
        std::snprintf(line, sizeof line,
                      "      <trkpt lat=\"%.7f\" lon=\"%.7f\"><ele>%.1f</ele><time>%s</time></trkpt>\n", lat,
                      lon, ele, isoTime(kLogStartUtcMs + 1000LL * k).c_str());
        out += line;
    }
    writeBytes(path, out + "    </trkseg>\n  </trk>\n</gpx>\n");
}

void importGpsLogStage(const std::string& eventFolder, const StageModel& stage) {
    const StagePlan& plan = stage.plan();
    ralvio::Import::LogImportRequest request;
    request.eventFolder = eventFolder;
    request.video = joinPath(eventFolder, videoFileOf(plan));
    request.log = joinPath(eventFolder, plan.base + ".gpx");
    request.choices.stageName = plan.name;
    ralvio::Import::NoProgress progress;
    const ralvio::Import::LogImportResult r = ralvio::Import::importVideoWithLog(request, progress);
    // The importer reports failure in its result, so it is turned into an exception here like the
    // other write errors.
    if (!r.ok) throw std::runtime_error("the import of " + plan.base + " failed: " + r.message);
}

}  // namespace demo
