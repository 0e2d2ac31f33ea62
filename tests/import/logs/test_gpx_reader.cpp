// GPX 1.0 and 1.1 read in-process: the values of a point, the segments, tracks
// and routes, and the damage a file can carry.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LogFixtures.h"
#include "import/logs/GpxReader.h"

using namespace ralvio;
using namespace ralvio::Import;
using ralvio::test::readBytes;

namespace {

std::string gpx10(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<gpx version=\"1.0\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/0\">\n" +
           body + "</gpx>\n";
}

// Its head is three lines, one more than gpx10's. The gpxtpx prefix has to be declared here,
// because a namespace-aware XML parser treats an undeclared prefix as an error.
std::string gpx11(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\"\n"
           " xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v2\">\n" +
           body + "</gpx>\n";
}

// Each point ends its own line, which is what lets the tests tell points apart by their origin.
// `inside` goes in as raw XML, so a test can place damaged or nested elements there, and `tag`
// turns the point into a route point or a waypoint.
std::string point(double lat, double lon, const std::string& inside = "", const char* tag = "trkpt") {
    char head[96];
    std::snprintf(head, sizeof head, "<%s lat=\"%.7f\" lon=\"%.7f\">", tag, lat, lon);
    return std::string(head) + inside + "</" + tag + ">\n";
}

std::string segment(const std::string& points) {
    return "<trkseg>\n" + points + "</trkseg>\n";
}

std::string track(const std::string& segments) {
    return "<trk><name>run</name>\n" + segments + "</trk>\n";
}

// With default settings all tracks are read and origins are line numbers. As in the CSV tests,
// readBytes empties the track before each read.
IoResult read(const std::string& doc, Track& t, GpxSettings settings = {}) {
    return readBytes(readGpx, settings, doc, t, "run.gpx");
}

}  // namespace

TEST(GpxReader, readsEachValueWhereTheVersionPutsIt) {
    // GPX 1.0 has a speed element in the point, while in 1.1 it sits in the extensions, either
    // plain or inside Garmin's. When both are there the point's own speed wins, even though the
    // extension comes first in the text. An empty element means a missing value, not zero. An ele
    // counts only as a direct child of the point, so the one inside a link is ignored. The offset
    // is taken off the time: 14:53:58.250+02:00 is 12:53:58.250Z.
    const struct {
        const char* what;
        std::string doc;
        double altitude, speed;
        int64_t timeMs;
    } cases[] = {
        {"1.0 with speed",
         gpx10(track(segment(
             point(48.5, 11.25, "<ele>512.8</ele><time>2012-04-12T12:53:58Z</time><speed>6.823</speed>")))),
         512.8, 6.823, 1334235238000},
        {"1.1, Garmin's extension",
         gpx11(track(segment(
             point(48.5, 11.25,
                   "<ele> 512.8 "
                   "</ele><time>2012-04-12T14:53:58.250+02:00</time><extensions><gpxtpx:TrackPointExtension>"
                   "<gpxtpx:hr>120</gpxtpx:hr><gpxtpx:speed>6.823</gpxtpx:speed></"
                   "gpxtpx:TrackPointExtension></extensions>")))),
         512.8, 6.823, 1334235238250},
        {"1.1, a plain speed in extensions",
         gpx11(track(segment(point(48.5, 11.25, "<extensions><speed>3.5</speed></extensions>")))), kMissing,
         3.5, kNoTime},
        {"the point's own speed wins",
         gpx11(track(
             segment(point(48.5, 11.25, "<extensions><speed>3.5</speed></extensions><speed>4</speed>")))),
         kMissing, 4.0, kNoTime},
        {"nothing but the position", gpx10(track(segment(point(48.5, 11.25)))), kMissing, kMissing, kNoTime},
        {"empty elements", gpx10(track(segment(point(48.5, 11.25, "<ele></ele><time/><speed> </speed>")))),
         kMissing, kMissing, kNoTime},
        {"an ele of another element is not the point's",
         gpx10(track(segment(point(48.5, 11.25, "<link><ele>9</ele></link>")))), kMissing, kMissing, kNoTime},
    };
    for (const auto& c : cases) {
        Track t;
        const IoResult r = read(c.doc, t);
        ASSERT_TRUE(r.ok) << c.what << ": " << r.message;
        ASSERT_EQ(t.points.size(), 1u) << c.what;
        const TrackPoint& p = t.points[0];
        EXPECT_DOUBLE_EQ(p.latitude, 48.5) << c.what;
        EXPECT_DOUBLE_EQ(p.longitude, 11.25) << c.what;
        // kMissing is NaN and would fail any comparison for equality, so a missing value needs a
        // check of its own; the same goes for the speed below.
        if (std::isnan(c.altitude))
            EXPECT_TRUE(std::isnan(p.altitude)) << c.what;
        else
            EXPECT_DOUBLE_EQ(p.altitude, c.altitude) << c.what;
        if (std::isnan(c.speed))
            EXPECT_TRUE(std::isnan(p.speed)) << c.what;
        else
            EXPECT_DOUBLE_EQ(p.speed, c.speed) << c.what;
        EXPECT_EQ(p.timeMs, c.timeMs) << c.what;
        EXPECT_TRUE(std::isnan(p.distance) && std::isnan(p.throttle) && std::isnan(p.brake)) << c.what;
        EXPECT_EQ(t.originKind, OriginKind::Line);
        // GPX times are absolute by format, so this holds even for the rows whose point has no
        // time.
        EXPECT_TRUE(t.timesAbsolute);
        EXPECT_TRUE(t.notes.empty()) << c.what;
    }
}

