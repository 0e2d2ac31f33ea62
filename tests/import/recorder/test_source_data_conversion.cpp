// Raw records of the recording program turned into measured records: what is
// copied, the GPS jump filter, the camera delay and the stretch to the video.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "common/FixedRecords.h"
#include "import/recorder/SourceDataConversion.h"

using namespace ralvio;
using namespace ralvio::Import;

namespace {

SourceDataRecord at(double longitude, double latitude, int32_t timeMs = 0) {
    SourceDataRecord r;
    r.longitude = longitude;
    r.latitude = latitude;
    r.sourceTimeMs = timeMs;
    return r;
}

// Every byte of a raw record different from 0 and from its neighbours.
SourceDataRecord patterned() {
    SourceDataRecord r;
    auto* bytes = reinterpret_cast<unsigned char*>(&r);
    for (std::size_t i = 0; i < SourceDataRecord::kSize; ++i) bytes[i] = static_cast<unsigned char>(i + 1);
    r.setGpsText("E 18.1234 N 59.4321 Alt 35");
    r.longitude = 18.1234;
    r.latitude = 59.4321;
    r.altitude = 35.5;
    r.sourceTimeMs = 12500;
    return r;
}

}  // namespace

TEST(SourceDataConversion, copiesTheRecordersFieldsAndSetsTheRestAsStated) {
    const SourceDataRecord raw = patterned();
    GpsJumpFilter filter;
    const MeasuredDataRecord m = ConvertSourceRecord(raw, {500, 0, 0}, filter);
    const std::string in = FixedRecords::encode(raw);
    const std::string out = FixedRecords::encode(m);
    ASSERT_EQ(out.size(), MeasuredDataRecord::kSize);
    struct Range {
        std::size_t from, to;  // bytes from..to-1
        bool copied;
    };
    // 44-47, 80-87 and 157-159 are the recorder's own and not read: written as 0.
    for (const Range& r : {Range{0, 44, true}, Range{44, 48, false}, Range{48, 80, true},
                           Range{80, 88, false}, Range{88, 116, true}, Range{157, 160, false}}) {
        for (std::size_t i = r.from; i < r.to; ++i)
            EXPECT_EQ(out[i], r.copied ? in[i] : '\0') << "byte " << i;
    }
    EXPECT_EQ(m.gpsText(), "E 18.1234 N 59.4321 Alt 35");
    // The characters after the text are not the raw record's leftovers.
    for (std::size_t i = 117 + m.gpsTextLength; i < 157; ++i) EXPECT_EQ(out[i], '\0') << "byte " << i;
    EXPECT_EQ(m.curvature, raw.curvature);
    EXPECT_EQ(m.speed, raw.speed);
    EXPECT_EQ(m.throttleState, raw.throttleState);
    EXPECT_EQ(m.longitude, 18.1234);
    EXPECT_EQ(m.latitude, 59.4321);
    EXPECT_EQ(m.altitude, 35.5);
    EXPECT_EQ(m.dataTimeMs, 12000);
    EXPECT_EQ(m.videoTimeMs, 12000);
    for (int32_t cached : {m.mapX, m.mapY, m.altPlotX, m.altPlotY, m.speedPlotX, m.speedPlotY})
        EXPECT_EQ(cached, 0);

    // A length byte beyond the capacity is read as the capacity.
    SourceDataRecord longText = patterned();
    longText.gpsTextLength = 200;
    EXPECT_EQ(ConvertSourceRecord(longText, {}, filter).gpsTextLength, 40);
}

