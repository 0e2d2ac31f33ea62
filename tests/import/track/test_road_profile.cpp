#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "SyntheticTracks.h"
#include "import/track/RoadProfile.h"
#include "import/track/StandingStill.h"
#include "import/track/TrackChecks.h"

using ralvio::Import::buildRoadProfile;
using ralvio::Import::checkTrack;
using ralvio::Import::RoadProfile;
using ralvio::Import::Track;
using ralvio::Import::TrackCheckOptions;
using ralvio::test::insertStand;
using ralvio::test::Sampling;
using ralvio::test::SyntheticRoad;

namespace {

RoadProfile roadOf(const Track& track, double dx = 1.0, TrackCheckOptions check = {}) {
    const auto checked = checkTrack(track, check);
    EXPECT_TRUE(checked.ok) << checked.message;
    const auto built = buildRoadProfile(track, checked.track, {.dx = dx});
    EXPECT_TRUE(built.ok) << built.message;
    return built.road;
}

// The receivers the tests drive with: a 10 Hz logger of a car and a 1 Hz one
// (a phone, a bike computer), each with a slow wander of metres and a jitter
// from fix to fix.
Sampling tenHertz(uint32_t seed) {
    Sampling s;
    s.rateHz = 10.0;
    s.jitter = 0.05;
    s.drift = 2.0;
    s.seed = seed;
    return s;
}
Sampling oneHertz(uint32_t seed) {
    Sampling s = tenHertz(seed);
    s.rateHz = 1.0;
    s.jitter = 0.5;
    return s;
}
Sampling exact() {
    Sampling s;
    s.rateHz = 10.0;
    return s;
}

// Curvatures of the records between two distances along the road.
std::vector<double> curvatureBetween(const Track& track, const std::vector<double>& roadDistance,
                                     const RoadProfile& road, double from, double to) {
    const double a = ralvio::test::trackDistanceAt(track, roadDistance, from);
    const double b = ralvio::test::trackDistanceAt(track, roadDistance, to);
    std::vector<double> k;
    for (std::size_t i = 0; i < road.size(); ++i)
        if (i * road.dx >= a && i * road.dx <= b) k.push_back(road.curvature[i]);
    return k;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? NAN : v[v.size() / 2];
}

double rms(const std::vector<double>& v) {
    double sum = 0.0;
    for (double x : v) sum += x * x;
    return v.empty() ? NAN : std::sqrt(sum / static_cast<double>(v.size()));
}

double metresBetween(double lat1, double lon1, double lat2, double lon2) {
    double m = 0.0;
    GeographicLib::Geodesic::WGS84().Inverse(lat1, lon1, lat2, lon2, m);
    return m;
}

}  // namespace

TEST(RoadProfile, straightRoadIsStraightThroughTheReceiversNoise) {
    struct Case {
        const char* receiver;
        Sampling sampling;
        double speed;
        double worstCurvature;  // a fix a second 12 m apart turns the trace at every fix
    };
    const Case cases[] = {
        {"exact", exact(), 25.0, 1e-6},
        {"10 Hz, seed 1", tenHertz(1), 25.0, 0.004},
        {"10 Hz, seed 2", tenHertz(2), 8.0, 0.004},
        {"1 Hz, seed 1", oneHertz(1), 25.0, 0.004},
        {"1 Hz, seed 2", oneHertz(2), 12.0, 0.008},
    };
    for (const Case& c : cases) {
        Sampling s = c.sampling;
        s.speed = c.speed;
        std::vector<double> at;
        const Track track = sampleTrack(SyntheticRoad().straight(3000), s, &at);
        const RoadProfile road = roadOf(track);
        const std::vector<double> k = curvatureBetween(track, at, road, 0, 3000);
        // What is left is the receiver's wander (a radius of 400 m and more, mostly
        // far more): the top car reaches its top speed on bends of 250 m.
        EXPECT_LT(rms(k), 0.0025) << c.receiver;
        double worst = 0.0;
        for (double x : k) worst = std::max(worst, std::fabs(x));
        EXPECT_LT(worst, c.worstCurvature) << c.receiver;
    }
}