TEST(GpxReader, segmentsAndTracksAreReadInFileOrderAndSaySo) {
    // By line: the first track opens on 3, its points stand on 5, 6 and 9, the waypoint on 12 and
    // the second track's point on 15. The waypoint must not appear among the points.
    const std::string doc = gpx10(track(segment(point(1, 1) + point(1, 2)) + segment(point(1, 3))) +
                                  "<wpt lat=\"5\" lon=\"5\"/>\n" + track(segment(point(2, 1))));
    Track t;
    ASSERT_TRUE(read(doc, t).ok);
    ASSERT_EQ(t.points.size(), 4u);
    EXPECT_EQ(t.points[2].longitude, 3);
    EXPECT_EQ(t.points[3].latitude, 2);
    // Every point on its own line: the origins are those lines.
    EXPECT_EQ(t.points[0].origin, 5);
    EXPECT_EQ(t.points[3].origin, 15);
    ASSERT_EQ(t.notes.size(), 1u);
    EXPECT_EQ(t.notes[0], "\"run.gpx\" holds 2 tracks; they are read one after another, as one");

    // Tracks are numbered from 1. Picking the first one changes the note: with a single track
    // read, its two segments are what is worth telling, while the read of both tracks mentioned
    // only the tracks. The second track has one segment and so no note.
    GpxSettings first;
    first.track = 1;
    ASSERT_TRUE(read(doc, t, first).ok);
    ASSERT_EQ(t.points.size(), 3u);
    ASSERT_EQ(t.notes.size(), 1u);
    EXPECT_EQ(t.notes[0],
              "\"run.gpx\": the track is in 2 segments (breaks in the recording); they are read one after "
              "another, as one");
    GpxSettings second;
    second.track = 2;
    ASSERT_TRUE(read(doc, t, second).ok);
    ASSERT_EQ(t.points.size(), 1u);
    EXPECT_TRUE(t.notes.empty());
    GpxSettings third;
    third.track = 3;
    // A track number beyond the last one is an error that states how many there are, not an empty
    // track.
    const IoResult none = read(doc, t, third);
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.message, "\"run.gpx\" has 2 tracks, no track 3");
}

TEST(GpxReader, aRouteIsTheRoadWhenThereIsNoTrackButWaypointsAreNot) {
    Track t;
    // Two route points and no track: the route is read in its place, and a note says so.
    const std::string route = "<rte><name>plan</name>\n" + point(1, 1, "", "rtept") +
                              point(1, 2, "<ele>7</ele>", "rtept") + "</rte>\n";
    ASSERT_TRUE(read(gpx11(route), t).ok);
    ASSERT_EQ(t.points.size(), 2u);
    EXPECT_EQ(t.points[1].altitude, 7);
    ASSERT_EQ(t.notes.size(), 1u);
    EXPECT_EQ(t.notes[0], "\"run.gpx\" has no track; the points of its route are read");

    // A track wins over the routes before it (GPX 1.1 puts routes first).
    ASSERT_TRUE(read(gpx11(route + track(segment(point(3, 3)))), t).ok);
    // One point shows that the route's two were dropped once a track turned up, not joined to it.
    ASSERT_EQ(t.points.size(), 1u);
    EXPECT_EQ(t.points[0].latitude, 3);

    const IoResult waypoints = read(gpx11(point(1, 1, "<name>A</name>", "wpt") + point(1, 2, "", "wpt")), t);
    EXPECT_FALSE(waypoints.ok);
    EXPECT_EQ(waypoints.message,
              "\"run.gpx\" has no track or route, only 2 waypoints, which do not make a road");

    // An empty track is no fault of the file: the track's checks count its points.
    ASSERT_TRUE(read(gpx10(track(segment(""))), t).ok);
    EXPECT_TRUE(t.points.empty());
}

