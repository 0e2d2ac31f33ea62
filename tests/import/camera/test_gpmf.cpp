/*
 * Checks parseGpmf on single payloads held in memory, with no video file around them. Most
 * payloads are put together by the GpmfBuilder helpers and then bent in one respect; the others
 * are raw payloads of real cameras read from shared files. The parse() helper supplies the usual
 * time span and first sample number, and the tests look at the points, the counts, the UTC, the
 * list of streams or the error text. The damage tests hold the parser to one rule: a payload with
 * an error gives no points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "import/camera/Gpmf.h"
#include "support/GpmfBuilder.h"
#include "support/SharedTracks.h"

using namespace ralvio::Import;
namespace gpmf = ralvio::test::gpmf;

namespace {

// The span only views the string's bytes. A temporary passed in lives until the full expression
// ends, so it outlasts the parsing. The defaults describe the first payload of a recording: it
// starts at 0, lasts 1001 ms and its samples count from 1.
GpmfPayload parse(const std::string& bytes, double startMs = 0, double durationMs = 1001,
                  int64_t firstSample = 1) {
    return parseGpmf(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), startMs,
                     durationMs, firstSample);
}

std::string readAll(const std::string& path) {
    // Binary mode keeps the bytes as they are on platforms that translate line ends. A file that
    // cannot be opened gives an empty string, which parses without an error, so callers have to
    // check the contents as well as ok().
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<int64_t> timesOf(const GpmfPayload& p) {
    std::vector<int64_t> times;
    for (const TrackPoint& point : p.points) times.push_back(point.timeMs);
    return times;
}

std::vector<int64_t> originsOf(const GpmfPayload& p) {
    std::vector<int64_t> origins;
    for (const TrackPoint& point : p.points) origins.push_back(point.origin);
    return origins;
}

// A GPS stream with the given KLVs in place of the usual ones.
std::string streamOf(const std::string& klvs) {
    return gpmf::payload(gpmf::nest("STRM", klvs));
}

// 2019-11-18T23:45:14Z.
constexpr int64_t kWalkUtcMs = 1574120714000;

}  // namespace

TEST(ParseGpmf, spreadsAPayloadsSamplesEvenlyOverItsTime) {
    const auto fixes = gpmf::walk(4, 33.1267, -117.3273, -23.0);
    // A payload from the middle of a recording: it starts at 1001 ms and its first sample is
    // number 10. Both must carry through, giving times from 1001 and origins from 10. The step is
    // 1001 / 4 = 250.25 ms, so the third sample falls at 1501.5 and rounds up to 1502.
    const GpmfPayload p =
        parse(gpmf::payload(gpmf::accelerometerStream(200) + gpmf::gps5Stream(fixes)), 1001, 1001, 10);
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.device, "Test Camera");
    EXPECT_EQ(p.gpsSamples, 4);
    EXPECT_EQ(p.droppedWithoutFix, 0);
    EXPECT_EQ(timesOf(p), (std::vector<int64_t>{1001, 1251, 1502, 1752}));
    EXPECT_EQ(originsOf(p), (std::vector<int64_t>{10, 11, 12, 13}));
    for (std::size_t i = 0; i < fixes.size(); ++i) {
        // The tolerances are one step of the stored integers under the usual divisors: 1e-7
        // degrees for 10,000,000 and 1e-3 for 1000. The speed must be the 2D one, not the 3D speed
        // that follows it in the sample.
        EXPECT_NEAR(p.points[i].latitude, fixes[i].latitude, 1e-7);
        EXPECT_NEAR(p.points[i].longitude, fixes[i].longitude, 1e-7);
        EXPECT_NEAR(p.points[i].altitude, fixes[i].altitude, 1e-3);
        EXPECT_NEAR(p.points[i].speed, fixes[i].speed2d, 1e-3);
    }
    EXPECT_EQ(p.utcAtStartMs, kWalkUtcMs);
}

TEST(ParseGpmf, aPayloadWithoutTimeSpansIsRefusedAndANegativeDurationIsNone) {
    const std::string bytes = gpmf::payload(gpmf::gps5Stream(gpmf::walk(3)));
    // Without a finite start no sample can be given a time, so the payload is refused. A useless
    // duration is milder: the samples are kept and all stand at the start.
    EXPECT_FALSE(parse(bytes, std::nan("")).ok());
    EXPECT_FALSE(parse(bytes, INFINITY).ok());
    EXPECT_EQ(timesOf(parse(bytes, 500, -40)), (std::vector<int64_t>{500, 500, 500}));
    EXPECT_EQ(timesOf(parse(bytes, 500, std::nan(""))), (std::vector<int64_t>{500, 500, 500}));
}

TEST(ParseGpmf, gps5FixStateDecidesWhichSamplesStay) {
    struct Case {
        const char* what;
        std::string stream;
        int points;
        bool altitude;
        bool utc;
    };
    const auto fixes = gpmf::walk(5);
    // Built by hand because gps5Stream() writes a fix state. Without GPSF nothing says that the
    // fixes are bad, so they are kept, height included.
    const std::string withoutGpsf = gpmf::nest(
        "STRM", gpmf::gpsu("191118234514.000") + gpmf::scal(gpmf::gps5Scale()) + gpmf::gps5(fixes));
    const Case cases[] = {
        {"no lock", gpmf::gps5Stream(fixes, 0), 0, false, false},
        {"2D fix: its height is a guess", gpmf::gps5Stream(fixes, 2), 5, false, true},
        {"3D fix", gpmf::gps5Stream(fixes, 3), 5, true, true},
        {"no GPSF: kept", withoutGpsf, 5, true, true},
    };
    for (const Case& c : cases) {
        const GpmfPayload p = parse(gpmf::payload(c.stream));
        ASSERT_TRUE(p.ok()) << c.what << ": " << p.error;
        // gpsSamples counts what the payload held, dropped samples included, so points and dropped
        // ones always add up to 5 here.
        EXPECT_EQ(p.gpsSamples, 5) << c.what;
        EXPECT_EQ(int(p.points.size()), c.points) << c.what;
        EXPECT_EQ(p.droppedWithoutFix, 5 - c.points) << c.what;
        for (const TrackPoint& point : p.points) EXPECT_EQ(point.hasAltitude(), c.altitude) << c.what;
        // Without a lock the GPS time is not used either, and utcAtStartMs stays at kNoTime even
        // though the stream carries a GPSU.
        EXPECT_EQ(p.utcAtStartMs != kNoTime, c.utc) << c.what;
    }
}

TEST(ParseGpmf, gps9UsesEachSamplesOwnFixAndTime) {
    auto fixes = gpmf::walk(4);
    // Unlike GPS5, where one GPSF covers the payload, each GPS9 sample has its own state: the
    // second sample is dropped, the third keeps its position but loses its height.
    const uint16_t fixStates[] = {3, 0, 2, 3};
    for (int i = 0; i < 4; ++i) {
        fixes[i].daysSince2000 = 7261;  // 2019-11-18
        // The samples are 0.25 s apart in UTC and also in the payload's time (1000 ms / 4), so
        // each of them leads back to the same UTC at the start: the last gives 14.75 - 0.75 = 14
        // s.
        fixes[i].secondsOfDay = 23 * 3600 + 45 * 60 + 14 + 0.25 * i;
        fixes[i].fix = fixStates[i];
    }
    const GpmfPayload p = parse(gpmf::payload(gpmf::gps9Stream(fixes)), 5000, 1000);
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.gpsSamples, 4);
    EXPECT_EQ(p.droppedWithoutFix, 1);
    EXPECT_EQ(originsOf(p), (std::vector<int64_t>{1, 3, 4}));
    // The dropped sample keeps its place at 5250 ms; the other three are not spread again over the
    // whole second.
    EXPECT_EQ(timesOf(p), (std::vector<int64_t>{5000, 5500, 5750}));
    EXPECT_TRUE(p.points[0].hasAltitude());
    EXPECT_FALSE(p.points[1].hasAltitude());
    // Point 2 is fix 3, since fix 1 was dropped before it.
    EXPECT_NEAR(p.points[2].latitude, fixes[3].latitude, 1e-7);
    EXPECT_EQ(p.utcAtStartMs, kWalkUtcMs);
    ASSERT_EQ(p.streams.size(), 1u);
    EXPECT_EQ(p.streams[0].key, "GPS9");
    // '?' marks a sample made of fields of different types, which a TYPE entry lists; the scale
    // then has one divisor for each of the nine fields.
    EXPECT_EQ(p.streams[0].type, '?');
    EXPECT_EQ(p.streams[0].scale.size(), 9u);
}

TEST(ParseGpmf, prefersGps9WhenThePayloadRepeatsItsFixesAsGps5) {
    auto nine = gpmf::walk(10, 46.0, 8.0);
    for (auto& f : nine) f.daysSince2000 = 7261;
    // GPS5 stands first, so a parser that took the first GPS stream would report 18 samples, and
    // one that added both up would report 28.
    const GpmfPayload p = parse(gpmf::payload(gpmf::gps5Stream(gpmf::walk(18)) + gpmf::gps9Stream(nine)));
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.gpsSamples, 10);
    ASSERT_EQ(p.points.size(), 10u);
    EXPECT_NEAR(p.points[0].latitude, 46.0, 1e-7);
}

TEST(ParseGpmf, aStreamsPropertiesDoNotReachTheNextStream) {
    // The first stream has the SCAL, the second one the GPS5 that needs it. If properties leaked
    // from stream to stream, this would parse and scale the fixes with a foreign SCAL.
    const std::string bytes =
        gpmf::payload(gpmf::nest("STRM", gpmf::scal(gpmf::gps5Scale()) + gpmf::text("STNM", "other")) +
                      gpmf::nest("STRM", gpmf::u32("GPSF", 3) + gpmf::gps5(gpmf::walk(2))));
    const GpmfPayload p = parse(bytes);
    EXPECT_NE(p.error.find("'GPS5' comes without its SCAL"), std::string::npos) << p.error;
}

TEST(ParseGpmf, oneDivisorScalesEveryField) {
    // Values as raw integers: 10 times the wanted ones.
    std::string data;
    // Five big-endian 32-bit fields make one sample of 20 bytes, the size given to klv() below.
    // The last value, 15, is the 3D speed, which the test does not compare.
    for (int32_t v : {450, 70, 3000, 14, 15}) data += gpmf::bigEndian(uint32_t(v), 4);
    const GpmfPayload p = parse(streamOf(gpmf::scal({10}) + gpmf::klv("GPS5", 'l', 20, 1, data)));
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_EQ(p.points.size(), 1u);
    EXPECT_EQ(p.points[0].latitude, 45.0);
    EXPECT_EQ(p.points[0].longitude, 7.0);
    EXPECT_EQ(p.points[0].altitude, 300.0);
    // Exact equality holds because the raw value is divided: 14 / 10 rounds to the same double as
    // 1.4, while 14 * 0.1 does not.
    EXPECT_EQ(p.points[0].speed, 1.4);
}

TEST(ParseGpmf, zeroPaddingAfterTheLastKlvIsNoDamage) {
    const std::string whole = gpmf::payload(gpmf::gps5Stream(gpmf::walk(3)));
    // 1 and 3 zeros are too short for an 8-byte KLV header, 8 fill exactly one and 64 several.
    // Other leftover bytes are an error, as the "GPS" tail in damagedPayloadsSayWhatIsWrong shows.
    for (std::size_t zeros : {1u, 3u, 8u, 64u}) {
        const GpmfPayload p = parse(whole + std::string(zeros, '\0'));
        EXPECT_TRUE(p.ok()) << zeros << ": " << p.error;
        EXPECT_EQ(p.points.size(), 3u) << zeros;
    }
    EXPECT_TRUE(parse("").ok());
}

TEST(ParseGpmf, aPayloadCutShortAnywhereGivesAMessageAndNoPoints) {
    const std::string whole = gpmf::payload(gpmf::accelerometerStream(20) + gpmf::gps5Stream(gpmf::walk(6)));
    // Starts at 1 because an empty payload is valid. From there on each prefix has to fail: under
    // 8 bytes the header itself is cut, beyond that the outer container claims more than is left.
    for (std::size_t size = 1; size < whole.size(); ++size) {
        const GpmfPayload p = parse(whole.substr(0, size));
        EXPECT_FALSE(p.ok()) << "cut at " << size;
        EXPECT_TRUE(p.points.empty()) << "cut at " << size;
    }
}

TEST(ParseGpmf, damagedPayloadsSayWhatIsWrong) {
    const auto fixes = gpmf::walk(2);
    std::string gpsClaimsTen = gpmf::gps5(fixes);
    // A KLV header is a 4-byte key, a type, a sample size and a 16-bit big-endian repeat count, so
    // byte 7 is the low byte of that count. Ten samples of 20 bytes need 200 bytes, and two are
    // there: 40.
    gpsClaimsTen[7] = 10;  // repeat 10, data for 2
    std::string strmClaimsMore = gpmf::gps5Stream(fixes);
    // Raises the stream's own repeat count by 8, so that it reaches past the end of the device
    // around it.
    strmClaimsMore[7] = static_cast<char>(strmClaimsMore[7] + 8);
    std::string endless;
    // Each turn wraps the result in one more DEVC, 1000 in the end. The parser has to give up at
    // its depth limit instead of recursing all the way down.
    for (int i = 0; i < 1000; ++i) endless = gpmf::nest("DEVC", endless);
    std::string gps9Data(64, '\0');

    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    // The messages are parts of the full error text, so wording around them may change. The text
    // case is 20 samples of 1 byte, as many bytes as one real GPS5 sample: type and sample size
    // must decide, not the total. A SCAL needs one divisor for the whole sample or one for each
    // field, so 3 for 5 fields is refused.
    const Case cases[] = {
        {"a sample count beyond its data", streamOf(gpmf::scal(gpmf::gps5Scale()) + gpsClaimsTen),
         "'GPS5' needs 200 bytes, its container has 40 left"},
        {"a stream larger than its device", gpmf::payload(strmClaimsMore), "'STRM' needs"},
        {"endless nesting", endless, "nested deeper than 8 levels"},
        {"bytes that are no key", gpmf::payload(std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8)),
         "no GPMF key where one should start (byte 40)"},
        {"a header cut off", gpmf::payload(gpmf::gps5Stream(fixes)) + "GPS",
         "the data ends inside a KLV header"},
        {"GPS5 of three fields",
         streamOf(gpmf::scal(gpmf::gps5Scale()) + gpmf::klv("GPS5", 'l', 12, 1, "0123456789ab")),
         "'GPS5' samples of 12 bytes (type 'l') do not hold its fields"},
        {"GPS5 of text", streamOf(gpmf::scal(gpmf::gps5Scale()) + gpmf::text("GPS5", "0123456789abcdefghij")),
         "'GPS5' samples of 1 byte (type 'c') do not hold its fields"},
        {"GPS5 without its scale", streamOf(gpmf::gps5(fixes)), "'GPS5' comes without its SCAL"},
        {"a scale of 0", streamOf(gpmf::scal({10000000, 0, 1000, 1000, 100}) + gpmf::gps5(fixes)),
         "SCAL of 'GPS5' divides by 0"},
        {"too few divisors", streamOf(gpmf::scal({10000000, 10000000, 1000}) + gpmf::gps5(fixes)),
         "SCAL gives 3 divisors for 5 fields of 'GPS5'"},
        {"GPS9 without its TYPE",
         streamOf(gpmf::scal({1, 1, 1, 1, 1, 1, 1, 1, 1}) + gpmf::klv("GPS9", '?', 32, 2, gps9Data)),
         "'GPS9' samples of 32 bytes (type '?') do not hold its fields"},
    };
    for (const Case& c : cases) {
        const GpmfPayload p = parse(c.bytes);
        EXPECT_NE(p.error.find(c.message), std::string::npos) << c.what << ": " << p.error;
        EXPECT_TRUE(p.points.empty()) << c.what;
    }
}

// The payloads of three real cameras' data tracks: the streams each holds,
// their sample counts and scales, and the GPS fixes in them.
TEST(ParseGpmf, realCameraPayloadsGiveTheirStreams) {
    struct Stream {
        int samples;
        std::vector<double> scale;
    };
    // `streams` names just the streams to check; a payload may hold more. An empty scale means
    // that the stream comes without a SCAL.
    struct Case {
        const char* file;
        const char* device;
        int gpsSamples;
        int points;
        int64_t utcAtStartMs;
        std::map<std::string, Stream> streams;
    };
    const std::vector<double> gps5Scale = {1e7, 1e7, 1000, 1000, 100};
    const Case cases[] = {
        {"gpmf-hero5.raw",
         "Camera",
         18,
         18,
         1492450263000,  // 2017-04-17T17:31:03Z
         {{"ACCL", {199, {418}}}, {"GYRO", {399, {3755}}}, {"GPS5", {18, gps5Scale}}, {"SHUT", {24, {}}}}},
        {"gpmf-hero6.raw",
         "Hero6 Black",
         17,
         0,
         kNoTime,  // its GPS had no lock yet
         {{"ACCL", {204, {418}}}, {"GYRO", {204, {1878}}}, {"GPS5", {17, gps5Scale}}, {"WBAL", {30, {}}}}},
        {"gpmf-karma.raw",
         "Camera",
         0,
         0,
         kNoTime,  // the drone's own GPS is a stream of another kind
         {{"ACCL", {196, {418}}},
          {"GYRO", {392, {3755}}},
          {"GPRI", {4, {1e6, 1e7, 1e7, 1000, 100, 100, 100, 100, 1, 1}}},
          {"GLPI", {4, {1000, 1e7, 1e7, 1000, 1000, 100, 100, 100, 100}}}}},
    };
    for (const Case& c : cases) {
        RALVIO_SHARED_TRACK(path, c.file);
        const std::string bytes = readAll(path);
        const GpmfPayload p = parse(bytes, 0, 1001);
        ASSERT_TRUE(p.ok()) << c.file << ": " << p.error;
        EXPECT_EQ(p.device, c.device) << c.file;
        EXPECT_EQ(p.gpsSamples, c.gpsSamples) << c.file;
        EXPECT_EQ(int(p.points.size()), c.points) << c.file;
        // For the Hero6 this is 17 - 0: its samples are counted although none became a point. The
        // Karma payload has neither GPS5 nor GPS9, and that is not an error.
        EXPECT_EQ(p.droppedWithoutFix, c.gpsSamples - c.points) << c.file;
        EXPECT_EQ(p.utcAtStartMs, c.utcAtStartMs) << c.file;
        for (const auto& [key, expected] : c.streams) {
            const auto found = std::find_if(p.streams.begin(), p.streams.end(),
                                            [&](const GpmfStream& s) { return s.key == key; });
            ASSERT_NE(found, p.streams.end()) << c.file << " " << key;
            EXPECT_EQ(found->samples, expected.samples) << c.file << " " << key;
            // Has to stop the test on a mismatch, because the loop below indexes both lists by the
            // expected length.
            ASSERT_EQ(found->scale.size(), expected.scale.size()) << c.file << " " << key;
            for (std::size_t k = 0; k < expected.scale.size(); ++k)
                EXPECT_NEAR(found->scale[k], expected.scale[k], 1e-9) << c.file << " " << key << " " << k;
        }
        // Every cut of a real payload is refused without a crash.
        for (std::size_t size = 1; size < bytes.size(); size += 7)
            EXPECT_FALSE(parse(bytes.substr(0, size)).ok());
    }
}

TEST(ParseGpmf, theHero5FixesStandAtOnePlace) {
    RALVIO_SHARED_TRACK(path, "gpmf-hero5.raw");
    const GpmfPayload p = parse(readAll(path), 0, 1001);
    // Guards the use of points[0] below and prints the parser's error if the count is wrong.
    ASSERT_EQ(p.points.size(), 18u) << p.error;
    std::printf("HERO5 payload: %.7f, %.7f, %.1f m, %.2f m/s\n", p.points[0].latitude, p.points[0].longitude,
                p.points[0].altitude, p.points[0].speed);
    for (const TrackPoint& point : p.points) {
        // 1e-4 degrees is about 11 m to the north and 9 m to the east at this latitude.
        EXPECT_NEAR(point.latitude, 33.12650, 1e-4);  // Carlsbad, California: within about 10 m
        EXPECT_NEAR(point.longitude, -117.32735, 1e-4);
        EXPECT_NEAR(point.altitude, -20.1, 1.0);
        EXPECT_LT(point.speed, 1.0);  // standing, then starting to walk
    }
    // 17 * 1001 / 18 = 945.4, rounded down to 945. The last sample stands at the start of its
    // share of the time, not at the payload's end.
    EXPECT_EQ(p.points.back().timeMs, 945);  // the 18th of 18 samples over 1001 ms
}
