/*
 * Turns synthetic roads into GPS logs, runs them through the stage builder, and compares the
 * records, stage values, summary and messages with what the road or the log says. Tests take one
 * of two routes: built() calls buildStage and collects the records in memory, while writeStageData
 * makes a real file in a TempFolder, which is then read back or looked for in the folder listing.
 * ScriptedProgress sits beside the second route to note the progress reports and to cancel
 * partway. Each test makes its own track, options and folder and shares only constants and
 * helpers, so the order of the tests does not matter. Failed and cancelled builds must give a
 * message and leave an earlier data file as it was.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <cerrno>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "SyntheticTracks.h"
#include "catalogue/StageRecord.h"
#include "common/Numbers.h"
#include "data/MeasuredDataFile.h"
#include "data/TimeTable.h"
#include "data/TripRules.h"
#include "import/track/GpsText.h"
#include "import/track/StageBuilder.h"
#include "import/track/TenthsProgress.h"
#include "platform/AtomicFile.h"
#include "playback/Readouts.h"
#include "support/TestSupport.h"

using namespace ralvio;
using ralvio::Import::buildStage;
using ralvio::Import::ImportProgress;
using ralvio::Import::RecordSink;
using ralvio::Import::StageBuildResult;
using ralvio::Import::StageOptions;
using ralvio::Import::summaryText;
using ralvio::Import::TenthsProgress;
using ralvio::Import::Track;
using ralvio::Import::writeStageData;
using ralvio::test::insertStand;
using ralvio::test::Sampling;
using ralvio::test::SyntheticRoad;
using ralvio::test::TempFolder;

namespace {

// Milliseconds since the Unix epoch. Tests subtract it again to move a log to another zero, so a
// log from stageLog must begin exactly here.
constexpr int64_t kLogStart = 1'700'000'000'000;

// A 3 km stage logged at 10 Hz by a receiver with a little noise.
Track stageLog(double length = 3000, uint32_t seed = 31) {
    // One seed shapes both the road and the receiver's noise, so the same arguments give the same
    // log. The height climbs 4 cm a metre: 300 m at the start, 340 m after 1000 m, which lets a
    // test work out the altitude of a record from its distance.
    Sampling s;
    s.jitter = 0.05;
    s.drift = 1.0;
    s.speed = 20.0;
    s.startMs = kLogStart;
    s.seed = seed;
    s.heightAt = [](double d) { return 300.0 + 0.04 * d; };
    return sampleTrack(SyntheticRoad::winding(length, seed), s);
}

StageOptions optionsFor(const std::string& video = "SS7.mp4") {
    StageOptions o;
    o.videoFile = video;
    o.stageName = "SS7";
    return o;
}

// Uses EXPECT and not ASSERT, since ASSERT returns without a value and so only compiles in
// functions returning void. Callers therefore get a vector even after a failed check.
std::vector<MeasuredDataRecord> readAll(const std::string& path) {
    MeasuredDataFile f;
    EXPECT_TRUE(f.open(path));
    std::vector<MeasuredDataRecord> records(static_cast<std::size_t>(f.count()));
    if (!records.empty()) {
        EXPECT_TRUE(f.readRange(0, f.count(), records.data()));
    }
    return records;
}

// Hidden and system files are listed too, so that a leftover temporary file with a leading dot
// shows up. Sorting makes the comparison independent of the order on disk.
QStringList filesIn(const TempFolder& dir) {
    QStringList names =
        QDir(QString::fromStdString(dir.path())).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

bool allZero(const uint8_t* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (bytes[i] != 0) return false;
    return true;
}

// Keeps what it is given, in memory.
struct MemorySink : RecordSink {
    std::vector<MeasuredDataRecord> records;
    // Batches are appended in the order they come, copied out of the span because its memory
    // belongs to the caller. It reports success each time, so a failed build with this sink has
    // its cause in the builder or its input, not in the writing.
    IoResult write(std::span<const MeasuredDataRecord> more) override {
        records.insert(records.end(), more.begin(), more.end());
        return IoResult::success();
    }
};

// Keeps every report; cancels once `cancelAt` of the step is done.
struct ScriptedProgress : ImportProgress {
    // A share of the step's total, not a count. The default of 2.0 would need twice the total, so
    // a progress left alone does not cancel.
    double cancelAt = 2.0;
    std::vector<std::string> labels;
    std::vector<int64_t> totals, done;
    int finished = 0;
    void start(const std::string& label, int64_t total) override {
        labels.push_back(label);
        totals.push_back(total);
    }
    bool advance(int64_t parts) override {
        done.push_back(parts);
        // False asks the builder to stop. With a total of 200 and cancelAt 0.2, 39 parts go on and
        // 40 cancel; with cancelAt 0.0 even the first report of 0 parts cancels. start() must have
        // come first, since back() of an empty vector is undefined.
        return static_cast<double>(parts) < cancelAt * static_cast<double>(totals.back());
    }
    void finish() override { ++finished; }
};

StageBuildResult built(const Track& track, const StageOptions& options,
                       std::vector<MeasuredDataRecord>& out) {
    MemorySink sink;
    StageBuildResult r = buildStage(track, options, sink);
    // Handed over after failures too, so that a test can check that a refused log wrote no
    // records. Whatever the caller's vector held before is replaced.
    out = std::move(sink.records);
    return r;
}

}  // namespace

// Runs the file route once with default options and checks everything it leaves: the file's size,
// the stage's values, the summary, and a sample of the records.
TEST(StageBuilder, writesARecordEveryDxWithTheStagesValues) {
    TempFolder dir;
    const Track track = stageLog();
    StageOptions options = optionsFor(dir.file("SS7.mp4"));
    const StageBuildResult r = writeStageData(track, options, dir.file("SS7.twV"));
    ASSERT_TRUE(r.ok) << r.message;
    const std::vector<MeasuredDataRecord> records = readAll(dir.file("SS7.twV"));
    // An ASSERT, because the checks below index and subtract from the size, and size() - 1 would
    // wrap round to a huge number for an empty file.
    ASSERT_EQ(records.size(), static_cast<std::size_t>(r.summary.records));
    // A record takes 216 bytes and the file holds nothing else, neither header nor trailer.
    EXPECT_EQ(dir.read("SS7.twV").size(), records.size() * 216);
    EXPECT_EQ(filesIn(dir), QStringList{"SS7.twV"});

    const StageRecord& stage = r.stage;
    EXPECT_EQ(stage.videoFile, dir.file("SS7.mp4"));
    EXPECT_EQ(stage.stageName, "SS7");
    EXPECT_EQ(stage.tripAtSOM, 0);
    EXPECT_EQ(stage.tripAtStartOfStage, 0);
    // Records stand at both ends of the stage, so there is one gap fewer than records: 3001
    // records with a dx of 1 m reach from 0 to 3000 m.
    EXPECT_EQ(stage.tripAtFF, Round((records.size() - 1) * 1.0));
    EXPECT_EQ(stage.unitFactor, 1.0);
    EXPECT_EQ(stage.dx, 1.0);
    EXPECT_EQ(stage.mapOffsetX, 0.0);
    EXPECT_EQ(stage.mapOffsetY, 0.0);
    EXPECT_EQ(stage.mapScaleX, 0.0);
    EXPECT_EQ(stage.mapScaleY, 0.0);
    EXPECT_EQ(stage.mapRotation, 0.0);
    EXPECT_EQ(stage.stageFlags, "1000000000");
    EXPECT_EQ(stage.hideLowerPercent, 0);

    EXPECT_NEAR(r.summary.trackLength, ralvio::test::geodesicLength(track), 1e-6);
    EXPECT_EQ(r.summary.length, static_cast<double>(records.size() - 1));
    EXPECT_EQ(r.summary.pointsUsed, static_cast<int64_t>(track.points.size()));
    EXPECT_TRUE(r.summary.hasAltitude);

    // Samples every 101st record. With a dx of 1 m the index k is also the distance in metres,
    // which the altitude check relies on: record 1010 is expected near 340.4 m.
    for (std::size_t k = 0; k < records.size(); k += 101) {
        const MeasuredDataRecord& rec = records[k];
        EXPECT_EQ(rec.gpsText(), Import::gpsText(rec.longitude, rec.latitude, rec.altitude)) << k;
        EXPECT_NEAR(rec.altitude, 300.0 + 0.04 * k, 1.0) << k;
        EXPECT_NEAR(rec.latitude, 61.5, 0.05) << k;
        EXPECT_GE(rec.speed, 0.0) << k;
        EXPECT_LE(rec.speed, Import::kTopCar.topSpeed) << k;
        EXPECT_TRUE(rec.throttleState >= -1 && rec.throttleState <= 1) << k;
        EXPECT_EQ(rec.dataTimeMs, rec.videoTimeMs) << "Reset sync goes back to the import's own tie";
        // The bitwise or is 0 only when all six values are 0, so one check covers them.
        EXPECT_EQ(rec.mapX | rec.mapY | rec.altPlotX | rec.altPlotY | rec.speedPlotX | rec.speedPlotY, 0);
        EXPECT_TRUE(allZero(rec.copied0, 16) && allZero(rec.copied24, 20) && allZero(rec.copied56, 8) &&
                    allZero(rec.copied68, 12) && allZero(rec.copied88, 28) && allZero(rec.unassigned80, 8));
    }
    // The winding road must show braking and bends to both sides. A curvature that lost its sign,
    // or a throttle state stuck at one value, would pass the range checks above but not these
    // counts.
    EXPECT_GT(std::count_if(records.begin(), records.end(), [](auto& x) { return x.throttleState == -1; }),
              0);
    EXPECT_GT(std::count_if(records.begin(), records.end(), [](auto& x) { return x.curvature > 0.01; }), 0);
    EXPECT_GT(std::count_if(records.begin(), records.end(), [](auto& x) { return x.curvature < -0.01; }), 0);
}

// Ties the summary's estimate to the time table that is built from the finished file. The two are
// compared for exact equality, so rounding in one that the other does not share fails here.
TEST(StageBuilder, estimatedTimeIsWhatTotalTimeShowsAtTheFlyingFinish) {
    struct Case {
        std::optional<double> start, finish;
        double dx;
    };
    // Start, finish and dx vary together: neither end given, both given, only a start, only a
    // finish. A dx other than 1 m catches code that takes a record's index for its distance, since
    // with 2.5 m record 100 lies at 250 m.
    const Case cases[] = {{{}, {}, 1.0}, {500.0, 2500.0, 1.0}, {250.0, {}, 2.5}, {{}, 1200.4, 0.5}};
    const Track track = stageLog();
    for (const Case& c : cases) {
        TempFolder dir;
        StageOptions options = optionsFor();
        options.stageStart = c.start;
        options.flyingFinish = c.finish;
        options.dx = c.dx;
        const StageBuildResult r = writeStageData(track, options, dir.file("SS7.twV"));
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.stage.tripAtStartOfStage, Round(c.start.value_or(0.0)));
        // Without a finish the flying finish falls on the last record. With a dx of 2.5 m, 1201
        // records would put it at 1200 records' gaps times 2.5, that is 3000 m.
        EXPECT_EQ(r.stage.tripAtFF, Round(c.finish.value_or((r.summary.records - 1) * c.dx)));
        EXPECT_EQ(r.stage.dx, c.dx);
        MeasuredDataFile file;
        ASSERT_TRUE(file.open(dir.file("SS7.twV")));
        TimeTable table;
        ASSERT_TRUE(table.build(file, r.stage, dir.file("tider.twr"), {}));
        EXPECT_EQ(table.entry(StageEndIndex(r.stage, table.count())), r.summary.estimatedTimeMs);
        EXPECT_GT(r.summary.estimatedTimeMs, 0);
        // The stage start is a standing start.
        MeasuredDataRecord atStart;
        ASSERT_TRUE(file.read(StageStartIndex(r.stage, table.count()), atStart));
        EXPECT_LT(atStart.speed, 3.0);
    }
}

// A record's video time is the log's time minus the video's start plus the user's offset. A log
// starting 5000 ms after the video, with an offset of 1200, gives 6200 for the first record.
// Negative times are valid and mean that the log began before the video.
TEST(StageBuilder, videoTimesComeFromTheLogsTimesAgainstTheVideosStart) {
    // Utc keeps the absolute times of the log. OwnStart counts from the start of the camera's
    // video, so a creation time has no effect. TimeOfDay counts from midnight without a date, so
    // the video's start can only be matched by its time of day.
    enum class Clock { Utc, OwnStart, TimeOfDay };
    constexpr int64_t kMidnight = 1'699'920'000'000;  // 2023-11-14 00:00 UTC
    constexpr int64_t kDay = 86'400'000;
    constexpr int64_t kLogBegins = (23 * 60 + 58) * 60'000;  // a log of times of day from 23:58:00
    struct Case {
        const char* what;
        Clock clock;
        std::optional<int64_t> videoStart;
        int64_t offset;
        int32_t firstVideoTime;
    };
    // For times of day the day is chosen that brings log and video closest. A log from 23:58 and a
    // video from 00:01 lie 3 minutes apart across midnight, hence -180 000 and not almost a day; a
    // creation time nine days later at the same time of day gives 0.
    const Case cases[] = {
        {"video started 5 s before the log", Clock::Utc, kLogStart - 5000, 0, 5000},
        {"and the user's offset on top", Clock::Utc, kLogStart - 5000, 1200, 6200},
        {"video started after the log", Clock::Utc, kLogStart + 2000, 0, -2000},
        {"no creation time: the video starts with the log", Clock::Utc, {}, 0, 0},
        {"no creation time, with an offset", Clock::Utc, {}, -300, -300},
        {"a camera's own GPS: the times are the video's", Clock::OwnStart, {}, 0, 500},
        {"a camera's own GPS ignores a creation time", Clock::OwnStart, kLogStart, 0, 500},
        {"a camera's own GPS with the user's offset", Clock::OwnStart, {}, 40, 540},
        {"times of day, the video begun a minute before", Clock::TimeOfDay, kMidnight + kLogBegins - 60'000,
         0, 60'000},
        {"times of day, the video begun after midnight", Clock::TimeOfDay, kMidnight + kDay + 60'000, 0,
         -180'000},
        {"times of day, a creation time days later", Clock::TimeOfDay, kMidnight + 9 * kDay + kLogBegins, 0,
         0},
        {"times of day with the user's offset", Clock::TimeOfDay, kMidnight + kLogBegins, 250, 250},
        {"times of day without a creation time", Clock::TimeOfDay, {}, 0, 0},
        {"times of day, the nearest day: the video 11 h 2 min after the log, not 12 h 58 min before",
         Clock::TimeOfDay, kMidnight + 11 * 3'600'000, 0, -(11 * 3'600'000 + 2 * 60'000)},
    };
    for (const Case& c : cases) {
        Track track = stageLog(1000);
        if (c.clock != Clock::Utc) {
            // A log with times of day has both settings: not absolute, and timesOfDay. With only
            // the first the times count from the video's own start.
            track.timesAbsolute = false;
            track.timesOfDay = c.clock == Clock::TimeOfDay;
            // The first sample 0.5 s into the camera's video, or the log's first fix at 23:58:00.
            const int64_t first = c.clock == Clock::OwnStart ? 500 : kLogBegins;
            // Moves the whole log and keeps the gaps between fixes: one 100 ms after kLogStart
            // lands at 600 ms for the camera. At 20 m/s the 1000 m take about 50 s, so the log
            // from 23:58:00 ends before midnight and its times do not wrap.
            for (auto& p : track.points) p.timeMs = p.timeMs - kLogStart + first;
        }
        StageOptions options = optionsFor();
        options.videoStartUtcMs = c.videoStart;
        options.offsetMs = c.offset;
        std::vector<MeasuredDataRecord> records;
        const StageBuildResult r = built(track, options, records);
        ASSERT_TRUE(r.ok) << c.what << ": " << r.message;
        EXPECT_EQ(records.front().videoTimeMs, c.firstVideoTime) << c.what;
        EXPECT_EQ(r.summary.firstVideoTimeMs, c.firstVideoTime) << c.what;
        EXPECT_EQ(r.summary.lastVideoTimeMs, records.back().videoTimeMs) << c.what;
        // 20 m/s: 50 ms a metre.
        EXPECT_NEAR(records[600].videoTimeMs - records[100].videoTimeMs, 500 * 50, 250) << c.what;
        for (const auto& rec : records) ASSERT_EQ(rec.dataTimeMs, rec.videoTimeMs) << c.what;
    }
}

TEST(StageBuilder, timesTooFarFromTheVideoAreAnError) {
    StageOptions options = optionsFor();
    // The LL makes the product 64 bits wide: 30 days are 2 592 000 000 ms, more than a 32-bit int
    // holds.
    options.videoStartUtcMs = kLogStart - 30LL * 86'400'000;  // a camera clock a month off
    std::vector<MeasuredDataRecord> records;
    const StageBuildResult r = built(stageLog(500), options, records);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message,
              "\"synthetic.gpx\": the log's times lie 30.0 days from the video's start; is the video's "
              "creation time right?");
    // The refusal has to come before the first batch reaches the sink.
    EXPECT_TRUE(records.empty());
}

TEST(StageBuilder, logWithoutTimesPlaysAtTheTopCarsPaceWhenAllowed) {
    Track track = stageLog(2000);
    for (auto& p : track.points) p.timeMs = Import::kNoTime;
    std::vector<MeasuredDataRecord> records;
    StageOptions options = optionsFor();
    EXPECT_EQ(built(track, options, records).message,
              "\"synthetic.gpx\" line 2: no time, but the video is tied to the log's times");

    options.needTimes = false;
    options.offsetMs = 100;
    const StageBuildResult r = built(track, options, records);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(records.front().videoTimeMs, 100);
    // Without times in the log, the video time runs on the model's own estimate. No start or
    // finish is set, so the estimate covers the whole track, and the last record lies at the
    // offset of 100 ms plus that estimate, give or take the rounding to a millisecond.
    EXPECT_NEAR(records.back().videoTimeMs, 100 + r.summary.estimatedTimeMs, 1.0);
    for (std::size_t k = 1; k < records.size(); ++k)
        ASSERT_GE(records[k].videoTimeMs, records[k - 1].videoTimeMs);
}

TEST(StageBuilder, loggedSpeedGivesTheRunsOwnTime) {
    Sampling s;
    s.jitter = 0.05;
    s.loggedSpeed = true;
    // Swings between 5 and 25 m/s, well away from what the model would choose, so that the logged
    // speed can be told from the modelled one. At 1000 m it is about 13.1 m/s, which record 1000
    // must show.
    s.speedAt = [](double d) { return 15.0 + 10.0 * std::sin(d / 300.0); };
    const Track track = sampleTrack(SyntheticRoad::winding(4000, 41), s);
    StageOptions options = optionsFor();
    options.useLoggedSpeed = true;
    std::vector<MeasuredDataRecord> records;
    const StageBuildResult r = built(track, options, records);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_TRUE(r.summary.loggedSpeed);
    const double runMs = static_cast<double>(track.points.back().timeMs - track.points.front().timeMs);
    // The run's time comes from the first and last fix alone, independent of the logged speeds, so
    // agreement within 1 percent shows that the speeds were summed up over the right distances.
    EXPECT_NEAR(r.summary.estimatedTimeMs, runMs, 0.01 * runMs);
    EXPECT_NEAR(records[1000].speed, s.speedAt(1000), 0.3);

    // The model's own estimate of the same road is a top car's: faster.
    options.useLoggedSpeed = false;
    const StageBuildResult model = built(track, options, records);
    ASSERT_TRUE(model.ok);
    EXPECT_LT(model.summary.estimatedTimeMs, r.summary.estimatedTimeMs);
}

TEST(StageBuilder, loggedSpeedKeepsTheRunsTimeThroughStandsAndSlowStretches) {
    // A top car's run logged with its speed: waits with a wandering receiver, a
    // crawl, hairpins taken at a walk. The time table passes over what stood
    // and takes the rest as long as the run did.
    struct Case {
        // Each case adds one kind of trouble to the same drive. Stands are waits whose time must
        // drop out of the estimate; a crawl and a gap in the log are part of the drive, and their
        // time must stay in.
        const char* what;
        double rateHz, jitter;
        std::vector<ralvio::test::Stand> stands;  // atFix: a share of the fixes in thousandths
        bool crawl;                               // 150 m at 1.5 m/s in the middle
        bool gap = false;  // the logger lost its fix for a minute, and its last fix says 0 m/s
    };
    using ralvio::test::Stand;
    const Case cases[] = {
        // clang-format off
        {"10 Hz, a minute at the start line", 10, 0.05,
         {Stand{.atFix = 0, .seconds = 60, .rateHz = 10, .wander = 2}}, false},
        {"1 Hz, a poor receiver at the start line", 1, 0.5,
         {Stand{.atFix = 0, .seconds = 90, .rateHz = 1, .wander = 6}}, false},
        {"10 Hz, a crawl", 10, 0.05, {}, true},
        {"1 Hz, a crawl and a stop on the way", 1, 0.5,
         {Stand{.atFix = 600, .seconds = 45, .rateHz = 1, .wander = 4}}, true},
        {"1 Hz, a gap in the log", 1, 0.5, {}, false, true},
        {"10 Hz, waits at both ends", 10, 0.05,
         {Stand{.atFix = 0, .seconds = 30, .rateHz = 10, .wander = 1},
          Stand{.atFix = 1000, .seconds = 120, .rateHz = 10, .wander = 1}}, false},
        // clang-format on
    };
    const SyntheticRoad road = SyntheticRoad::winding(5000, 43);
    for (const Case& c : cases) {
        Sampling s;
        s.rateHz = c.rateHz;
        s.jitter = c.jitter;
        s.drift = 1.0;
        s.loggedSpeed = true;
        s.speedAt = [&](double d) {
            if (c.crawl && d > 2000 && d < 2150) return 1.5;
            // The speed at which a bend takes 10 m/s² sideways, at most 40 m/s: a radius of 40 m
            // has a curvature of 0.025 and gives 20 m/s. The floor of 1e-4 prevents a division by
            // zero on straights; it gives some 316 m/s there, so the cap decides.
            return std::min(40.0, std::sqrt(10.0 / std::max(1e-4, std::fabs(road.curvatureAt(d)))));
        };
        Track track = sampleTrack(road, s);
        // Made anew with the same seed for each case, so that a case gets the same scatter
        // whatever runs before it.
        std::mt19937 random(7);
        std::normal_distribution<double> noise(1.0, 0.02);
        for (auto& p : track.points) p.speed *= noise(random);  // a speed sensor's scatter
        if (c.gap) {
            // The fix in the middle stays and claims to stand still, and the 60 after it go, a
            // minute at 1 Hz. Its speed is set after the scatter. The first and last fix are
            // untouched, so the run's time below still includes the lost minute.
            const auto gapFrom = track.points.begin() + static_cast<std::ptrdiff_t>(track.points.size() / 2);
            gapFrom->speed = 0.0;
            track.points.erase(gapFrom + 1, gapFrom + 61);
        }
        // Taken before the stands go in, since it is the time the estimate must come to.
        const double driven = static_cast<double>(track.points.back().timeMs - track.points.front().timeMs);
        double waited = 0.0;
        for (Stand stand : c.stands) {
            // Turns thousandths into an index in the track as it is now, including the fixes of
            // stands already inserted. A share of 1000 would point one past the last fix, so it is
            // held to the last. The loop works on a copy because the cases are const.
            stand.atFix = std::min(track.points.size() - 1, stand.atFix * track.points.size() / 1000);
            insertStand(track, stand);
            waited += stand.seconds * 1000.0;
        }
        StageOptions options = optionsFor();
        options.useLoggedSpeed = true;
        std::vector<MeasuredDataRecord> records;
        const StageBuildResult r = built(track, options, records);
        ASSERT_TRUE(r.ok) << c.what << ": " << r.message;
        const double logged = static_cast<double>(track.points.back().timeMs - track.points.front().timeMs);
        // Checks the test's own log: the stands must have lengthened it by just the waiting time,
        // or the comparison below would prove nothing.
        ASSERT_NEAR(logged, driven + waited, 1000.0) << c.what;
        EXPECT_NEAR(r.summary.estimatedTimeMs, driven, 0.05 * driven) << c.what;
        // Must hold both ways: a log with waits reports a standing length, while a crawl at 1.5
        // m/s or a gap alone must not be taken for one.
        EXPECT_EQ(r.summary.standingLength > 0.0, !c.stands.empty()) << c.what;
        // Matched to the log's time, the speeds stay the log's: about as fast as the fastest logged
        // (this drive leaves its stop at full speed, where the step from the wander takes its own).
        double fastest = 0.0;
        for (const auto& p : track.points) fastest = std::max(fastest, p.speed);
        for (const auto& rec : records) ASSERT_LE(rec.speed, 1.2 * fastest) << c.what;
    }
}

// Each case spoils one thing in an otherwise good log and expects the exact message. An old data
// file lies in place beforehand, and it must be the only file afterwards with its content
// unchanged.
TEST(StageBuilder, badInputWritesNothingAndKeepsTheOldFile) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*spoil)(Track&, StageOptions&);
        std::string message;
    };
    const Case cases[] = {
        {"0/0", [](Track& t, StageOptions&) { t.points[7].latitude = t.points[7].longitude = 0; },
         "\"synthetic.gpx\" line 9: position 0/0 (a receiver without a fix writes that)"},
        {"one point", [](Track& t, StageOptions&) { t.points.resize(1); },
         "\"synthetic.gpx\": fewer than two GPS positions (1 found)"},
        {"dx 0", [](Track&, StageOptions& o) { o.dx = 0; }, "dx must be a number of metres above 0"},
        {"stage start beyond the end", [](Track&, StageOptions& o) { o.stageStart = 5000; },
         "The stage start at 5000.0 m lies outside the track (0 to 1000.0 m)"},
        {"negative flying finish", [](Track&, StageOptions& o) { o.flyingFinish = -10; },
         "The flying finish at -10.0 m lies outside the track (0 to 1000.0 m)"},
        {"finish before start",
         [](Track&, StageOptions& o) {
             o.stageStart = 600;
             o.flyingFinish = 300;
         },
         "The flying finish at 300.0 m lies before the stage start at 600.0 m"},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        dir.write("SS7.twV", "old data");
        // The half metre shows how the range in the messages is made: with a dx of 1 m the last
        // whole step lies at 1000 m, so the limit is given as 1000.0 and not 1000.5.
        Track track = sampleTrack(SyntheticRoad().straight(1000.5), Sampling{});
        StageOptions options = optionsFor();
        c.spoil(track, options);
        const StageBuildResult r = writeStageData(track, options, dir.file("SS7.twV"));
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_FALSE(r.cancelled) << c.what;
        EXPECT_EQ(r.message, c.message) << c.what;
        EXPECT_EQ(dir.read("SS7.twV"), "old data") << c.what;
        EXPECT_EQ(filesIn(dir), QStringList{"SS7.twV"}) << c.what;
    }
}

TEST(StageBuilder, cancelLeavesNoFileBehind) {
    // From the very first report to the very last. At 1.0 only the report of the full total
    // cancels, which shows that the old file is not replaced until that report has been answered.
    for (double cancelAt : {0.0, 0.2, 0.7, 1.0}) {
        TempFolder dir;
        dir.write("SS7.twV", "old data");
        ScriptedProgress progress;
        progress.cancelAt = cancelAt;
        const StageBuildResult r = writeStageData(stageLog(), optionsFor(), dir.file("SS7.twV"), progress);
        EXPECT_FALSE(r.ok) << cancelAt;
        EXPECT_TRUE(r.cancelled) << cancelAt;
        EXPECT_EQ(r.message, "Import cancelled");
        EXPECT_EQ(dir.read("SS7.twV"), "old data") << cancelAt;
        EXPECT_EQ(filesIn(dir), QStringList{"SS7.twV"}) << cancelAt;
        // finish() must come exactly once on this path as well, or a progress display would be
        // left open or closed twice.
        EXPECT_EQ(progress.finished, 1) << "the step ends also when cancelled";
        EXPECT_TRUE(std::is_sorted(progress.done.begin(), progress.done.end()));
    }
}

TEST(StageBuilder, failedWriteLeavesNoFileBehind) {
    TempFolder dir;
    dir.write("SS7.twV", "old data");
    AtomicFile::Calls calls = AtomicFile::defaultCalls();
    // Behaves like a write to a full disk: -1 with the reason in errno. The message must carry
    // both the file's name and the system's text for ENOSPC, so errno has to survive until the
    // message is made.
    calls.write = [](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    AtomicFile::ScopedCalls full(calls);
    const StageBuildResult r = writeStageData(stageLog(), optionsFor(), dir.file("SS7.twV"));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.cancelled);
    EXPECT_NE(r.message.find("SS7.twV"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("No space left on device"), std::string::npos) << r.message;
    EXPECT_EQ(dir.read("SS7.twV"), "old data");
    EXPECT_EQ(filesIn(dir), QStringList{"SS7.twV"});
}

TEST(StageBuilder, progressIsOneStepRisingToItsEnd) {
    TempFolder dir;
    ScriptedProgress progress;
    // A 20 km road gives the builder enough work to report in between, not just at 0 and at the
    // end.
    const StageBuildResult r = writeStageData(stageLog(20000), optionsFor(), dir.file("SS7.twV"), progress);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(progress.labels, std::vector<std::string>{"Making the stage from the GPS log"});
    EXPECT_EQ(progress.totals, std::vector<int64_t>{Import::kProgressParts});
    EXPECT_EQ(progress.finished, 1);
    EXPECT_TRUE(std::is_sorted(progress.done.begin(), progress.done.end()));
    EXPECT_EQ(progress.done.front(), 0);
    EXPECT_EQ(progress.done.back(), Import::kProgressParts);
    // Guards against a bar that stands still and then jumps to the end; the exact number of
    // reports is left open.
    EXPECT_GE(progress.done.size(), 8u);
}

TEST(StageBuilder, commandLineSeesEachTenthOnce) {
    TempFolder dir;
    std::vector<int> tenths;
    TenthsProgress progress([&](int t) { tenths.push_back(t); });
    ASSERT_TRUE(writeStageData(stageLog(20000), optionsFor(), dir.file("SS7.twV"), progress).ok);
    EXPECT_EQ(tenths, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    // Advances that skip tenths still report each; a new step counts again.
    tenths.clear();
    // Of 200 parts, 15 are 7.5 percent and complete no tenth. 75 are 37.5 percent and report 1, 2
    // and 3 in one call, and the second 75 adds nothing.
    progress.start("step", 200);
    EXPECT_TRUE(progress.advance(15));
    EXPECT_TRUE(progress.advance(75));
    EXPECT_TRUE(progress.advance(75));
    EXPECT_EQ(tenths, (std::vector<int>{1, 2, 3}));
    // start() sets the count back, so a single advance to the full total reports all ten tenths
    // again.
    progress.start("next", 10);
    EXPECT_TRUE(progress.advance(10));
    EXPECT_EQ(tenths, (std::vector<int>{1, 2, 3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(StageBuilder, summaryTellsWhatWasMadeAndWhatWasFiltered) {
    Track track = stageLog(2000);
    // At 10 Hz three fixes are 0.3 s. They are moved alike, so only the steps into and out of the
    // group look like jumps, yet all three must be counted and left out.
    for (std::size_t i : {300u, 301u, 302u}) track.points[i].longitude += 0.01;  // 530 m east for 0.3 s
    std::vector<MeasuredDataRecord> records;
    StageBuildResult r = built(track, optionsFor(), records);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.summary.jumpsFiltered, 3);
    EXPECT_EQ(r.summary.pointsUsed, static_cast<int64_t>(track.points.size()) - 3);
    // The text gives the length in metres; with a dx of 1 m that is the number of records less
    // one.
    EXPECT_EQ(summaryText(r.summary), std::to_string(r.summary.records) + " records, " +
                                          std::to_string(r.summary.records - 1) + " m, estimated time " +
                                          formatTableTime(r.summary.estimatedTimeMs) +
                                          ", 3 GPS jumps filtered");

    // Filled in by hand to reach wordings the log above does not: one jump in the singular,
    // several points in the plural, and no heights. 65 000 ms reads as 1:05.
    Import::StageSummary s;
    s.records = 1201;
    s.length = 1200;
    s.estimatedTimeMs = 65'000;
    s.jumpsFiltered = 1;
    s.pointsWithoutPosition = 4;
    s.hasAltitude = false;
    EXPECT_EQ(
        summaryText(s),
        "1201 records, 1200 m, estimated time 1:05, 1 GPS jump filtered, 4 points without a position left "
        "out, no heights in the log (altitude 0)");
    // The second round turns each choice over: a count of 0 drops its part altogether, a single
    // point takes the singular, and the logged speed is named right after the time.
    s.loggedSpeed = true;
    s.jumpsFiltered = 0;
    s.pointsWithoutPosition = 1;
    s.hasAltitude = true;
    EXPECT_EQ(
        summaryText(s),
        "1201 records, 1200 m, estimated time 1:05 (logged speed), 1 point without a position left out");
}

TEST(StageBuilder, logWithoutHeightsWritesAltitudeZeroAndNoHeightInTheText) {
    Sampling s;
    s.heights = false;
    std::vector<MeasuredDataRecord> records;
    const StageBuildResult r = built(sampleTrack(SyntheticRoad().straight(400), s), optionsFor(), records);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_FALSE(r.summary.hasAltitude);
    EXPECT_EQ(records[10].altitude, 0.0);
    // The text must equal the one made without a height, not one that states a height of 0,
    // although the record's altitude field is 0.
    EXPECT_EQ(records[10].gpsText(), Import::gpsText(records[10].longitude, records[10].latitude));
    EXPECT_EQ(records[10].gpsText().find("Alt"), std::string::npos);
}

TEST(StageBuilder, anyTrackGivesRecordsOrAMessage) {
    // Whatever a reader lets through: fixes anywhere, repeated, missing, times in
    // any order, heights and speeds of any value. Records come out sound or a
    // message says why not; nothing is half made.
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Signed zero, values far too small or large, not a number, both infinities, and two values on
    // the edge of the valid range for a latitude and a longitude. The offsets i, i + 3 and i + 5
    // below give one point different odd values in its fields.
    const double odd[] = {0.0, -0.0, 1e-300, 1e300, -1e300, NAN, INFINITY, -INFINITY, 90.0, -180.0};
    int made = 0, refused = 0;
    for (int round = 0; round < 300; ++round) {
        // Half the tracks are plausible (a drive of up to a few km), half spoiled somewhere.
        const bool spoiled = unit(random) < 0.5;
        // True with chance p, but only in a spoiled track. In a plausible one the && stops before
        // drawing a random number.
        const auto now = [&](double p) { return spoiled && unit(random) < p; };
        Track track;
        track.file = "odd.csv";
        track.timesAbsolute = unit(random) < 0.7;
        // Gives 0 to 59 points, so empty tracks and tracks of a single point come up too.
        const int n = static_cast<int>(unit(random) * 60);
        const bool speeds = unit(random) < 0.5, heights = unit(random) < 0.8;
        double lat = -80 + 160 * unit(random), lon = -179 + 358 * unit(random);
        int64_t t = static_cast<int64_t>(unit(random) * 2e12);
        for (int i = 0; i < n; ++i) {
            Import::TrackPoint p;
            const double step = now(0.05) ? 0.5 : 5e-4;  // about 50 m, or a jump
            lat = std::clamp(lat + (unit(random) - 0.5) * step, -89.0, 89.0);
            lon += (unit(random) - 0.5) * step;
            // Carries a drive over the 180th meridian: 180.1 becomes -179.9, and -180.1 becomes
            // 179.9.
            lon -= lon > 180 ? 360 : (lon < -180 ? -360 : 0);
            p.latitude = now(0.02) ? odd[i % 10] : lat;
            p.longitude = now(0.02) ? odd[(i + 3) % 10] : lon;
            // When skipped, the point keeps the time a new TrackPoint has.
            if (!now(0.02)) p.timeMs = t;
            // Values at the far end of the range and right beside the marker for no time, so that
            // sums and differences of times are tried where they could overflow.
            if (now(0.01)) p.timeMs = i % 2 ? std::numeric_limits<int64_t>::max() : Import::kNoTime + 1;
            // Steps run from 0 to 3 s in a plausible track; cut to whole milliseconds, two times
            // may be equal. In a spoiled one they begin at -60 ms, so that a time now and then
            // goes backwards.
            t += static_cast<int64_t>((unit(random) - (spoiled ? 0.02 : 0.0)) * 3000);
            if (heights) p.altitude = now(0.05) ? odd[i % 10] : 100 * unit(random);
            if (speeds && !now(0.02)) p.speed = now(0.05) ? odd[(i + 5) % 10] : 30 * unit(random);
            p.origin = i + 1;
            track.points.push_back(p);
        }
        StageOptions options = optionsFor();
        options.dx = unit(random) < 0.2 ? 0.25 + 5 * unit(random) : 1.0;
        options.needTimes = unit(random) < 0.5;
        options.useLoggedSpeed = speeds && unit(random) < 0.5;
        // Puts the video's start up to 4e8 ms, about 4.6 days, before the end of the log.
        if (unit(random) < 0.2) options.videoStartUtcMs = t - static_cast<int64_t>(unit(random) * 4e8);
        std::vector<MeasuredDataRecord> records;
        const StageBuildResult r = built(track, options, records);
        // A refusal is a valid outcome as long as it says why; only accepted tracks go on to the
        // checks of the records.
        if (!r.ok) {
            EXPECT_FALSE(r.message.empty()) << round;
            ++refused;
            continue;
        }
        ++made;
        ASSERT_EQ(records.size(), static_cast<std::size_t>(r.summary.records)) << round;
        ASSERT_GE(records.size(), 2u) << round;
        for (const MeasuredDataRecord& rec : records) {
            // Not a number fails isfinite here, and the comparisons below would be false for it as
            // well, so an odd value that slipped through cannot pass unnoticed.
            ASSERT_TRUE(std::isfinite(rec.curvature) && std::isfinite(rec.speed) && rec.speed >= 0) << round;
            ASSERT_TRUE(std::fabs(rec.latitude) <= 90 && std::fabs(rec.longitude) <= 180) << round;
            ASSERT_TRUE(std::isfinite(rec.altitude)) << round;
            ASSERT_LE(rec.gpsText().size(), 40u) << round;
            ASSERT_EQ(rec.dataTimeMs, rec.videoTimeMs) << round;
        }
    }
    // The mix holds both kinds, so both paths were taken.
    EXPECT_GT(made, 30);
    // Without these two counts the test could pass while refusing, or accepting, nearly every
    // track.
    EXPECT_GT(refused, 30);
}