TEST(GpxReader, damageIsNamedByItsLine) {
    const struct {
        std::string doc;
        const char* message;
    } cases[] = {
        {"<?xml version=\"1.0\"?>\n<kml><Document/></kml>\n",
         "\"run.gpx\" is not a GPX file: its first element is <kml>"},
        {gpx10(track(segment("<trkpt lon=\"2\"></trkpt>\n"))), "\"run.gpx\" line 5: <trkpt> without lat"},
        {gpx10(track(segment("<trkpt lat=\"north\" lon=\"2\"></trkpt>\n"))),
         "\"run.gpx\" line 5: lat \"north\" is not a number"},
        {gpx10(track(segment("<trkpt lat=\"nan\" lon=\"2\"></trkpt>\n"))),
         "\"run.gpx\" line 5: lat \"nan\" is not a number"},
        {gpx10(track(segment(point(1, 2) + point(1, 2, "\n<ele>12 m</ele>")))),
         "\"run.gpx\" line 7: ele \"12 m\" is not a number"},
        {gpx10(track(segment(point(1, 2, "<time>12/04/2012 12:53</time>")))),
         "\"run.gpx\" line 5: time \"12/04/2012 12:53\" is not an ISO 8601 time"},
        {gpx10(track(segment(point(1, 2, "<speed>fast</speed>")))),
         "\"run.gpx\" line 5: speed \"fast\" is not a number"},
        {gpx10(track(segment(point(1, 2) + "<trkpt lat=\"1\" lon=\"2\"></trkseg>\n"))),
         "\"run.gpx\" line 6: the XML is damaged: Opening and ending tag mismatch."},
        {gpx10(track(
             segment(point(1, 2) + "<trkpt lat=\"1\" lon=\"2\">" + std::string(1, '\0') + "</trkpt>\n"))),
         "\"run.gpx\" line 6: the XML is damaged: a zero byte stands where XML should"},
        {"<?xml version=\"1.0\"?>\n", "\"run.gpx\" is not a GPX file: it has no <gpx> element"},
        {"hello", "\"run.gpx\" is not a GPX file (line 1: Start tag expected.)"},
    };
    for (const auto& c : cases) {
        Track t;
        const IoResult r = read(c.doc, t);
        EXPECT_FALSE(r.ok) << c.doc;
        EXPECT_EQ(r.message, c.message) << c.doc;
    }
}

TEST(GpxReader, aFileCutShortKeepsThePointsBeforeTheCut) {
    const std::string whole = gpx10(track(segment(point(1, 1) + point(1, 2) + point(1, 3, "<ele>5</ele>"))));
    Track t;
    const std::size_t cut = whole.find("<ele>5");
    ASSERT_TRUE(read(whole.substr(0, cut), t).ok);
    ASSERT_EQ(t.points.size(), 2u);
    ASSERT_EQ(t.notes.size(), 1u);
    EXPECT_EQ(
        t.notes[0],
        "\"run.gpx\" is cut short at line 7 in the middle of a point; the 2 points before the cut are read");

    // What follows the end of the document is not read.
    ASSERT_TRUE(read(whole + "<gpx>\x01 junk", t).ok);
    EXPECT_EQ(t.points.size(), 3u);

    const IoResult early = read(whole.substr(0, whole.find("<trkpt")), t);
    EXPECT_FALSE(early.ok);
    EXPECT_EQ(early.message, "\"run.gpx\" is cut short at line 5, before its first point");
}

