// Where the logger stood still: found from the fixes' times and the logged
// speed, in drives with waits of good and poor receivers, and not where the
// logger only moved slowly or its log has a gap.
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <cmath>
#include <numeric>
#include <vector>

#include "SyntheticTracks.h"
#include "import/track/StandingStill.h"
#include "import/track/TrackChecks.h"

using ralvio::Import::checkTrack;
using ralvio::Import::kNoTime;
using ralvio::Import::kStandingRadius;
using ralvio::Import::StandingRun;
using ralvio::Import::standingRuns;
using ralvio::Import::Track;
using ralvio::Import::TrackCheckOptions;
using ralvio::test::insertStand;
using ralvio::test::Sampling;
using ralvio::test::Stand;
using ralvio::test::SyntheticRoad;

namespace {

// Runs the point checks first, as standingRuns works on the accepted points and the timed flag
// that they return. Every point must be accepted: then an index into the accepted list and one
// into track.points are the same number, and the tests can use a run's first and last on the track
// directly.
std::vector<StandingRun> runsOf(const Track& track) {
    TrackCheckOptions options;
    // Tracks without times come through here too, and the checks refuse those unless told that no
    // times are needed.
    options.needTimes = false;
    const auto checked = checkTrack(track, options);
    EXPECT_TRUE(checked.ok) << checked.message;
    EXPECT_EQ(checked.track.accepted.size(), track.points.size());
    return standingRuns(track, checked.track.accepted, checked.track.timed);
}

Sampling receiver(double rateHz, double jitter, bool speeds = false) {
    Sampling s;
    s.rateHz = rateHz;
    s.jitter = jitter;
    s.drift = 1.0;
    s.speed = 20.0;
    s.loggedSpeed = speeds;
    return s;
}

double metresBetween(const ralvio::Import::TrackPoint& a, const ralvio::Import::TrackPoint& b) {
    double m = 0.0;
    GeographicLib::Geodesic::WGS84().Inverse(a.latitude, a.longitude, b.latitude, b.longitude, m);
    return m;
}

// The result is signed, negative when `to` lies before `from`, so one upper bound on it limits one
// direction only.
double seconds(const Track& t, std::size_t from, std::size_t to) {
    return static_cast<double>(t.points[to].timeMs - t.points[from].timeMs) / 1000.0;
}

}  // namespace

TEST(StandingStill, waitIsOneStandFromArrivalToDeparture) {
    struct Case {
        const char* what;
        Sampling sampling;
        double where;  // of the drive's fixes, 0..1
        Stand stand;
    };
    const Case cases[] = {
        {"10 Hz, a good receiver", receiver(10, 0.05), 0.5, {.seconds = 60, .rateHz = 10, .wander = 0.5}},
        {"1 Hz, a poor receiver that seems to move at 3 m/s",
         receiver(1, 0.5),
         0.5,
         {.seconds = 75, .rateHz = 1, .wander = 8}},
        {"1 Hz with the receiver's own speeds",
         receiver(1, 0.5, true),
         0.5,
         {.seconds = 40, .rateHz = 1, .wander = 6}},
        {"at the start line", receiver(10, 0.05, true), 0.0, {.seconds = 90, .rateHz = 10, .wander = 1}},
        {"after the finish", receiver(1, 0.5), 1.0, {.seconds = 30, .rateHz = 1, .wander = 4}},
        {"a logger that pauses while its rider does",
         receiver(1, 0.5, true),
         0.5,
         {.seconds = 300, .rateHz = 1.0 / 300, .wander = 1}},
    };
    for (const Case& c : cases) {
        Track track = sampleTrack(SyntheticRoad().straight(800).arc(50, 60).straight(800), c.sampling);
        Stand stand = c.stand;
        // Rounds the share to an index from 0 to size - 1, so 1.0 names the last fix and not one
        // past it.
        stand.atFix =
            static_cast<std::size_t>(std::lround(c.where * static_cast<double>(track.points.size() - 1)));
        insertStand(track, stand);
        // Index of the stand's last fix: 75 s at 1 Hz end 75 fixes after the arrival, while the
        // logger that pauses, with one fix in 300 s, adds just one.
        const std::size_t waitEnds = stand.atFix + static_cast<std::size_t>(stand.seconds * stand.rateHz);
        const std::vector<StandingRun> runs = runsOf(track);
        ASSERT_EQ(runs.size(), 1u) << c.what;
        // From about the arrival to about the departure: the wander at either end is in it.
        EXPECT_LE(seconds(track, runs[0].first, stand.atFix), 1.0) << c.what;
        // Each end is held by two bounds with the arguments swapped. The run may start from 1 s
        // before the arrival to 2 s after it, and may end from 2 s before the departure to 1 s
        // after it.
        EXPECT_LE(seconds(track, stand.atFix, runs[0].first), 2.0) << c.what;
        EXPECT_LE(seconds(track, runs[0].last, waitEnds), 2.0) << c.what;
        EXPECT_LE(seconds(track, waitEnds, runs[0].last), 1.0) << c.what;
    }
}