TEST(RoadProfile, bendKeepsItsRadius) {
    struct Case {
        double radius;
        bool left;
        const char* receiver;
        Sampling sampling;
        double tolerance;  // of the radius
    };
    std::vector<Case> cases;
    for (double r : {10.0, 15.0, 30.0, 100.0, 300.0}) {
        cases.push_back({r, true, "exact", exact(), 0.02});
        cases.push_back({r, false, "exact", exact(), 0.02});
        cases.push_back({r, true, "10 Hz", tenHertz(3), 0.08});
        cases.push_back({r, false, "1 Hz", oneHertz(3), 0.15});
    }
    for (const Case& c : cases) {
        Sampling s = c.sampling;
        s.speed = std::min(25.0, std::sqrt(10.0 * c.radius));  // a recce car's pace
        std::vector<double> at;
        const Track track = sampleTrack(
            SyntheticRoad().straight(200).arc(c.radius, c.left ? 180 : -180).straight(200), s, &at);
        const RoadProfile road = roadOf(track);
        // The middle of the bend, away from where the smoothing blends it into the straights.
        const double arc = c.radius * M_PI;
        const double k = median(curvatureBetween(track, at, road, 200 + 0.3 * arc, 200 + 0.7 * arc));
        EXPECT_EQ(k > 0, c.left) << "R " << c.radius << ", " << c.receiver;
        EXPECT_NEAR(1.0 / std::fabs(k), c.radius, c.tolerance * c.radius) << c.receiver;
    }
}

TEST(RoadProfile, turnOfABendIsKeptWholeAndPositiveToTheLeft) {
    // Summed over the records, the heading turns as far as the road does: the
    // road-ahead view and the map draw the same shape.
    struct Case {
        double degrees;
        Sampling sampling;
        double tolerance;  // radians; with noise the wander turns the ends a little
    };
    const Case cases[] = {{90, exact(), 0.005},   {-90, exact(), 0.005},   {170, exact(), 0.005},
                          {-35, exact(), 0.005},  {90, tenHertz(4), 0.06}, {-170, tenHertz(5), 0.06},
                          {90, oneHertz(4), 0.08}};
    for (const Case& c : cases) {
        const Track track =
            sampleTrack(SyntheticRoad().straight(150).arc(40, c.degrees).straight(150), c.sampling);
        const RoadProfile road = roadOf(track);
        const double turn = std::accumulate(road.curvature.begin(), road.curvature.end(), 0.0) * road.dx;
        EXPECT_NEAR(turn, c.degrees * M_PI / 180.0, c.tolerance) << c.degrees;
    }
}

