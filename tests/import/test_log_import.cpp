// The import of a video with its GPS log: the real logs of real devices made
// into stages (as long as their tracks, heights and shape following the log),
// where the video starts in the log's clock, the data file of an earlier import,
// and the answers users type.
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "LogImportFixtures.h"
#include "catalogue/StageFile.h"
#include "common/FixedRecords.h"
#include "common/Numbers.h"
#include "data/MeasuredDataRecord.h"
#include "import/LogImport.h"
#include "import/LogImportAnswers.h"
#include "import/camera/CameraTrack.h"
#include "support/ChildProcess.h"
#include "support/SharedTracks.h"

using namespace ralvio;
using namespace ralvio::Import;

namespace ralvio::test {
namespace {

std::vector<MeasuredDataRecord> records(const std::string& path) {
    std::vector<MeasuredDataRecord> out;
    EXPECT_TRUE(FixedRecords::readAll(path, out)) << path;
    return out;
}

// The log's own fixes along its geodesic: distance from the first, and the
// fix's height and position, for comparing records with the log at a distance.
class LogAlong {
public:
    explicit LogAlong(const Track& track) {
        for (const TrackPoint& p : track.points) {
            if (std::isnan(p.latitude) || std::isnan(p.longitude)) continue;
            double s = 0;
            if (!fixes_.empty())
                GeographicLib::Geodesic::WGS84().Inverse(fixes_.back().latitude, fixes_.back().longitude,
                                                         p.latitude, p.longitude, s);
            along_.push_back(along_.empty() ? 0.0 : along_.back() + s);
            fixes_.push_back(p);
            if (fixes_.size() == 1) firstTimeMs_ = p.timeMs;
        }
    }
    double length() const { return along_.back(); }
    // Height and position at `s` metres, between the two fixes around it.
    TrackPoint at(double s) const {
        const auto it = std::upper_bound(along_.begin(), along_.end(), s);
        const std::size_t j = std::clamp<std::size_t>(it - along_.begin(), 1, along_.size() - 1);
        const double span = along_[j] - along_[j - 1];
        const double f = span > 0 ? std::clamp((s - along_[j - 1]) / span, 0.0, 1.0) : 0.0;
        TrackPoint p;
        const TrackPoint &a = fixes_[j - 1], &b = fixes_[j];
        p.latitude = a.latitude + f * (b.latitude - a.latitude);
        p.longitude = a.longitude + f * (b.longitude - a.longitude);
        p.altitude = a.altitude + f * (b.altitude - a.altitude);
        return p;
    }

