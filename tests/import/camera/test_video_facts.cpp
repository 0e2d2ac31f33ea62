/*
 * Runs videoFacts on files on disk and checks what it reports: whether the video opened, its
 * length, its creation time, and whether it carries GPS and at what UTC that starts. The input is
 * plain videos made on demand, MP4s with built telemetry, one shared camera recording, and files
 * that are no video. A time that is not known is kNoTime, which the tests keep apart from a
 * failure to open. The creation time and the GPS time are reported side by side; neither corrects
 * the other.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "CameraVideos.h"
#include "import/camera/VideoFacts.h"
#include "support/GpmfBuilder.h"
#include "support/SharedTracks.h"
#include "support/TestSupport.h"

using namespace ralvio;
using namespace ralvio::Import;
namespace gpmf = ralvio::test::gpmf;
using ralvio::test::PlainVideo;
using ralvio::test::TempFolder;

namespace {

constexpr int64_t kMay2024 = 1714979289000;  // 2024-05-06T07:08:09Z
constexpr uint32_t kMp4Epoch = 2082844800;   // 1904 to 1970, in seconds

// Binary mode keeps the bytes as they are on every platform, which the byte offsets in
// withMovieDate rely on. The empty second iterator marks the end of the stream.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A copy of an MP4 whose movie header (not its tracks' headers) says another
// creation time: `seconds` since 1970, or 0 for none.
std::string withMovieDate(const TempFolder& dir, const std::string& source, uint32_t seconds) {
    std::string bytes = readAll(source);
    // `at` is where the box's four-letter type starts, so the creation time begins 8 bytes on,
    // after the type and the 4 bytes of version and flags. This offset and the 4-byte width fit a
    // version 0 header.
    const std::size_t at = bytes.find("mvhd");
    EXPECT_NE(at, std::string::npos);
    // Zero has to stay zero, since adding the epoch would store a real date, 1970, instead of
    // none. For the 2024 date used below the sum is 3797827689, which needs the unsigned 32 bits.
    const uint32_t value = seconds == 0 ? 0 : seconds + kMp4Epoch;
    // MP4 numbers are big-endian, so the first byte written is the highest, shifted by 24.
    for (int i = 0; i < 4; ++i)
        bytes[at + 8 + i] = static_cast<char>(value >> (24 - 8 * i));  // after version, flags
    // Every call uses this one name, so a caller has to read the copy before it asks for the next.
    dir.write("patched.mp4", bytes);
    return dir.file("patched.mp4");
}

}  // namespace

TEST(VideoFacts, tellsTheLengthAndTheCreationTimeOfTheMetadata) {
    struct Case {
        PlainVideo video;
        int64_t creationUtcMs;
    };
    // The file with the offset +02:00 must give the same instant as the UTC ones: 09:08:09 less
    // two hours is 07:08:09. The rows without a date expect kNoTime, not the time the file was
    // made, and the 3-second row shows that the length is measured rather than constant.
    const Case cases[] = {
        {{"mp4", 2.0, "2024-05-06T07:08:09Z"}, kMay2024},
        {{"mov", 2.0, "2024-05-06T07:08:09Z"}, kMay2024},
        {{"mkv", 2.0, "2024-05-06T07:08:09.250000Z"}, kMay2024 + 250},  // Matroska keeps the fraction
        {{"mkv", 2.0, "2024-05-06T09:08:09+02:00"}, kMay2024},
        {{"mp4", 2.0, ""}, kNoTime},
        {{"mkv", 2.0, ""}, kNoTime},
        {{"mp4", 3.0, ""}, kNoTime},
    };
    for (const Case& c : cases) {
        const std::string path = test::plainVideo(c.video);
        const VideoFacts facts = videoFacts(path);
        ASSERT_TRUE(facts.opened.ok) << path << ": " << facts.opened.message;
        EXPECT_EQ(facts.lengthMs, int64_t(c.video.seconds * 1000)) << path;
        EXPECT_EQ(facts.creationUtcMs, c.creationUtcMs) << path;
        EXPECT_FALSE(facts.hasGpsTrack) << path;
        EXPECT_EQ(facts.gpsUtcAtStartMs, kNoTime) << path;
    }
}

// The movie's own date is the one tools and users set; a track's date stands
// in only where the movie has none.
TEST(VideoFacts, theContainersDateWinsOverTheVideoStreams) {
    TempFolder dir;
    const std::string dated = test::plainVideo({"mp4", 2.0, "2024-05-06T07:08:09Z"});
    // The patch leaves the track's date alone, so the result tells which date was read: 1714982889
    // is 3600 s after the track's 1714979289. With the movie's date set to zero, the track's own
    // must come back.
    EXPECT_EQ(videoFacts(withMovieDate(dir, dated, 1714982889)).creationUtcMs, kMay2024 + 3'600'000);
    EXPECT_EQ(videoFacts(withMovieDate(dir, dated, 0)).creationUtcMs, kMay2024);
}

TEST(VideoFacts, theCameraFileCarriesItsGpsAndItsClocksDate) {
    RALVIO_SHARED_TRACK(path, "camera-with-gps.mp4");
    const VideoFacts facts = videoFacts(path);
    ASSERT_TRUE(facts.opened.ok) << facts.opened.message;
    EXPECT_EQ(facts.lengthMs, 10517);
    EXPECT_TRUE(facts.hasGpsTrack);
    // The camera wrote its own clock, local time in California, as UTC; its GPS knows better.
    EXPECT_EQ(facts.creationUtcMs, 1574091932000);  // "2019-11-18T15:45:32Z"
    // The tolerance of one second is far below the gap between the two clocks, 28783.4 s or about
    // 8 h, so a GPS time taken from the metadata would fail here.
    EXPECT_NEAR(double(facts.gpsUtcAtStartMs), 1574120715400.0, 1000.0);
    std::printf("camera file: metadata says %lld, its GPS %lld: %.1f h apart\n",
                (long long)facts.creationUtcMs, (long long)facts.gpsUtcAtStartMs,
                (facts.gpsUtcAtStartMs - facts.creationUtcMs) / 3.6e6);
}

TEST(VideoFacts, telemetryTellsWhetherItCarriesGps) {
    struct Case {
        const char* what;
        std::string payload;
        bool gps;
        bool utc;
    };
    // GPS without a fix still counts as a GPS track, but its clock is not believed, so hasGpsTrack
    // is true while the start time stays kNoTime. Telemetry alone is not enough either: an
    // accelerometer stream gives neither.
    const Case cases[] = {
        {"GPS with a fix", gpmf::payload(gpmf::gps5Stream(gpmf::walk(5))), true, true},
        {"GPS without a fix", gpmf::payload(gpmf::gps5Stream(gpmf::walk(5), 0)), true, false},
        {"no GPS", gpmf::payload(gpmf::accelerometerStream(100)), false, false},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        const std::string path = dir.file("camera.mp4");
        // The same payload is written twice, the second beginning at 1001 where the first ends, so
        // the answer has to hold for telemetry of more than one sample.
        test::writeVideoWithTelemetry(path, {{c.payload, 0, 1001}, {c.payload, 1001, 1001}});
        const VideoFacts facts = videoFacts(path);
        ASSERT_TRUE(facts.opened.ok) << c.what << ": " << facts.opened.message;
        EXPECT_EQ(facts.hasGpsTrack, c.gps) << c.what;
        EXPECT_EQ(facts.gpsUtcAtStartMs != kNoTime, c.utc) << c.what;
    }
}

TEST(VideoFacts, aFileThatIsNoVideoSaysWhyAndNamesIt) {
    TempFolder dir;
    dir.write("notes.mp4", std::string(4000, 'x'));
    struct Case {
        std::string path;
        std::string reason;
    };
    // Three different stages fail here: the file is not there, its content is no media in spite of
    // the .mp4 name, or it opens as media but holds only sound. The message is compared whole, so
    // the path and the wording of the reason are both fixed.
    const Case cases[] = {
        {dir.file("missing.mp4"), "No such file or directory"},
        {dir.file("notes.mp4"), "Invalid data found when processing input"},
        {test::audioOnlyFile(), "no video stream"},
    };
    for (const Case& c : cases) {
        const VideoFacts facts = videoFacts(c.path);
        EXPECT_FALSE(facts.opened.ok) << c.path;
        EXPECT_EQ(facts.opened.message, "Cannot open the video \"" + c.path + "\": " + c.reason);
        // After a failure the other facts keep their neutral values, so a caller cannot mistake
        // leftovers for a length or a date.
        EXPECT_EQ(facts.lengthMs, 0);
        EXPECT_EQ(facts.creationUtcMs, kNoTime);
    }
}
