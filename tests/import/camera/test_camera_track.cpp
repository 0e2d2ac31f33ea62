/*
 * Checks how readCameraTrack turns a video's GPS data track into a Track, on a real camera file
 * and on small videos built for the purpose. walkPackets makes payloads of known samples,
 * writeVideoWithTelemetry puts them in an MP4 inside a TempFolder, and the tests compare the
 * points, the CameraTrackInfo and the message that come out. Failed reads start from untouched()
 * and end in expectUntouched(), so they also prove that the caller's track survives. One test goes
 * below readCameraTrack and feeds the packets of MediaFile to parseGpmf itself, to compare the
 * spread times with the camera's own stamps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "CameraVideos.h"
#include "import/camera/CameraTrack.h"
#include "import/camera/Gpmf.h"
#include "import/camera/MediaFile.h"
#include "support/GpmfBuilder.h"
#include "support/SharedTracks.h"
#include "support/TestSupport.h"

using namespace ralvio;
using namespace ralvio::Import;
namespace gpmf = ralvio::test::gpmf;
using ralvio::test::TelemetryPacket;
using ralvio::test::TempFolder;

namespace {

// Metres between two nearby points (a flat earth is exact enough over a walk).
double metresBetween(const TrackPoint& a, const TrackPoint& b) {
    // One degree of latitude on a sphere of 6371 km radius. A degree of longitude shrinks with the
    // cosine of the latitude: at 33.1267 degrees it is about 93.1 km. The latitude of the first
    // point serves for both, which is why the points must lie close together.
    constexpr double kMetresPerDegree = 111'195.0;
    const double north = (b.latitude - a.latitude) * kMetresPerDegree;
    const double east = (b.longitude - a.longitude) * kMetresPerDegree * std::cos(a.latitude * M_PI / 180.0);
    return std::hypot(north, east);
}

std::vector<int64_t> timesOf(const Track& t) {
    std::vector<int64_t> times;
    for (const TrackPoint& p : t.points) times.push_back(p.timeMs);
    return times;
}

// The origin is the sample's 1-based number in the recording. Samples left out still use up their
// number, so gaps in this list show which ones were dropped.
std::vector<int64_t> originsOf(const Track& t) {
    std::vector<int64_t> origins;
    for (const TrackPoint& p : t.points) origins.push_back(p.origin);
    return origins;
}

// A track that a failed read must leave as it was.
Track untouched() {
    // A name that no test reads and exactly one point: a reader that clears the track, or fills
    // part of it before it fails, changes at least one of the two. expectUntouched() repeats both
    // values, so change them together.
    Track t;
    t.file = "before.gpx";
    t.points.resize(1);
    return t;
}

void expectUntouched(const Track& t) {
    EXPECT_EQ(t.file, "before.gpx");
    EXPECT_EQ(t.points.size(), 1u);
}

// Packets of `sampleCounts` GPS5 samples each, one a 1001 ms payload from 0.
std::vector<TelemetryPacket> walkPackets(const std::vector<int>& sampleCounts,
                                         const std::vector<uint32_t>& fixes = {}) {
    std::vector<TelemetryPacket> packets;
    int64_t start = 0;
    for (std::size_t k = 0; k < sampleCounts.size(); ++k) {
        // Payloads beyond the end of `fixes` get a 3D fix, so tests that don't care about the fix
        // state leave the list out.
        const uint32_t fix = k < fixes.size() ? fixes[k] : 3;
        // The accelerometer stream comes first, so the reader has to pass over a stream without
        // GPS to reach the fixes. Each payload's walk starts 1e-5 degrees (about 1.1 m) north of
        // the one before, which lets a test tell from a latitude which payload a point came from.
        packets.push_back({gpmf::payload(gpmf::accelerometerStream(200) +
                                         gpmf::gps5Stream(gpmf::walk(sampleCounts[k], 45.0 + k * 1e-5), fix)),
                           start, 1001});
        start += 1001;
    }
    return packets;
}

}  // namespace

TEST(CameraTrack, theCameraFileGivesAShortWalkInStepWithItsPicture) {
    RALVIO_SHARED_TRACK(path, "camera-with-gps.mp4");
    Track track;
    CameraTrackInfo info;
    const IoResult r = readCameraTrack(path, track, &info);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(track.file, path);
    EXPECT_EQ(track.originKind, OriginKind::Sample);
    EXPECT_FALSE(track.timesAbsolute);
    ASSERT_EQ(track.points.size(), 191u);
    EXPECT_EQ(info.device, "GoPro Max");
    EXPECT_EQ(info.payloads, 11);
    EXPECT_EQ(info.gpsSamples, 191);
    EXPECT_EQ(info.droppedWithoutFix, 0);

    // The times: from the first picture to the end of the 10.5 s video, ever later.
    EXPECT_EQ(track.points.front().timeMs, 0);
    // A sample stands at the start of its share of the packet's time, so the last one falls about
    // 55 ms short of the video's end. The lower bound fails if the last payload is lost, the upper
    // one if its samples are spread too far.
    EXPECT_GT(track.points.back().timeMs, 10'400);
    EXPECT_LT(track.points.back().timeMs, 10'517);
    for (std::size_t i = 1; i < track.points.size(); ++i) {
        EXPECT_GT(track.points[i].timeMs, track.points[i - 1].timeMs) << i;
        // Nothing was dropped here, so the numbers run on across the 11 payloads without a gap.
        EXPECT_EQ(track.points[i].origin, int64_t(i) + 1);
    }

    // One place, not scattered: every fix within a few metres of the walk's line.
    double latitude = 0, longitude = 0;
    // A plain mean of the degrees will do, because the walk is short and far from the 180 degree
    // meridian.
    for (const TrackPoint& p : track.points) {
        latitude += p.latitude;
        longitude += p.longitude;
    }
    TrackPoint middle;
    middle.latitude = latitude / double(track.points.size());
    middle.longitude = longitude / double(track.points.size());
    std::printf("camera walk: %zu fixes around %.6f, %.6f (%.1f m from first to last)\n", track.points.size(),
                middle.latitude, middle.longitude, metresBetween(track.points.front(), track.points.back()));
    // 1e-3 degrees is about 111 m to the north and 93 m to the east.
    EXPECT_NEAR(middle.latitude, 33.1267, 1e-3);  // Carlsbad, California
    EXPECT_NEAR(middle.longitude, -117.3273, 1e-3);
    double length = 0;
    for (std::size_t i = 0; i < track.points.size(); ++i) {
        // At 2 m/s for 10.5 s the walk is at most 21 m long, so its ends lie some 10.5 m from the
        // middle; the rest of the 15 m is room for GPS noise.
        EXPECT_LT(metresBetween(track.points[i], middle), 15.0) << i;
        if (i > 0) length += metresBetween(track.points[i - 1], track.points[i]);
        EXPECT_NEAR(track.points[i].altitude, -23.0, 3.0) << i;  // above the ellipsoid, by the sea
    }
    // A walk: 0.5 to 2 m/s as the receiver measures it, and as far as that takes one in 10.5 s.
    std::vector<double> speeds;
    for (const TrackPoint& p : track.points) speeds.push_back(p.speed);
    std::sort(speeds.begin(), speeds.end());
    EXPECT_GT(speeds.front(), 0.5);
    EXPECT_LT(speeds.back(), 2.0);
    // With 191 sorted speeds, index 95 has 95 values on either side.
    const double medianSpeed = speeds[speeds.size() / 2];
    // The length comes from the positions and the speed from a field of its own, so a wrong scale
    // in either one breaks the match. At a median of 1.2 m/s the walk should be 12.6 m long, give
    // or take 6.3 m.
    EXPECT_NEAR(length, medianSpeed * 10.5, 0.5 * medianSpeed * 10.5);

    // Its GPS puts the first picture at 23:45:15 UTC on 2019-11-18.
    EXPECT_NEAR(double(info.utcAtVideoStartMs), 1574120715400.0, 1000.0);
}

// This camera also stamps when it took in each payload's first GPS sample
// (STMP, its own clock from the start of the recording): the times spread over
// the packets stay within two sample intervals before those stamps.
TEST(CameraTrack, packetTimesStayCloseToTheCamerasOwnStamps) {
    RALVIO_SHARED_TRACK(path, "camera-with-gps.mp4");
    MediaFile file;
    ASSERT_TRUE(file.open(path).ok);
    std::vector<GpmfPayload> payloads;
    MediaFile::Packet packet;
    IoResult error;
    // Parses each packet alone, with its own start and duration. The count of 11 below shows that
    // the loop did not end early.
    while (file.nextPacket(file.telemetryStream(), packet, error))
        payloads.push_back(parseGpmf(packet.bytes, packet.startMs, packet.durationMs));
    ASSERT_EQ(payloads.size(), 11u);
    // The extremes start on the wrong side of any real value, so the first sample replaces both.
    double least = 1e9, most = -1e9, sum = 0;
    int count = 0;
    // The last payload is left out: its step would need the stamp of a payload after it.
    for (std::size_t k = 0; k + 1 < payloads.size(); ++k) {
        const GpmfPayload& p = payloads[k];
        // Must stop here on NaN: std::min and std::max as called below would pass over it and
        // leave the extremes looking fine.
        ASSERT_FALSE(std::isnan(p.firstSampleStampMs)) << k;
        // The stamps' own spacing: from this payload's first sample to the next one's.
        const double step =
            (payloads[k + 1].firstSampleStampMs - p.firstSampleStampMs) / double(p.points.size());
        EXPECT_NEAR(step, 55.0, 1.0) << k;  // the receiver's 18 Hz
        for (std::size_t i = 0; i < p.points.size(); ++i) {
            // How much later the camera's clock puts sample i than the packet times do. With a
            // stamp of 60, a step of 55 and a packet time of 111 for i = 2, it is 60 + 110 - 111 =
            // 59 ms.
            const double ahead = p.firstSampleStampMs + double(i) * step - double(p.points[i].timeMs);
            least = std::min(least, ahead);
            most = std::max(most, ahead);
            sum += ahead;
            ++count;
        }
    }
    std::printf("camera stamps come %.1f to %.1f ms (mean %.1f) after the packet times of %d samples\n",
                least, most, sum / count, count);
    EXPECT_GE(least, 0.0);
    EXPECT_LE(most, 2 * 55.0);
}

TEST(CameraTrack, aVideoWithoutADataTrackHoldsNoGpsTrack) {
    const std::string path = test::plainVideo({});
    Track track = untouched();
    const IoResult r = readCameraTrack(path, track);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "The video \"" + path + "\" holds no GPS track: give a GPS log with it");
    expectUntouched(track);
}

TEST(CameraTrack, aFileThatCannotBeOpenedIsNamed) {
    TempFolder dir;
    dir.write("notes.mp4", std::string(4000, 'x'));
    dir.write("empty.mp4", "");
    struct Case {
        std::string path;
        std::string reason;
    };
    // An empty reason is found in any string, so for the empty file just the opening of the
    // message is checked. The other reasons are the error texts of the system and of FFmpeg.
    const Case cases[] = {
        {dir.file("missing.mp4"), "No such file or directory"},
        {dir.file("notes.mp4"), "Invalid data found when processing input"},
        {dir.file("empty.mp4"), ""},
        {dir.path(), "Is a directory"},
    };
    for (const Case& c : cases) {
        Track track = untouched();
        const IoResult r = readCameraTrack(c.path, track);
        EXPECT_FALSE(r.ok) << c.path;
        // rfind with position 0 can match at the very start alone, which makes this a test for a
        // prefix.
        EXPECT_EQ(r.message.rfind("Cannot open the video \"" + c.path + "\"", 0), 0u) << r.message;
        EXPECT_NE(r.message.find(c.reason), std::string::npos) << r.message;
        expectUntouched(track);
    }
}

TEST(CameraTrack, eachPayloadsSamplesSpreadOverItsPacketsTime) {
    TempFolder dir;
    const std::string path = dir.file("camera.mp4");
    test::writeVideoWithTelemetry(path, walkPackets({5, 4, 6}));
    Track track;
    CameraTrackInfo info;
    const IoResult r = readCameraTrack(path, track, &info);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(info.payloads, 3);
    EXPECT_EQ(info.device, "Test Camera");
    // Sample i of n stands at start + i * duration / n, rounded to the nearest millisecond with
    // halves going up. In the third payload the step is 1001 / 6 = 166.83, so sample 3 falls at
    // 2002 + 500.5 = 2502.5 and becomes 2503. Rounding the step first would let the error grow
    // along the payload.
    EXPECT_EQ(timesOf(track), (std::vector<int64_t>{0, 200, 400, 601, 801,                  // 5 over 1001 ms
                                                    1001, 1251, 1502, 1752,                 // 4
                                                    2002, 2169, 2336, 2503, 2669, 2836}));  // 6
    EXPECT_EQ(originsOf(track), (std::vector<int64_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    // Index 5 is the first sample of the second payload, after the five of the first.
    EXPECT_NEAR(track.points[5].latitude, 45.0 + 1e-5, 1e-7);
}

TEST(CameraTrack, timesCountFromTheVideosFirstPicture) {
    struct Case {
        int64_t pictureMs;  // where the first picture stands in the file's clock
        int64_t dataMs;     // where the first payload does
        int64_t firstPointMs;
    };
    // What counts is dataMs - pictureMs. The two cases with the picture at 500 fail if the reader
    // takes the file's clock as it is: the points would start at 500 and 1500 instead of 0 and
    // 1000.
    for (const Case& c : {Case{0, 0, 0}, Case{0, 1000, 1000}, Case{500, 500, 0}, Case{500, 1500, 1000}}) {
        TempFolder dir;
        const std::string path = dir.file("late.mp4");
        auto packets = walkPackets({4, 4});
        for (auto& p : packets) p.startMs += c.dataMs;
        test::writeVideoWithTelemetry(path, packets, 4.0, c.pictureMs);
        Track track;
        const IoResult r = readCameraTrack(path, track);
        ASSERT_TRUE(r.ok) << r.message;
        ASSERT_EQ(track.points.size(), 8u);
        EXPECT_EQ(track.points[0].timeMs, c.firstPointMs) << c.pictureMs << " " << c.dataMs;
        EXPECT_EQ(track.points[1].timeMs, c.firstPointMs + 250) << c.pictureMs << " " << c.dataMs;
        EXPECT_EQ(track.points[4].timeMs, c.firstPointMs + 1001) << c.pictureMs << " " << c.dataMs;
    }
}

TEST(CameraTrack, aLastPayloadWithoutItsDurationLastsAsLongAsTheOneBefore) {
    TempFolder dir;
    const std::string path = dir.file("open-end.mp4");
    auto packets = walkPackets({4, 4});
    // The payloads now start at 1500 and 2501 in the file's clock, which is 1000 and 2001 after
    // the first picture at 500.
    for (auto& p : packets) p.startMs += 1500;
    // Written so, this libavformat reads the last packet of a data track that
    // starts after the picture without its duration.
    test::writeVideoWithTelemetry(path, packets, 4.0, 500);
    MediaFile file;
    ASSERT_TRUE(file.open(path).ok);
    MediaFile::Packet packet;
    IoResult error;
    double lastDurationMs = -1;
    while (file.nextPacket(file.telemetryStream(), packet, error)) lastDurationMs = packet.durationMs;
    // A file that keeps the duration would pass without using the borrowed one, so the test is
    // skipped rather than counted as a success. The starting value of -1 also leads here if no
    // packet was read at all.
    if (lastDurationMs != 0) GTEST_SKIP() << "the file keeps the last duration (" << lastDurationMs << " ms)";

    Track track;
    ASSERT_TRUE(readCameraTrack(path, track).ok);
    ASSERT_EQ(track.points.size(), 8u);
    // The last four times need the 1001 ms of the payload before: 2001 + 250.25 gives 2251, and so
    // on. With a duration of 0 all four would be 2001.
    EXPECT_EQ(timesOf(track), (std::vector<int64_t>{1000, 1250, 1501, 1751, 2001, 2251, 2502, 2752}));
}

TEST(CameraTrack, samplesWithoutAFixAreLeftOutAndCounted) {
    TempFolder dir;
    const std::string path = dir.file("lost.mp4");
    test::writeVideoWithTelemetry(path, walkPackets({4, 4, 4}, {3, 0, 3}));
    Track track;
    CameraTrackInfo info;
    const IoResult r = readCameraTrack(path, track, &info);
    ASSERT_TRUE(r.ok) << r.message;
    // The read succeeds, and the message is a notice to the user, not an error.
    EXPECT_EQ(r.message, "4 of the 12 GPS samples of \"" + path + "\" had no fix and were left out");
    EXPECT_EQ(info.gpsSamples, 12);
    EXPECT_EQ(info.droppedWithoutFix, 4);
    // Samples 5 to 8 belong to the payload without a fix. The next point keeps number 9 and its
    // time of 2002 ms; neither closes up over the gap.
    EXPECT_EQ(originsOf(track), (std::vector<int64_t>{1, 2, 3, 4, 9, 10, 11, 12}));
    EXPECT_EQ(track.points[4].timeMs, 2002);
}

TEST(CameraTrack, aVideoWithoutUsableGpsSaysSo) {
    struct Case {
        const char* what;
        std::vector<TelemetryPacket> packets;
        std::string message;
    };
    const std::vector<TelemetryPacket> noGps = {{gpmf::payload(gpmf::accelerometerStream(200)), 0, 1001},
                                                {gpmf::payload(gpmf::accelerometerStream(200)), 1001, 1001}};
    // A GPS that was present but had no fix gets a message of its own, with the sample count,
    // because a different cause lies behind it than in a video without GPS. Both fail the read.
    const Case cases[] = {
        {"GPS never locked", walkPackets({4, 4}, {0, 0}),
         "never had a fix (8 samples): give a GPS log with it"},
        {"telemetry without GPS", noGps, "holds no GPS track: give a GPS log with it"},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        const std::string path = dir.file("nogps.mp4");
        test::writeVideoWithTelemetry(path, c.packets);
        Track track = untouched();
        const IoResult r = readCameraTrack(path, track);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_NE(r.message.find("\"" + path + "\""), std::string::npos) << r.message;
        EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
        expectUntouched(track);
    }
}

TEST(CameraTrack, aDamagedPayloadIsNamedByItsTimeAndNothingIsRead) {
    TempFolder dir;
    const std::string path = dir.file("damaged.mp4");
    auto packets = walkPackets({4, 4, 4, 4});
    // The outer DEVC still claims its full length, so it now needs 10 bytes more than the packet
    // holds.
    packets[2].bytes.resize(packets[2].bytes.size() - 10);
    test::writeVideoWithTelemetry(path, packets);
    Track track = untouched();
    const IoResult r = readCameraTrack(path, track);
    EXPECT_FALSE(r.ok);
    // The third packet starts at 2 * 1001 ms, hence 2.002 s, and payloads are numbered from 1. The
    // test stops at "needs" so that it does not depend on the payload's size. Two sound payloads
    // come before the damaged one, and still no point may reach the track.
    EXPECT_EQ(r.message.rfind("The GPS track of \"" + path +
                                  "\" is damaged in its payload at 2.002 s of the video "
                                  "(payload 3): 'DEVC' needs",
                              0),
              0u)
        << r.message;
    expectUntouched(track);
}

// The GPS clock of a camera's first payload is often not yet set; the UTC of
// the first picture follows what the other payloads agree on.
TEST(CameraTrack, theUtcOfTheFirstPictureOutvotesAStaleFirstPayload) {
    TempFolder dir;
    const std::string path = dir.file("utc.mp4");
    // Taking off each payload's start (0, 1001, 2002, 3003 ms) leaves 23:45:14.000 for the first
    // and 23:45:15.469 for the other three. The answer has to be the value they share: a mean of
    // the four would give about 15.102 s, and trusting the first payload 14.000 s.
    const char* gpsu[] = {"191118234514.000", "191118234516.470", "191118234517.471", "191118234518.472"};
    std::vector<TelemetryPacket> packets;
    for (int k = 0; k < 4; ++k)
        packets.push_back({gpmf::payload(gpmf::gps5Stream(gpmf::walk(3), 3, gpsu[k])), k * 1001, 1001});
    test::writeVideoWithTelemetry(path, packets);
    Track track;
    CameraTrackInfo info;
    ASSERT_TRUE(readCameraTrack(path, track, &info).ok);
    EXPECT_EQ(info.utcAtVideoStartMs, 1574120715469);  // 2019-11-18T23:45:15.469Z
}