TEST(RoadProfile, whereTheLoggerStoodTheRoadHoldsItsSpot) {
    // The wander of a standing receiver adds length (kept: the stage is as long
    // as the track) but no turns: the records there stay at the spot, heading,
    // height and all, and the road on either side keeps its shape.
    struct Case {
        const char* what;
        Sampling sampling;
        double bendRadius;  // 0: a straight road
        double at;          // where the logger waits, m along the road
        ralvio::test::Stand stand;
        double worstCurvature;  // rad/m, anywhere (as without the wait: the 1 Hz receiver's noise in a bend)
        double turnTolerance;   // rad: the spot of a poor receiver lies a few metres off the road
    };
    using ralvio::test::Stand;
    const Case cases[] = {
        // clang-format off
        {"10 Hz, a good receiver, on a straight", tenHertz(21), 0, 500,
         Stand{.seconds = 60, .rateHz = 10, .wander = 0.5}, 0.01, 0.02},
        {"1 Hz, a poor receiver, on a straight", oneHertz(22), 0, 500,
         Stand{.seconds = 75, .rateHz = 1, .wander = 8}, 0.01, 0.08},
        {"1 Hz, a poor receiver, in a bend of 40 m", oneHertz(23), 40, 300 + 20 * M_PI,
         Stand{.seconds = 60, .rateHz = 1, .wander = 5}, 2.5 / 40, 0.15},
        {"10 Hz, at the start line", tenHertz(24), 0, 0,
         Stand{.seconds = 90, .rateHz = 10, .wander = 2}, 0.02, 0.12},
        {"1 Hz, after the finish", oneHertz(25), 40, 1e9,
         Stand{.seconds = 40, .rateHz = 1, .wander = 4}, 2.5 / 40, 0.15},
        // clang-format on
    };
    for (const Case& c : cases) {
        SyntheticRoad shape;
        if (c.bendRadius > 0)
            shape.straight(300).arc(c.bendRadius, 90).straight(300);
        else
            shape.straight(1000);
        Sampling s = c.sampling;
        s.speed = 15.0;
        s.heightAt = [](double d) { return 100.0 + 0.05 * d; };
        std::vector<double> at;
        Track track = sampleTrack(shape, s, &at);
        ralvio::test::Stand stand = c.stand;
        stand.atFix = static_cast<std::size_t>(std::lower_bound(at.begin(), at.end(), c.at) - at.begin());
        stand.atFix = std::min(stand.atFix, track.points.size() - 1);
        const ralvio::Import::TrackPoint spot = track.points[stand.atFix];
        const double driven = ralvio::test::geodesicLength(track);
        insertStand(track, stand);
        const double length = ralvio::test::geodesicLength(track);
        const RoadProfile road = roadOf(track);

        EXPECT_GT(static_cast<double>(road.size() - 1), length - 1.0) << c.what;
        std::vector<std::size_t> standing;
        for (std::size_t k = 0; k < road.size(); ++k)
            if (road.standing[k]) standing.push_back(k);
        ASSERT_FALSE(standing.empty()) << c.what;
        EXPECT_EQ(standing.back() - standing.front() + 1, standing.size()) << c.what << ": one stretch";
        EXPECT_NEAR(road.standingLength, static_cast<double>(standing.size()) * road.dx, road.dx) << c.what;
        EXPECT_GT(road.standingLength, 0.5 * (length - driven)) << c.what;
        // This drive stops dead and moves off at full speed: its last and first
        // metres there are taken as the stand's.
        const double window = ralvio::Import::kStandingSpeed * ralvio::Import::kStandingWindowMs / 1000.0;
        EXPECT_LT(road.standingLength, length - driven + 2.0 * window) << c.what;
        // Held: most of the stand at one spot (the rest is the way to it, and this drive's last
        // metres before it stops dead).
        std::vector<std::size_t> held;
        for (std::size_t k : standing)
            if (road.curvature[k] == 0.0) held.push_back(k);
        EXPECT_GT(held.size(), standing.size() * 6 / 10) << c.what;
        for (std::size_t k : held) {
            EXPECT_EQ(road.latitude[k], road.latitude[held.front()]) << c.what << k;
            EXPECT_EQ(road.longitude[k], road.longitude[held.front()]) << c.what << k;
            EXPECT_EQ(road.altitude[k], road.altitude[held.front()]) << c.what << k;
            // The pace sees the road's bend where the logger stood (smoothed wide at 1 Hz).
            if (c.bendRadius > 0 && c.at < 1e8) {
                EXPECT_GT(road.bend[k], 0.25 / c.bendRadius) << c.what << k;
                EXPECT_LT(road.bend[k], 1.2 / c.bendRadius) << c.what << k;
            } else {
                EXPECT_LT(std::fabs(road.bend[k]), 0.005) << c.what << k;
            }
        }
        const std::size_t first = held.front();
        for (std::size_t k : standing)
            EXPECT_LT(metresBetween(road.latitude[k], road.longitude[k], spot.latitude, spot.longitude),
                      2.0 * stand.wander + 1.0 + window)
                << c.what << k;
        EXPECT_NEAR(road.altitude[first], spot.altitude, 1.0) << c.what;
        double worst = 0.0;
        for (double k : road.curvature) worst = std::max(worst, std::fabs(k));
        EXPECT_LT(worst, c.worstCurvature) << c.what;
        const double turn = std::accumulate(road.curvature.begin(), road.curvature.end(), 0.0) * road.dx;
        EXPECT_NEAR(turn, c.bendRadius > 0 ? M_PI / 2 : 0.0, c.turnTolerance) << c.what;
    }
}

TEST(RoadProfile, sparseFixesInAHairpinStillMakeAHairpin) {
    // 1 Hz: the car brakes from 25 m/s to 10 and the hairpin has five fixes.
    Sampling s = oneHertz(6);
    s.jitter = 0.3;
    s.speedAt = [](double d) { return d < 280 || d > 360 ? 25.0 : 10.0; };
    std::vector<double> at;
    const Track track = sampleTrack(SyntheticRoad().straight(300).arc(12, 170).straight(300), s, &at);
    const RoadProfile road = roadOf(track);
    const double arc = 12 * 170 * M_PI / 180;
    const double k = median(curvatureBetween(track, at, road, 300 + 0.3 * arc, 300 + 0.7 * arc));
    EXPECT_NEAR(1.0 / k, 12.0, 0.15 * 12.0);
}