// Feeds the parser directly in pieces, as a caller that gets its data bit by bit would. Pieces of
// one byte split every tag, number and time, so any state that is lost between two calls changes a
// value or a line number.
TEST(GpxReader, piecesOfAnySizeGiveTheSameTrack) {
    std::string points;
    // The seconds are padded to two digits to stay valid ISO 8601, and 50 points keep them below
    // 60.
    for (int i = 0; i < 50; ++i)
        points +=
            point(45 + i * 1e-4, 7 + i * 1e-4,
                  "<ele>" + std::to_string(100 + i) + "</ele><time>2020-05-01T10:00:" + (i < 10 ? "0" : "") +
                      std::to_string(i) + "Z</time>");
    const std::string doc = gpx11(track(segment(points)));
    Track whole;
    ASSERT_TRUE(read(doc, whole).ok);
    ASSERT_EQ(whole.points.size(), 50u);
    ralvio::test::expectSoundPoints(whole);
    for (std::size_t piece : {1u, 7u, 100u, 4096u}) {
        Track t;
        // readBytes is not used here, so the name has to be set by hand, before the parser gets
        // the track.
        t.file = "run.gpx";
        GpxParser parser(t, GpxSettings{});
        // substr shortens the last piece to what is left of the document.
        for (std::size_t at = 0; at < doc.size(); at += piece)
            parser.addData(QByteArray::fromStdString(doc.substr(at, piece)));
        // The result is known only once finish() has been called after the last piece, since until
        // then an unfinished document may still go on.
        ASSERT_TRUE(parser.finish().ok) << piece;
        ASSERT_EQ(t.points.size(), whole.points.size()) << piece;
        for (std::size_t i = 0; i < t.points.size(); ++i) {
            // Exact equality is meant: the same digits must give the same double, however they
            // were split.
            EXPECT_EQ(t.points[i].latitude, whole.points[i].latitude);
            EXPECT_EQ(t.points[i].altitude, whole.points[i].altitude);
            EXPECT_EQ(t.points[i].timeMs, whole.points[i].timeMs);
            EXPECT_EQ(t.points[i].origin, whole.points[i].origin);
        }
    }
}

TEST(GpxReader, aConversionNumbersItsPointsAndNamesNoLine) {
    Track t;
    GpxSettings converted;
    converted.converted = true;
    ASSERT_TRUE(read(gpx10(track(segment(point(1, 1) + point(1, 2) + point(1, 3)))), t, converted).ok);
    EXPECT_EQ(t.originKind, OriginKind::Sample);
    ASSERT_EQ(t.points.size(), 3u);
    EXPECT_EQ(t.points[2].origin, 3);
    const IoResult bad = read(gpx10(track(segment(point(1, 1) + point(1, 2, "<ele>x</ele>")))), t, converted);
    EXPECT_EQ(bad.message, "\"run.gpx\" point 2: ele \"x\" is not a number");
}

TEST(GpxReader, hugeInputIsBoundedByThePointCapAndTheTokenLimit) {
    std::string points;
    for (int i = 0; i < 11; ++i) points += point(1, 1 + i * 1e-4);
    GpxSettings ten;
    ten.maxPoints = 10;
    Track t;
    const IoResult capped = read(gpx10(track(segment(points))), t, ten);
    EXPECT_FALSE(capped.ok);
    EXPECT_EQ(capped.message,
              "\"run.gpx\" line 15: more than 10 points, more than the log of one stage holds; cut the log "
              "to the stage");

    // One text of 17 MB is no GPX: the reader stops instead of holding it.
    const std::string endless = gpx10(track(segment(point(1, 1, "<desc>" + std::string(17 << 20, 'x')))));
    const IoResult long_ = read(endless, t);
    EXPECT_FALSE(long_.ok);
    EXPECT_EQ(long_.message,
              "\"run.gpx\" line 5: an XML element or text longer than 16 MB; this is not a GPX file");

    // 300 open elements exceed the limit of 256. None of them is ever closed, but the limit is hit
    // before the text runs out, so the message is about depth and not about a file cut short.
    std::string nested = "<gpx>\n";
    for (int i = 0; i < 300; ++i) nested += "<a>";
    const IoResult deep = read(nested, t);
    EXPECT_EQ(deep.message, "\"run.gpx\" line 2: elements nested deeper than 256; this is not a GPX file");

    // A whole log on one line of 8 MB reads; its points all stand on line 3.
    std::string oneLine = "<?xml version=\"1.0\"?>\n<gpx version=\"1.0\">\n<trk><trkseg>";
    // Each point is 64 characters, so 8 MB hold about 131000 of them. Unlike the CSV reader, which
    // refuses lines over 1 MB, this one has no quarrel with a long line.
    while (oneLine.size() < (8u << 20))
        oneLine += "<trkpt lat=\"45.1234567\" lon=\"7.1234567\"><ele>100.5</ele></trkpt>";
    oneLine += "</trkseg></trk></gpx>";
    ASSERT_TRUE(read(oneLine, t).ok);
    EXPECT_GT(t.points.size(), 100000u);
    EXPECT_EQ(t.points.back().origin, 3);
}