TEST(SourceDataConversion, aPositionThatJumpsIsReplacedByTheLastAcceptedOne) {
    // Latitude 60: a degree of longitude is half as long as one of latitude.
    const std::vector<SourceDataRecord> raw = {
        at(18.0000, 60.0000),  // the first is always accepted
        at(18.0010, 60.0010),  //
        at(18.0010, 60.0210),  // 0.02 degree north: a jump
        at(18.0020, 60.0020),  // close to the last accepted one again
        at(18.0210, 60.0020),  // 0.019 of longitude, 0.0095 scaled: accepted
        at(18.0420, 60.0020),  // 0.021 of longitude, 0.0105 scaled: a jump
        at(18.0210, 60.0119),  // 0.0099 north of the last accepted one
        at(18.0210, 60.0220),  // 0.0101 north of it: a jump
    };
    const std::vector<MeasuredDataRecord> m = ConvertSourceRecords(raw, {});
    ASSERT_EQ(m.size(), raw.size());
    const double expected[][2] = {{18.0000, 60.0000}, {18.0010, 60.0010}, {18.0010, 60.0010},
                                  {18.0020, 60.0020}, {18.0210, 60.0020}, {18.0210, 60.0020},
                                  {18.0210, 60.0119}, {18.0210, 60.0119}};
    for (std::size_t i = 0; i < m.size(); ++i) {
        EXPECT_EQ(m[i].longitude, expected[i][0]) << "record " << i;
        EXPECT_EQ(m[i].latitude, expected[i][1]) << "record " << i;
    }
}

TEST(SourceDataConversion, aPositionThatIsNoNumberIsNeverAccepted) {
    // A damaged raw file: were such a position accepted, every later one would be a jump from it.
    const double nan = std::nan("");
    const std::vector<SourceDataRecord> raw = {
        at(nan, 60.0000),     at(18.0000, 60.0000), at(18.0010, HUGE_VAL),
        at(18.0010, 60.0010), at(18.0030, 60.0030),
    };
    const std::vector<MeasuredDataRecord> m = ConvertSourceRecords(raw, {});
    ASSERT_EQ(m.size(), raw.size());
    EXPECT_TRUE(std::isnan(m[0].longitude)) << "before any is accepted, the record keeps its own";
    const double expected[][2] = {
        {18.0000, 60.0000}, {18.0000, 60.0000}, {18.0010, 60.0010}, {18.0030, 60.0030}};
    for (std::size_t i = 1; i < m.size(); ++i) {
        EXPECT_EQ(m[i].longitude, expected[i - 1][0]) << "record " << i;
        EXPECT_EQ(m[i].latitude, expected[i - 1][1]) << "record " << i;
    }
}

TEST(SourceDataConversion, timesLoseTheCameraDelayAndStretchToTheVideo) {
    struct Case {
        const char* what;
        ConversionTimes times;
        int32_t sourceMs;
        int32_t dataMs;
        int32_t videoMs;
    };
    const Case cases[] = {
        {"a recording of 60 s in a video of 66 s", {0, 60000, 66000}, 30000, 30000, 33000},
        {"the delay comes off first", {500, 60000, 66000}, 30500, 30000, 33000},
        {"a shorter video", {500, 60000, 54000}, 10500, 10000, 9000},
        {"no recorded length: no stretch", {500, 0, 66000}, 30500, 30000, 30000},
        {"no video length: no stretch", {500, 60000, 0}, 30500, 30000, 30000},
        {"a negative delay", {-200, 0, 0}, 1000, 1200, 1200},
        {"a time before the delay", {500, 0, 0}, 100, -400, -400},
        // 3 * 1.5 = 4.5 and 5 * 1.5 = 7.5: halves go to the even neighbour
        {"half down to even", {0, 2, 3}, 3, 3, 4},
        {"half up to even", {0, 2, 3}, 5, 5, 8},
        {"no overflow", {500, 0, 0}, -2147483647, -2147483648, -2147483648},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GpsJumpFilter filter;
        const MeasuredDataRecord m = ConvertSourceRecord(at(18, 60, c.sourceMs), c.times, filter);
        EXPECT_EQ(m.dataTimeMs, c.dataMs);
        EXPECT_EQ(m.videoTimeMs, c.videoMs);
    }
}
