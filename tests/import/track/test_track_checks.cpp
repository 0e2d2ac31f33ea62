/*
 * Pins down which logs checkTrack refuses, which points it only leaves out, and when isGpsJump
 * calls two fixes a jump. Most tests build a short track with northbound, spoil a few points and
 * compare either the exact message or the accepted points, translated from indexes back to line
 * numbers. Impossible coordinates, times running backwards and missing values that the options ask
 * for fail the whole log, while points without a position and jumps are dropped and counted, as
 * long as two fixes remain. One test goes through readLog and real files first, so that the
 * wording of reader and checks is compared as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SyntheticTracks.h"
#include "import/logs/LogReader.h"
#include "import/track/TrackChecks.h"
#include "support/TestSupport.h"

using ralvio::Import::checkTrack;
using ralvio::Import::isGpsJump;
using ralvio::Import::kMissing;
using ralvio::Import::kNoTime;
using ralvio::Import::OriginKind;
using ralvio::Import::Track;
using ralvio::Import::TrackCheckOptions;
using ralvio::Import::TrackPoint;

namespace {

constexpr int64_t kStart = 1'700'000'000'000;

// Fixes due north, `step` metres (about) and a second apart, lines 10, 11, ...
Track northbound(int count, double step = 20.0) {
    Track t;
    t.file = "drive.gpx";
    for (int i = 0; i < count; ++i) {
        TrackPoint p;
        // A degree of latitude is taken as 111.3 km, so the usual step of 20 m is about 0.00018
        // degree and the track moves at 20 m/s, far below what counts as a jump.
        p.latitude = 61.5 + i * step / 111'300.0;
        p.longitude = 23.8;
        p.timeMs = kStart + i * 1000;
        p.origin = 10 + i;
        t.points.push_back(p);
    }
    return t;
}

// Translates accepted indexes into the origins of their points, so that the expectations read as
// line numbers and also show the order.
std::vector<int64_t> acceptedLines(const Track& t, const std::vector<std::size_t>& accepted) {
    std::vector<int64_t> lines;
    for (std::size_t i : accepted) lines.push_back(t.points[i].origin);
    return lines;
}

}  // namespace

TEST(TrackChecks, soundTrackPassesWhole) {
    const Track t = northbound(5);
    const auto c = checkTrack(t);
    ASSERT_TRUE(c.ok) << c.message;
    EXPECT_EQ(acceptedLines(t, c.track.accepted), (std::vector<int64_t>{10, 11, 12, 13, 14}));
    EXPECT_TRUE(c.track.timed);
    EXPECT_EQ(c.track.jumpsFiltered, 0);
    EXPECT_EQ(c.track.withoutPosition, 0);
}

TEST(TrackChecks, unusableLogsFailWithFileAndPointNamed) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything; each one
        // works on the track it is handed.
        void (*spoil)(Track&);
        TrackCheckOptions options;
        std::string expected;  // the whole message
    };
    const Case cases[] = {
        {"latitude beyond the pole",
         [](Track& t) { t.points[2].latitude = 91.5; },
         {},
         "\"drive.gpx\" line 12: latitude 91.5 lies outside -90..90"},
        {"longitude beyond the date line",
         [](Track& t) { t.points[3].longitude = -180.25; },
         {},
         "\"drive.gpx\" line 13: longitude -180.25 lies outside -180..180"},
        {"an infinite latitude",
         [](Track& t) { t.points[1].latitude = INFINITY; },
         {},
         "\"drive.gpx\" line 11: latitude inf lies outside -90..90"},
        {"0/0",
         [](Track& t) { t.points[0].latitude = t.points[0].longitude = 0.0; },
         {},
         "\"drive.gpx\" line 10: position 0/0 (a receiver without a fix writes that)"},
        {"a point without time",
         [](Track& t) { t.points[2].timeMs = kNoTime; },
         {},
         "\"drive.gpx\" line 12: no time, but the video is tied to the log's times"},
        {"some times missing though none are needed",
         [](Track& t) { t.points[4].timeMs = kNoTime; },
         {.needTimes = false},
         "\"drive.gpx\" line 14: no time, while other points of the log have one"},
        {"time going backwards",
         [](Track& t) { t.points[3].timeMs = t.points[2].timeMs - 2500; },
         {},
         "\"drive.gpx\" line 13: the time goes back 2.500 s from line 12"},
        {"no speed where the logged speed is used",
         [](Track& t) {
             for (auto& p : t.points) p.speed = 20.0;
             t.points[1].speed = kMissing;
         },
         {.needTimes = true, .needSpeeds = true},
         "\"drive.gpx\" line 11: no speed, but the logged speed was chosen"},
        {"a negative logged speed",
         [](Track& t) {
             for (auto& p : t.points) p.speed = 20.0;
             t.points[2].speed = -3.0;
         },
         {.needTimes = true, .needSpeeds = true},
         "\"drive.gpx\" line 12: speed -3 m/s, but the logged speed was chosen"},
        {"a single fix",
         [](Track& t) { t.points.resize(1); },
         {},
         "\"drive.gpx\": fewer than two GPS positions (1 found)"},
        {"no position at all",
         [](Track& t) {
             // Taking away the latitude alone is enough for a point to have no position. The fault
             // then belongs to the log as a whole, so the message names no line.
             for (auto& p : t.points) p.latitude = kMissing;
         },
         {},
         "\"drive.gpx\": fewer than two GPS positions (0 found)"},
    };
    for (const Case& c : cases) {
        // Each case spoils its track in place and therefore needs a fresh one.
        Track t = northbound(5);
        c.spoil(t);
        const auto check = checkTrack(t, c.options);
        EXPECT_FALSE(check.ok) << c.what;
        EXPECT_EQ(check.message, c.expected) << c.what;
    }
}

TEST(TrackChecks, readersAndChecksNameTheFileAndLineAlike) {
    // What the reader refuses and what the checks refuse after it read the
    // file are told the same way: the file in quotes, its line, what is wrong.
    const std::string gpxHead =
        "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
        "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>\n";
    const auto point = [](const char* lat, const char* time) {
        return std::string("<trkpt lat=\"") + lat + "\" lon=\"23.8\"><time>2023-11-14T22:13:" + time +
               "Z</time></trkpt>\n";
    };
    const std::string gpxTail = "</trkseg></trk></gpx>\n";
    struct Case {
        const char* file;
        std::string text;
        // Not just a label: it also decides below whether reading the file has to succeed.
        const char* byWhom;
        std::string message;  // after the quoted path
    };
    const Case cases[] = {
        {"a.gpx", gpxHead + point("61.5", "20") + point("north", "21") + gpxTail, "the reader",
         " line 4: lat \"north\" is not a number"},
        {"b.gpx", gpxHead + point("61.5", "20") + point("91.5", "21") + gpxTail, "the checks",
         " line 4: latitude 91.5 lies outside -90..90"},
        {"c.gpx", gpxHead + point("61.5", "20") + point("61.6", "25") + point("61.7", "22") + gpxTail,
         "the checks", " line 5: the time goes back 3.000 s from line 4"},
        {"d.csv", "time,lat,lon\n0,61.5,23.8\n1,abc,23.8\n", "the reader",
         " line 3: latitude \"abc\" is not a number"},
        {"e.csv", "time,lat,lon\n0,61.5,23.8\n1,0,0\n2,61.5001,23.8\n", "the checks",
         " line 3: position 0/0 (a receiver without a fix writes that)"},
    };
    ralvio::test::TempFolder dir;
    for (const Case& c : cases) {
        dir.write(c.file, c.text);
        Track t;
        const ralvio::IoResult read = readLog(dir.file(c.file), ralvio::Import::LogOptions{}, t);
        // The checks run only on what the reader let through; otherwise its own message is the one
        // compared.
        const std::string message = read ? checkTrack(t).message : read.message;
        EXPECT_EQ(read.ok, std::string(c.byWhom) == "the checks") << c.file << ": " << read.message;
        EXPECT_EQ(message, "\"" + dir.file(c.file) + "\"" + c.message) << c.file << ", by " << c.byWhom;
    }
}

TEST(TrackChecks, samplesOfACameraAreNumberedAsTheReadersNumberPoints) {
    Track t = northbound(3);
    t.file = "clip.mp4";
    // The kind of origin changes only the word in the message, "point" for "line"; the number is
    // still the origin, 11 for index 1.
    t.originKind = OriginKind::Sample;
    t.points[1].latitude = -95.0;
    EXPECT_EQ(checkTrack(t).message, "\"clip.mp4\" point 11: latitude -95 lies outside -90..90");
}

TEST(TrackChecks, pointsWithoutPositionAreLeftOutAndCounted) {
    Track t = northbound(6);
    t.points[0].latitude = kMissing;  // before the first fix
    t.points[3].longitude = kMissing;
    const auto c = checkTrack(t);
    ASSERT_TRUE(c.ok) << c.message;
    EXPECT_EQ(acceptedLines(t, c.track.accepted), (std::vector<int64_t>{11, 12, 14, 15}));
    // Points without a position have a count of their own and do not add to the jumps.
    EXPECT_EQ(c.track.withoutPosition, 2);
    EXPECT_EQ(c.track.jumpsFiltered, 0);
}

TEST(TrackChecks, equalTimesAreNotBackwards) {
    Track t = northbound(4, 2.0);
    // Only a smaller time is refused. The two fixes with the same stamp lie 2 m apart, so they do
    // not count as a jump either.
    t.points[2].timeMs = t.points[1].timeMs;
    EXPECT_TRUE(checkTrack(t).ok);
}

TEST(TrackChecks, untimedTrackPassesWhenTimesAreNotNeeded) {
    Track t = northbound(4);
    for (auto& p : t.points) p.timeMs = kNoTime;
    const auto c = checkTrack(t, {.needTimes = false});
    ASSERT_TRUE(c.ok) << c.message;
    // The log passes, but the flag tells later steps such as standingRuns that there are no times
    // to work with.
    EXPECT_FALSE(c.track.timed);
}

TEST(TrackChecks, jumpsAreFilteredWhereverTheyStand) {
    struct Case {
        const char* what;
        // The moved fixes stay 20 m apart from each other, so a group of them looks sound in
        // itself and only its distance from the rest gives it away.
        std::vector<int> jumped;  // fixes moved 500 m east
        std::vector<int64_t> kept;
    };
    const Case cases[] = {
        {"one fix in the middle", {4}, {10, 11, 12, 13, 15, 16, 17, 18, 19}},
        {"three fixes in a row", {3, 4, 5}, {10, 11, 12, 16, 17, 18, 19}},
        {"the first fix (it cannot lock the rest out)", {0}, {11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {"the first two fixes", {0, 1}, {12, 13, 14, 15, 16, 17, 18, 19}},
        {"the last fix", {9}, {10, 11, 12, 13, 14, 15, 16, 17, 18}},
    };
    for (const Case& c : cases) {
        Track t = northbound(10);
        // At latitude 61.5 a degree of longitude is about 53 km, so this adds some 0.0094 degree.
        // A second allows 90 + 30 = 120 m, far less than 500 m. Were the first fix trusted
        // blindly, fixes 1 to 5 would be dropped in its place, as the allowance passes 500 m only
        // at 6 s with 570 m.
        for (int i : c.jumped) t.points[static_cast<std::size_t>(i)].longitude += 500.0 / 53'000.0;
        const auto check = checkTrack(t);
        ASSERT_TRUE(check.ok) << c.what << ": " << check.message;
        EXPECT_EQ(acceptedLines(t, check.track.accepted), c.kept) << c.what;
        EXPECT_EQ(check.track.jumpsFiltered, static_cast<int64_t>(c.jumped.size())) << c.what;
    }
}

TEST(TrackChecks, jumpIsWhatNoCarCanDriveInTheTimeBetween) {
    // Builds a fix by its distance north of a fixed place and its time, so a pair differs in
    // nothing else.
    const auto at = [](double northMetres, int64_t ms) {
        TrackPoint p;
        p.latitude = 61.5 + northMetres / 111'300.0;
        p.longitude = 23.8;
        p.timeMs = kStart + ms;
        return p;
    };
    struct Case {
        double metres;
        int64_t ms;
        bool jump;
    };
    // The limit is 90 m for each second plus 30 m, with at least one second counted: 120 m for the
    // first four rows and 60 * 90 + 30 = 5430 m for the last two.
    const Case cases[] = {
        {110, 1000, false},    // 110 m in a second: fast, not impossible
        {130, 1000, true},     // beyond 90 m/s and the 30 m slack
        {100, 100, false},     // whole-second stamps: 0.1 s counts as a second
        {100, 0, false},       // the same stamp
        {5000, 60000, false},  // a minute's gap in the signal: the car drove on
        {6000, 60000, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isGpsJump(at(0, 0), at(c.metres, c.ms), true), c.jump)
            << c.metres << " m in " << c.ms << " ms";
        // The answer may not depend on the order of the two fixes, so the time between them has to
        // count without its sign.
        EXPECT_EQ(isGpsJump(at(c.metres, c.ms), at(0, 0), true), c.jump) << "backwards, " << c.metres << " m";
    }
}

TEST(TrackChecks, untimedFixesFollowTheRecordingProgramsDegreeRule) {
    // 0.02 degree of latitude away is a jump; the next fix near the last accepted one is accepted again.
    Track t = northbound(5, 10.0);
    for (auto& p : t.points) p.timeMs = kNoTime;
    t.points[2].latitude += 0.02;
    const auto c = checkTrack(t, {.needTimes = false});
    ASSERT_TRUE(c.ok) << c.message;
    EXPECT_EQ(acceptedLines(t, c.track.accepted), (std::vector<int64_t>{10, 11, 13, 14}));
    EXPECT_EQ(c.track.jumpsFiltered, 1);

    TrackPoint a = t.points[0], b = t.points[0];
    b.latitude += 0.0099;
    EXPECT_FALSE(isGpsJump(a, b, false));
    // Starts again from the same place, or the latitude shift would still be in the longitude
    // checks.
    b = a;
    // A degree of longitude shrinks with the cosine of the latitude, about 0.477 here, so the
    // limit of 0.01 is reached only at some 0.021 degree of longitude.
    b.longitude += 0.0101 / std::cos(a.latitude * M_PI / 180.0);  // beyond 0.01 degree scaled by the latitude
    EXPECT_TRUE(isGpsJump(a, b, false));
    b = a;
    b.longitude += 0.0099 / std::cos(a.latitude * M_PI / 180.0);
    EXPECT_FALSE(isGpsJump(a, b, false));
}

// The two longitudes differ by 359.9998 as plain numbers, but the fixes are 0.0002 degree apart,
// about 21 m. Both rules, with times and without, have to take the short way round.
TEST(TrackChecks, fixesAcrossTheDateLineAreNeighbours) {
    TrackPoint a, b;
    a.latitude = b.latitude = -17.0;
    a.longitude = 179.9999;
    b.longitude = -179.9999;
    a.timeMs = kStart;
    b.timeMs = kStart + 1000;
    EXPECT_FALSE(isGpsJump(a, b, true));
    EXPECT_FALSE(isGpsJump(a, b, false));
}

TEST(TrackChecks, aTrackOfOnlyJumpsIsAnError) {
    Track t = northbound(2);
    // About 5.3 km in one second. Dropping one of two fixes leaves a single one, and the message
    // then blames the filtered jump instead of counting the positions found.
    t.points[1].longitude += 0.1;
    const auto c = checkTrack(t);
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(c.message, "\"drive.gpx\": fewer than two GPS positions left after 1 GPS jump filtered");
}

TEST(TrackChecks, noisyTenHertzDriveKeepsEveryFix) {
    // 10 Hz with a receiver's wander and jitter: nothing there is a jump.
    ralvio::test::Sampling s;
    // Jitter and drift of a few metres are small beside the 120 m allowed even between fixes a
    // tenth of a second apart, because at least a whole second is counted.
    s.jitter = 0.3;
    s.drift = 3.0;
    s.speed = 30.0;
    const Track t = sampleTrack(ralvio::test::SyntheticRoad::winding(20'000, 5), s);
    const auto c = checkTrack(t);
    ASSERT_TRUE(c.ok) << c.message;
    EXPECT_EQ(c.track.jumpsFiltered, 0);
    // Checked besides the jump count, since a fix could also be lost without being counted as a
    // jump.
    EXPECT_EQ(c.track.accepted.size(), t.points.size());
}