    // The times of the last fix before `s` metres and of the first one after it
    // (those standing at `s` lie between), from the first fix.
    std::pair<int64_t, int64_t> timesAround(double s) const {
        const auto before = std::lower_bound(along_.begin(), along_.end(), s);
        const auto after = std::upper_bound(along_.begin(), along_.end(), s);
        const std::size_t i = before == along_.begin() ? 0 : (before - along_.begin()) - 1;
        const std::size_t j = std::min<std::size_t>(after - along_.begin(), along_.size() - 1);
        return {fixes_[i].timeMs - firstTimeMs_, fixes_[j].timeMs - firstTimeMs_};
    }
    int64_t firstTimeMs() const { return firstTimeMs_; }

private:
    int64_t firstTimeMs_ = 0;
    std::vector<double> along_;
    std::vector<TrackPoint> fixes_;
};

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

TEST(LogImport, theRealLogsOfRealDevicesBecomeStagesAsLongAsTheirTracks) {
    const struct {
        const char* file;  // a log, or the camera's video on its own
        bool heights;
    } cases[] = {
        {"mtk_logger_m241.gpx", true},    {"sbn.gpx", true},      {"garmin-edge-800.fit", true},
        {"wahoo-element-bolt.fit", true}, {"adddate.nmea", true}, {"camera-with-gps.mp4", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        RALVIO_SHARED_TRACK(path, c.file);
        const bool camera = std::string(c.file).ends_with(".mp4");
        LogImportFolder folder;
        LogImportRequest request;
        request.eventFolder = folder.event();
        if (camera) {
            folder.copy(path, "cam.mp4");
            request.video = folder.path("cam.mp4");
        } else {
            request.video =
                folder.video("clip.mp4", "", 60.0);  // no creation time: it starts at the first fix
            request.log = path;
        }
        const std::string before = folder.read("Stages.def");
        NoProgress progress;
        const LogImportResult r = importVideoWithLog(request, progress);
        ASSERT_TRUE(r.ok) << r.message;

        Track track;
        ASSERT_TRUE(camera ? readCameraTrack(request.video, track).ok : readLog(path, {}, track).ok);
        const LogAlong log(track);
        const std::vector<MeasuredDataRecord> data = records(r.dataFile);
        ASSERT_EQ(static_cast<int32_t>(data.size()), r.summary.records);
        const double length = (static_cast<double>(data.size()) - 1) * r.stage.dx;
        // Records every dx: the last lies less than dx before the track's end.
        EXPECT_NEAR(length, log.length(), std::max(0.005 * log.length(), r.stage.dx));

        // The stage appended: the index after the one stage there, the data beside the video.
        EXPECT_EQ(r.index, 1);
        EXPECT_EQ(r.stage.videoFile, camera ? "cam.mp4" : "clip.mp4");
        EXPECT_EQ(r.dataFile, folder.path(camera ? "cam.twV" : "clip.twV"));
        const std::string after = folder.read("Stages.def");
        ASSERT_EQ(after.compare(0, before.size(), before), 0);
        const std::string name = camera ? "cam" : "clip";
        EXPECT_EQ(after.substr(before.size()),
                  name + ".mp4\r\n" + name + "\r\n" + std::to_string(Round(length)) +
                      "\r\n 1.00000000000000E+0000\r\n 1.00000000000000E+0000\r\n"
                      "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1000000000\r\n0\r\n");
        EXPECT_EQ(r.stage.tripAtStartOfStage, 0);
        EXPECT_EQ(r.stage.tripAtFF, Round(length));

        // Heights, positions and times follow the log along the way.
        std::vector<double> heightGap, positionGap;
        int32_t lastTime = data.front().videoTimeMs;
        for (std::size_t k = 0; k < data.size(); ++k) {
            const TrackPoint p = log.at(static_cast<double>(k) * r.stage.dx);
            heightGap.push_back(std::fabs(data[k].altitude - p.altitude));
            double gap = 0;
            GeographicLib::Geodesic::WGS84().Inverse(p.latitude, p.longitude, data[k].latitude,
                                                     data[k].longitude, gap);
            positionGap.push_back(gap);
            // In step: each record's video time lies between the times of the
            // fixes around it (the camera's own times are its picture's).
            const auto [before, after] = log.timesAround(static_cast<double>(k) * r.stage.dx);
            const int64_t zero = camera ? log.firstTimeMs() : 0;
            EXPECT_GE(data[k].videoTimeMs, before + zero - 1000) << k;
            EXPECT_LE(data[k].videoTimeMs, after + zero + 1000) << k;
            EXPECT_GE(data[k].videoTimeMs, lastTime) << k;
            lastTime = data[k].videoTimeMs;
            EXPECT_EQ(data[k].dataTimeMs, data[k].videoTimeMs);
            const std::string text = data[k].gpsText();
            ASSERT_FALSE(text.empty()) << k;
            EXPECT_TRUE(text.find_first_of("EW") != std::string::npos &&
                        text.find_first_of("NS") != std::string::npos)
                << text;
        }
        const double height50 = percentile(heightGap, 0.5), height95 = percentile(heightGap, 0.95);
        const double place50 = percentile(positionGap, 0.5), place95 = percentile(positionGap, 0.95);
        std::printf(
            "    %s: %d records, stage %.1f m, log %.1f m (%+.3f %%), height off %.1f / %.1f m, "
            "position off %.1f / %.1f m (median / 95 %%), jumps %lld\n",
            c.file, r.summary.records, length, log.length(), 100.0 * (length - log.length()) / log.length(),
            height50, height95, place50, place95, static_cast<long long>(r.summary.jumpsFiltered));
        EXPECT_LT(height50, 3.0);
        EXPECT_LT(height95, 12.0);
        EXPECT_LT(place50, 3.0);
        EXPECT_LT(place95, 12.0);
        EXPECT_NE(data.front().gpsText().find("Alt"), std::string::npos) << data.front().gpsText();
    }
}

// "$GPGGA,...*hh" of a fix at `seconds` after `hhmmss` (a time of day, no date).
std::string ggaLine(int hhmmss, int seconds, double lat) {
    int s = hhmmss / 10000 * 3600 + hhmmss / 100 % 100 * 60 + hhmmss % 100 + seconds;
    s %= 86400;
    char body[160];
    const double minutes = (lat - 60.0) * 60.0;
    std::snprintf(body, sizeof body, "GPGGA,%02d%02d%02d.00,60%07.4f,N,01300.0000,E,1,08,0.9,150.0,M,0.0,M,,",
                  s / 3600, s / 60 % 60, s % 60, minutes);
    unsigned sum = 0;
    for (const char* c = body; *c; ++c) sum ^= static_cast<unsigned char>(*c);
    char line[200];
    std::snprintf(line, sizeof line, "$%s*%02X\r\n", body, sum);
    return line;
}

std::string ggaLog(int hhmmss, int fixes) {
    std::string out;
    for (int i = 0; i < fixes; ++i) out += ggaLine(hhmmss, i, 60.0 + i * 20.0 / 111'000.0);
    return out;
}

TEST(LogImport, theVideoStartsWhereItsClockSaysInTheLogsClock) {
    const struct {
        const char* name;
        const char* creationTime;  // of the video; "" none
        std::string logName, log;
        int64_t offsetMs;
        int32_t firstVideoTimeMs;  // of record 0
        const char* said;          // in the lines shown at the end
    } cases[] = {
        {"creation time 10 s after the first fix", "2021-06-01T10:00:10Z", "run.gpx",
         gpxOf(northwardFixes(40)), 0, -10000, "by its creation time, 2021-06-01 10:00:10 UTC"},
        {"and an offset of 2.5 s", "2021-06-01T10:00:10Z", "run.gpx", gpxOf(northwardFixes(40)), 2500, -7500,
         "by its creation time"},
        {"no creation time: the first fix", "", "run.gpx", gpxOf(northwardFixes(40)), 0, 0,
         "at the log's first fix"},
        {"times of day on the video's day", "2021-06-01T10:00:05Z", "run.nmea", ggaLog(100000, 40), 0, -5000,
         "taken on 2021-06-01, the day of the video"},
        {"times of day before midnight, the video after it", "2021-06-02T00:00:05Z", "run.nmea",
         ggaLog(235950, 40), 0, -15000, "taken on 2021-06-01, the day of the video"},
        {"times of day without a video time", "", "run.nmea", ggaLog(235950, 40), -300, -300,
         "the video is taken to start at the log's first fix"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogImportFolder folder;
        LogImportRequest request;
        request.eventFolder = folder.event();
        request.video = folder.video("clip.mp4", c.creationTime, 60.0);
        folder.write(c.logName, c.log);
        request.log = folder.path(c.logName);
        request.choices.offsetMs = c.offsetMs;
        NoProgress progress;
        const LogImportResult r = importVideoWithLog(request, progress);
        ASSERT_TRUE(r.ok) << r.message;
        const std::vector<MeasuredDataRecord> data = records(r.dataFile);
        EXPECT_EQ(data.front().videoTimeMs, c.firstVideoTimeMs);
        // 20 m/s: record 200 (200 m) passes 10 s after record 0.
        EXPECT_NEAR(data[200].videoTimeMs - data.front().videoTimeMs, 10000, 50);
        std::string lines;
        for (const std::string& line : resultLines(r)) lines += line + "\n";
        EXPECT_NE(lines.find(c.said), std::string::npos) << lines;
    }
}

// An action camera keeps local time in its file's creation time: its GPS's own
// UTC places a separate log on the video, to the sample.
TEST(LogImport, aCamerasGpsClockPlacesALogOnItsVideo) {
    RALVIO_SHARED_TRACK(path, "camera-with-gps.mp4");
    LogImportFolder folder;
    folder.copy(path, "cam.mp4");
    const VideoFacts facts = videoFacts(folder.path("cam.mp4"));
    ASSERT_NE(facts.gpsUtcAtStartMs, kNoTime);
    ASSERT_NE(facts.creationUtcMs, kNoTime);
    ASSERT_GT(std::llabs(facts.creationUtcMs - facts.gpsUtcAtStartMs), 3'600'000)
        << "the clock this is about";

    // The camera's own fixes as a GPX of UTC times, as a separate logger would have them.
    Track own;
    ASSERT_TRUE(readCameraTrack(folder.path("cam.mp4"), own).ok);
    std::string gpx =
        "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" "
        "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>\n";
    for (const TrackPoint& p : own.points) {
        const int64_t utc = facts.gpsUtcAtStartMs + p.timeMs;
        const std::time_t secs = static_cast<std::time_t>(utc / 1000);
        std::tm tm{};
        gmtime_r(&secs, &tm);
        char line[256];
        std::snprintf(
            line, sizeof line,
            "<trkpt lat=\"%.8f\" lon=\"%.8f\"><ele>%.3f</ele><time>%04d-%02d-%02dT%02d:%02d:%02d.%03dZ</time>"
            "</trkpt>\n",
            p.latitude, p.longitude, p.altitude, tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
            tm.tm_min, tm.tm_sec, static_cast<int>(utc % 1000));
        gpx += line;
    }
    folder.write("own.gpx", gpx + "</trkseg></trk></gpx>\n");

    NoProgress progress;
    LogImportRequest fromLog;
    fromLog.eventFolder = folder.event();
    fromLog.video = folder.path("cam.mp4");
    fromLog.log = folder.path("own.gpx");
    const LogImportResult r = importVideoWithLog(fromLog, progress);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.videoStart.source, VideoStartSource::CameraGps);
    const std::vector<MeasuredDataRecord> viaLog = records(r.dataFile);

    LogImportRequest fromVideo = fromLog;
    fromVideo.log.reset();
    fromVideo.choices.replaceData = true;
    const LogImportResult own2 = importVideoWithLog(fromVideo, progress);
    ASSERT_TRUE(own2.ok) << own2.message;
    const std::vector<MeasuredDataRecord> viaVideo = records(own2.dataFile);
    ASSERT_EQ(viaLog.size(), viaVideo.size());
    for (std::size_t k = 0; k < viaLog.size(); ++k)
        EXPECT_NEAR(viaLog[k].videoTimeMs, viaVideo[k].videoTimeMs, 2) << k;
}

// A tunnel: the trace runs straight between the fixes on either side, and the
// stage is as long as the log; a jump is not bridged but filtered.
TEST(LogImport, aGapInTheLogIsBridgedStraightAndAJumpIsFiltered) {
    std::vector<Fix> fixes = northwardFixes(30);  // 580 m north
    for (int i = 0; i < 30; ++i) {                // a 1.2 km gap of 60 s, then east
        const Fix& end = fixes.back();
        fixes.push_back({end.lat + (i == 0 ? 1200.0 / 111'000.0 : 0.0),
                         end.lon + (i == 0 ? 0.0 : 20.0 / (111'000.0 * std::cos(60.0 * M_PI / 180.0))),
                         isoTime(29 + (i == 0 ? 60 : 60 + i)), "200"});
    }
    std::vector<Fix> jumped = fixes;
    jumped[10].lon += 500.0 / 55'500.0;  // 500 m east for one second
    for (const bool jump : {false, true}) {
        SCOPED_TRACE(jump ? "with a jump" : "a gap");
        LogImportFolder folder;
        folder.write("tunnel.gpx", gpxOf(jump ? jumped : fixes));
        LogImportRequest request;
        request.eventFolder = folder.event();
        request.video = folder.video("clip.mp4", "", 60.0);
        request.log = folder.path("tunnel.gpx");
        NoProgress progress;
        const LogImportResult r = importVideoWithLog(request, progress);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.summary.jumpsFiltered, jump ? 1 : 0);
        const std::vector<MeasuredDataRecord> data = records(r.dataFile);
        // Along the gap (metres 680 to 1680 of the stage) the trace keeps to the meridian of its ends.
        const double lon = fixes[29].lon;
        for (std::size_t k = 680; k <= 1680; k += 50) {
            const double east = (data[k].longitude - lon) * 55'600.0;
            EXPECT_LT(std::fabs(east), 3.0) << k;
        }
        Track plain;
        for (const Fix& f : fixes) {
            TrackPoint p;
            p.latitude = f.lat;
            p.longitude = f.lon;
            plain.points.push_back(p);
        }
        const double length = (static_cast<double>(data.size()) - 1) * r.stage.dx;
        EXPECT_NEAR(length, geodesicLength(plain), 1.0);
        std::string lines;
        for (const std::string& line : resultLines(r)) lines += line + "\n";
        EXPECT_NE(lines.find("1 gap in the log (1204 m"), std::string::npos) << lines;
        EXPECT_EQ(lines.find("GPS jump filtered") != std::string::npos, jump) << lines;
    }
}

// The data file of an earlier import of the same video: refused unless the
// caller says it may go; and when Stages.def then fails to take the stage,
// the old data comes back and no new file stays.
TEST(LogImport, anEarlierImportsDataIsReplacedOnlyWhenAskedAndNeverLost) {
    LogImportFolder folder;
    folder.write("run.gpx", gpxOf(northwardFixes(20)));
    LogImportRequest request;
    request.eventFolder = folder.event();
    request.video = folder.video("clip.mp4", "", 60.0);
    request.log = folder.path("run.gpx");
    NoProgress progress;
    ASSERT_TRUE(importVideoWithLog(request, progress).ok);
    const std::string firstData = folder.read("clip.twV");
    const std::string stagesDef = folder.read("Stages.def");

    LogImportResult again = importVideoWithLog(request, progress);
    EXPECT_FALSE(again.ok);
    EXPECT_TRUE(again.dataInTheWay);
    EXPECT_NE(again.message.find("clip.twV"), std::string::npos) << again.message;
    EXPECT_EQ(folder.read("clip.twV"), firstData);
    EXPECT_EQ(folder.read("Stages.def"), stagesDef);

    request.choices.replaceData = true;
    request.choices.dx = 2.0;
    again = importVideoWithLog(request, progress);
    ASSERT_TRUE(again.ok) << again.message;
    EXPECT_TRUE(again.replacedData);
    EXPECT_EQ(again.index, 2);
    EXPECT_EQ(folder.read("clip.twV").size(), static_cast<std::size_t>(191 * 216));
    EXPECT_EQ(folder.files(), (std::set<std::string>{"Stages.def", "clip.mp4", "clip.twV", "run.gpx"}));
}

TEST(LogImport, aStagesDefThatFailsAfterTheDataWasWrittenLeavesTheDataAsItWas) {
    // A Stages.def too big for the file size limit: its back-up cannot be
    // written, while the small data file (dx 20) can.
    std::string big = oneStageDef();
    for (int i = 0; i < 150; ++i)
        big += oneStageDef().substr(std::string("4\r\n14\r\nLog Rally\r\n\r\n").size());
    ASSERT_GT(big.size(), 12'000u);
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "replacing an earlier import's data" : "new data");
        LogImportFolder folder;
        folder.write("run.gpx", gpxOf(northwardFixes(20)));
        LogImportRequest request;
        request.eventFolder = folder.event();
        request.video = folder.video("clip.mp4", "", 60.0);
        request.log = folder.path("run.gpx");
        request.choices.dx = 20.0;
        request.choices.replaceData = true;
        if (earlier) folder.write("clip.twV", std::string(216 * 3, 'x'));
        folder.write("Stages.def", big);
        const std::set<std::string> files = folder.files();
        const std::string data = folder.read("clip.twV");
        const bool failed = inChildWithFileSizeLimit(8000, [&] {
            NoProgress progress;
            const LogImportResult r = importVideoWithLog(request, progress);
            return !r.ok && r.message.find("Not saved") != std::string::npos;
        });
        EXPECT_TRUE(failed);
        EXPECT_EQ(folder.read("Stages.def"), big);
        EXPECT_EQ(folder.files(), files);
        EXPECT_EQ(folder.read("clip.twV"), data);
    }
}

// A telemetry CSV with a speed in every row may give the stage its own speeds;
// a GPX's speeds are a receiver's and are not offered.
TEST(LogImport, aCsvsOwnSpeedIsOfferedAndTakenWhenChosen) {
    std::string csv = "time,lat,lon,speed (km/h)\n", gap = csv, gpx;
    for (int i = 0; i < 40; ++i) {
        const std::string row =
            std::to_string(i) + "," + std::to_string(60.0 + i * 20.0 / 111'400.0) + ",13.0,";
        csv += row + "72\n";
        gap += row + (i == 17 ? "\n" : "72\n");
    }
    std::vector<Fix> fixes = northwardFixes(40);
    gpx = gpxOf(fixes);
    gpx.replace(gpx.find("</trkpt>"), 8, "<speed>20</speed></trkpt>");
    const struct {
        const char* name;
        const std::string& log;
        bool offered;
    } cases[] = {{"run.csv", csv, true}, {"gap.csv", gap, false}, {"run.gpx", gpx, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogImportFolder folder;
        folder.write(c.name, c.log);
        LogImport import(folder.event());
        ASSERT_TRUE(import.openVideo(folder.video("clip.mp4", "", 60.0)).ok);
        ASSERT_TRUE(import.readTrack(folder.path(c.name)).ok);
        EXPECT_EQ(import.offersLoggedSpeed(), c.offered);
        if (!c.offered) continue;
        LogStageChoices choices;
        choices.useLoggedSpeed = true;
        NoProgress progress;
        const LogImportResult r = import.write(choices, progress);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_TRUE(r.summary.loggedSpeed);
        for (const MeasuredDataRecord& record : records(r.dataFile)) EXPECT_NEAR(record.speed, 20.0, 0.01);
        EXPECT_NE(resultLines(r).front().find("(logged speed)"), std::string::npos) << resultLines(r).front();
    }
}

// Cancel in the progress dialog: no stage, no data file, nothing else.
TEST(LogImport, aCancelledImportLeavesNothing) {
    struct CancelHalfWay : ImportProgress {
        int64_t total = 0;
        void start(const std::string&, int64_t parts) override { total = parts; }
        bool advance(int64_t done) override { return done < total / 2; }
        void finish() override {}
    };
    LogImportFolder folder;
    folder.write("run.gpx", gpxOf(northwardFixes(400)));
    LogImportRequest request;
    request.eventFolder = folder.event();
    request.video = folder.video("clip.mp4", "", 60.0);
    request.log = folder.path("run.gpx");
    const std::string stagesDef = folder.read("Stages.def");
    const std::set<std::string> files = folder.files();
    CancelHalfWay progress;
    const LogImportResult r = importVideoWithLog(request, progress);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(folder.read("Stages.def"), stagesDef);
    EXPECT_EQ(folder.files(), files);
}

TEST(LogImportAnswers, areReadLenientlyAndRefusedWhenTheyMakeNoSense) {
    const struct {
        const char* text;
        std::optional<double> dx;
        std::optional<int64_t> offset;
    } cases[] = {
        {"1", 1.0, 1},
        {" 0.5 ", 0.5, std::nullopt},
        {"0,5", 0.5, std::nullopt},
        {"2 m", 2.0, std::nullopt},
        {"-1500", std::nullopt, -1500},
        {"+200 ms", std::nullopt, 200},
        {"1 500", 1500.0, 1500},
        {"\xE2\x88\x92"
         "2000",
         std::nullopt, -2000},  // a typographic minus
        {"", std::nullopt, 0},
        {"0", std::nullopt, 0},
        {"abc", std::nullopt, std::nullopt},
        {"1.5", 1.5, std::nullopt},  // seconds or a mistake: not a whole number of ms
        {"nan", std::nullopt, std::nullopt},
        {"1e400", std::nullopt, std::nullopt},
        {"99999999999", 99999999999.0, std::nullopt},  // beyond 24 days
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readDxAnswer(c.text), c.dx);
        EXPECT_EQ(readOffsetAnswer(c.text), c.offset);
    }
    EXPECT_EQ(stageNameOfVideo("/media/cam/GOPR0042.MP4"), "GOPR0042");
    EXPECT_EQ(stageNameOfVideo("C:\\Rally\\SS 4 Kalt.mov"), "SS 4 Kalt");
}

TEST(LogImportAnswers, aColumnMapNamesRolesAndTheirColumns) {
    ColumnMapAnswer a = readColumnMap(" lat = GPS Latitude ; longitude=GPS Longitude, Time=t (s),speed=v");
    ASSERT_TRUE(a.map) << a.message;
    EXPECT_EQ((*a.map)[CsvRole::Latitude], "GPS Latitude");
    EXPECT_EQ((*a.map)[CsvRole::Longitude], "GPS Longitude");
    EXPECT_EQ((*a.map)[CsvRole::Time], "t (s)");
    EXPECT_EQ((*a.map)[CsvRole::Speed], "v");
    EXPECT_EQ((*a.map)[CsvRole::Altitude], "");
    EXPECT_TRUE(readColumnMap("").map);
    for (const char* bad : {"latitude", "height=", "=Lat", "colour=red"}) {
        a = readColumnMap(bad);
        EXPECT_FALSE(a.map) << bad;
        EXPECT_NE(a.message.find("Not imported"), std::string::npos) << a.message;
    }
}

}  // namespace
}  // namespace ralvio::test