TEST(RoadProfile, stageIsAsLongAsTheTracksFixes) {
    struct Case {
        const char* receiver;
        Sampling sampling;
        double dx;
    };
    const Case cases[] = {{"exact", exact(), 1.0},
                          {"10 Hz", tenHertz(7), 1.0},
                          {"1 Hz", oneHertz(7), 1.0},
                          {"10 Hz, dx 2.5", tenHertz(8), 2.5},
                          {"10 Hz, dx 0.5", tenHertz(9), 0.5}};
    const SyntheticRoad road = SyntheticRoad::winding(8000, 11);
    for (const Case& c : cases) {
        const Track track = sampleTrack(road, c.sampling);
        const RoadProfile profile = roadOf(track, c.dx);
        const double length = ralvio::test::geodesicLength(track);
        EXPECT_NEAR(profile.trackLength, length, 1e-6 * length) << c.receiver;
        const double covered = static_cast<double>(profile.size() - 1) * c.dx;
        EXPECT_LE(covered, length) << c.receiver;
        EXPECT_GT(covered, length - c.dx) << c.receiver;
        EXPECT_EQ(profile.latitude.size(), profile.size());
        EXPECT_EQ(profile.altitude.size(), profile.size());
    }
}

TEST(RoadProfile, recordsLieOnTheRoad) {
    // Without noise the track's length is the road's, so record k lies k * dx along it.
    const SyntheticRoad road =
        SyntheticRoad().straight(100).arc(10, 120).straight(80).arc(60, -90).straight(100);
    const Sampling s = exact();
    const Track track = sampleTrack(road, s);
    const RoadProfile profile = roadOf(track, 2.0);
    const Track truth = sampleTrack(road, [&] {
        Sampling fine = s;
        fine.speed = 2.0;  // a fix every 0.2 m
        return fine;
    }());
    double worst = 0.0;
    for (std::size_t k = 0; k < profile.size(); ++k) {
        const double d = static_cast<double>(k) * profile.dx;
        const auto& p =
            truth.points[std::min(truth.points.size() - 1, static_cast<std::size_t>(std::lround(d / 0.2)))];
        worst = std::max(worst,
                         metresBetween(profile.latitude[k], profile.longitude[k], p.latitude, p.longitude));
    }
    // The smoothing draws the curve into a 10 m hairpin by about 1.6 m.
    EXPECT_LT(worst, 2.0);
}

TEST(RoadProfile, heightsFollowTheLogSmoothed) {
    Sampling s = tenHertz(12);
    s.heightAt = [](double d) { return 200.0 + 0.06 * d + 15.0 * std::sin(d / 150.0); };
    const Track track = sampleTrack(SyntheticRoad().straight(2000), s);
    const RoadProfile road = roadOf(track);
    ASSERT_TRUE(road.hasAltitude);
    double worst = 0.0;
    for (std::size_t k = 0; k < road.size(); ++k)
        worst = std::max(worst, std::fabs(road.altitude[k] - s.heightAt(static_cast<double>(k))));
    EXPECT_LT(worst, 1.0);  // the wander moves the distance axis by a few decimetres
    EXPECT_NEAR(road.altitude.front(), 200.0, 0.3);
}

TEST(RoadProfile, heightsMissingHereAndThereAreBridged) {
    Sampling s = exact();
    s.heightAt = [](double d) { return 100.0 + 0.1 * d; };
    Track track = sampleTrack(SyntheticRoad().straight(500), s);
    for (std::size_t i = 0; i < track.points.size(); ++i)
        if (i < 20 || (i > 100 && i < 150)) track.points[i].altitude = ralvio::Import::kMissing;
    const RoadProfile road = roadOf(track);
    ASSERT_TRUE(road.hasAltitude);
    EXPECT_NEAR(road.altitude[300], 130.0, 0.1);  // between heights: the line between them
    EXPECT_NEAR(road.altitude[0], 104.0, 0.5);    // before the first height: the first one
}

TEST(RoadProfile, logWithoutHeightsGivesAltitudeZero) {
    Sampling s = exact();
    s.heights = false;
    const RoadProfile road = roadOf(sampleTrack(SyntheticRoad().straight(300), s));
    EXPECT_FALSE(road.hasAltitude);
    EXPECT_TRUE(std::all_of(road.altitude.begin(), road.altitude.end(), [](double a) { return a == 0.0; }));
}