TEST(StandingStill, nothingStandsThatMoves) {
    struct Case {
        const char* what;
        Track track;
    };
    Sampling crawl = receiver(1, 1.0);
    // The slow stretch begins 10 m before the arc, which follows 300 m of straight.
    crawl.speedAt = [](double d) { return d > 290 && d < 340 ? 3.0 : 15.0; };
    Sampling noSpeed = receiver(10, 0.05, true);
    noSpeed.speed = 25.0;
    Track writesZero = sampleTrack(SyntheticRoad().straight(1000), noSpeed);
    // The positions still advance at 25 m/s, so a logged 0 must not make a stand by itself.
    for (auto& p : writesZero.points) p.speed = 0.0;  // a logger that writes 0 for no speed
    Track shortStop = sampleTrack(SyntheticRoad().straight(600), receiver(1, 0.5));
    insertStand(shortStop, {.atFix = 15, .seconds = 3, .rateHz = 1, .wander = 0.5});
    // A walk with a camera: its speed dips below 1 m/s now and then.
    Sampling walking = receiver(18, 0.05, true);
    walking.speed = 1.25;
    Track walk = sampleTrack(SyntheticRoad().straight(14), walking);
    // Twenty fixes at 18 Hz last about 1.1 s. The 14 m take about 11 s at 1.25 m/s, so the track
    // is long enough to have these fixes.
    for (std::size_t i = 60; i < 80; ++i) walk.points[i].speed = 0.9;
    const Case cases[] = {
        {"a walk whose speed dips below 1 m/s for a second", walk},
        {"a hairpin at 3 m/s, 1 Hz, a metre of jitter",
         sampleTrack(SyntheticRoad().straight(300).arc(10, 170).straight(300), crawl)},
        {"a logger that writes 0 for no speed", writesZero},
        {"a stop of 3 s", shortStop},
    };
    for (const Case& c : cases) EXPECT_TRUE(runsOf(c.track).empty()) << c.what;
}

// At 0.7 m/s the 150 m take some 214 s, slow enough to count as standing, yet one run over all of
// it would be a stand 150 m long. Two points within a radius of the same centre are at most twice
// that radius apart, hence the bound on each run.
TEST(StandingStill, crawlIsCutIntoStandsNoWiderThanTheRadius) {
    Sampling s = receiver(1, 0.3);
    s.speed = 0.7;
    const Track track = sampleTrack(SyntheticRoad().straight(150), s);
    const std::vector<StandingRun> runs = runsOf(track);
    ASSERT_GE(runs.size(), 3u);
    for (const StandingRun& run : runs)
        EXPECT_LE(metresBetween(track.points[run.first], track.points[run.last]), 2.0 * kStandingRadius);
}

TEST(StandingStill, gapInTheLogBetweenTwoWaitsIsNoStand) {
    // A wait, the logger drops its fixes for a minute while the car drives 600 m, a wait.
    Track track = sampleTrack(SyntheticRoad().straight(2000), receiver(1, 0.5));
    insertStand(track, {.atFix = 20, .seconds = 30, .rateHz = 1, .wander = 3, .seed = 2});
    // This index counts the 30 fixes inserted before it, so the two insertions cannot change
    // places.
    insertStand(track, {.atFix = 80, .seconds = 30, .rateHz = 1, .wander = 3, .seed = 3});
    // Fixes 51 to 79 go. Fix 50 ends the first wait, and the old fix 80, where the second begins,
    // becomes 51, so neither run may reach across that border.
    track.points.erase(track.points.begin() + 51, track.points.begin() + 80);
    const std::vector<StandingRun> runs = runsOf(track);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_LT(runs[0].last, 51u);
    EXPECT_GT(runs[1].first, 50u);
}

TEST(StandingStill, withoutTimesOnlyTheLoggedSpeedTells) {
    for (bool speeds : {true, false}) {
        Track track = sampleTrack(SyntheticRoad().straight(800), receiver(1, 0.5, speeds));
        insertStand(track, {.atFix = 20, .seconds = 60, .rateHz = 1, .wander = 3});
        // Every point has to lose its time: checkTrack refuses a log in which only some have one.
        for (auto& p : track.points) p.timeMs = kNoTime;
        const std::vector<StandingRun> runs = runsOf(track);
        EXPECT_EQ(runs.size(), speeds ? 1u : 0u) << speeds;
    }
}