TEST(RoadProfile, timesFollowTheDrive) {
    Sampling s = exact();
    s.speed = 20.0;
    const Track track = sampleTrack(SyntheticRoad().straight(1000), s);
    const RoadProfile road = roadOf(track);
    EXPECT_EQ(road.firstTimeMs, s.startMs);
    ASSERT_EQ(road.timeMs.size(), road.size());
    for (std::size_t k = 0; k < road.size(); k += 37) EXPECT_NEAR(road.timeMs[k], k * 50.0, 1.0) << k;
}

TEST(RoadProfile, recordWhereTheCarStoodGetsTheMomentItMovedOn) {
    // A minute at the start line, then away at 10 m/s.
    Sampling s = exact();
    s.speed = 10.0;
    Track track = sampleTrack(SyntheticRoad().straight(200), s);
    std::vector<ralvio::Import::TrackPoint> waiting(600, track.points.front());
    for (std::size_t i = 0; i < waiting.size(); ++i)
        waiting[i].timeMs = s.startMs + static_cast<int64_t>(i) * 100;
    for (auto& p : track.points) p.timeMs += 60'000;
    track.points.insert(track.points.begin(), waiting.begin(), waiting.end());
    const RoadProfile road = roadOf(track);
    EXPECT_NEAR(road.timeMs[0], 60'000.0, 1e-6);
    EXPECT_NEAR(road.timeMs[50], 65'000.0, 1.0);
    EXPECT_TRUE(std::is_sorted(road.timeMs.begin(), road.timeMs.end()));
}

TEST(RoadProfile, trackAcrossTheDateLine) {
    Sampling s = exact();
    s.latitude = -16.8;
    s.longitude = 179.99;
    const Track track = sampleTrack(SyntheticRoad().straight(2000), s);  // heading east-north-east
    ASSERT_LT(track.points.back().longitude, 0.0) << "the test road must cross the date line";
    const RoadProfile road = roadOf(track);
    EXPECT_NEAR(road.trackLength, 2000.0, 0.5);
    EXPECT_LT(rms(road.curvature), 1e-4);
    EXPECT_LT(road.longitude.back(), 0.0);
}

TEST(RoadProfile, unusableDxOrLengthIsAnError) {
    const Track track = sampleTrack(SyntheticRoad().straight(30), exact());
    const auto checked = checkTrack(track);
    ASSERT_TRUE(checked.ok);
    for (double dx : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
        const auto b = buildRoadProfile(track, checked.track, {.dx = dx});
        EXPECT_FALSE(b.ok) << dx;
        EXPECT_EQ(b.message, "dx must be a number of metres above 0") << dx;
    }
    const auto tooShort = buildRoadProfile(track, checked.track, {.dx = 50.0});
    EXPECT_FALSE(tooShort.ok);
    EXPECT_EQ(tooShort.message, "\"synthetic.gpx\": the track is 30.0 m long, shorter than dx (50.0 m)");
}

TEST(RoadProfile, trackOfThousandsOfKilometresIsRefusedBeforeAnythingIsMade) {
    Track track;
    track.file = "flight.gpx";
    ralvio::Import::TrackPoint a, b;
    a.latitude = 60.0, a.longitude = 25.0, a.timeMs = 0;
    b.latitude = 10.0, b.longitude = 25.0, b.timeMs = 86'400'000;
    track.points = {a, b};
    const auto checked = checkTrack(track);
    ASSERT_TRUE(checked.ok) << checked.message;
    const auto built = buildRoadProfile(track, checked.track, {.dx = 1.0});
    EXPECT_FALSE(built.ok);
    EXPECT_NE(built.message.find("\"flight.gpx\": the track is 55"), std::string::npos) << built.message;
    EXPECT_NE(built.message.find("more than 5000000 records"), std::string::npos) << built.message;
}

TEST(RoadProfile, loggedSpeedIsTakenAlongTheRoad) {
    Sampling s = exact();
    s.loggedSpeed = true;
    s.speedAt = [](double d) { return 10.0 + d / 100.0; };
    const Track track = sampleTrack(SyntheticRoad().straight(1000), s);
    const auto checked = checkTrack(track, {.needTimes = true, .needSpeeds = true});
    ASSERT_TRUE(checked.ok);
    const auto built = buildRoadProfile(track, checked.track, {.dx = 1.0, .loggedSpeed = true});
    ASSERT_TRUE(built.ok);
    ASSERT_EQ(built.road.loggedSpeed.size(), built.road.size());
    for (std::size_t k = 0; k < built.road.size(); k += 97)
        EXPECT_NEAR(built.road.loggedSpeed[k], 10.0 + k / 100.0, 0.05) << k;
}
