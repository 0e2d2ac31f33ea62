// The profiles on the measured data file: the pixels cached in records S..E
// and nothing else changed, the polylines read back from them, and the
// altitude export byte for byte.
#include <gtest/gtest.h>

#include <cstring>

#include "catalogue/StageRecord.h"
#include "common/Numbers.h"
#include "data/MeasuredDataFile.h"
#include "support/MeasuredDataBuilder.h"
#include "support/StageFixture.h"
#include "support/TestSupport.h"
#include "views/AltitudeExport.h"
#include "views/ProfileLayout.h"

namespace ralvio::test {
namespace {

// 300 records 1 m apart: the stage from 50 m to 250 m.
StageRecord stage300() {
    StageRecord s = simpleStage();
    // With records 1 m apart a trip is also a record number, so S is record 50 and E is record
    // 250.
    s.tripAtStartOfStage = 50;
    s.tripAtFF = 250;
    return s;
}

// Speeds run from 10 to 46 m/s and repeat after 37 records, altitudes from 200 to 226 m and repeat
// after 53. Both cycles fit into records 50 to 250, so the ranges the tests expect are reached
// inside the stage.
MeasuredDataBuilder hills(int32_t n = 300) {
    MeasuredDataBuilder data(n);
    data.speed([](int32_t i) { return 10.0 + (i % 37); })
        .altitude([](int32_t i) { return 200.0 + (i % 53) * 0.5; })
        .each([](int32_t i, MeasuredDataRecord& r) {
            r.mapX = 1000 + i;  // other caches stay as they are
            // The plot fields start with values that stand out, so a test can tell a record that
            // was scaled from one that was left alone.
            r.altPlotX = -7;
            r.speedPlotX = -1;
            r.speedPlotY = -2;
        });
    return data;
}

// Keeps the records as they were written beside the open file, so that each test can compare what
// the code under test left in the file with the original.
class ProfileLayoutTest : public ::testing::Test {
protected:
    void open(const MeasuredDataBuilder& data) {
        path_ = folder_.file("SS1.twV");
        data.write(path_);
        original_ = data.records();
        ASSERT_TRUE(file_.open(path_));
    }
    MeasuredDataRecord at(int32_t i) const {
        MeasuredDataRecord r;
        EXPECT_TRUE(file_.read(i, r));
        return r;
    }
    // Compares the whole record, so a change in a field that no test names still shows.
    bool sameBytes(const MeasuredDataRecord& a, const MeasuredDataRecord& b) const {
        return std::memcmp(&a, &b, sizeof a) == 0;
    }

    TempFolder folder_;
    std::string path_;
    std::vector<MeasuredDataRecord> original_;
    MeasuredDataFile file_;
};

TEST_F(ProfileLayoutTest, scalingCachesThePixelsOfRecordsSToEAndChangesNothingElse) {
    open(hills());
    const StageRecord stage = stage300();
    const auto scaled = scaleProfile(file_, stage, 300, ProfileKind::Speed, QSize(834, 80));
    ASSERT_TRUE(scaled);
    EXPECT_TRUE(scaled->drawable);
    EXPECT_TRUE(scaled->fileOk);
    // The lower end is 0 although the slowest record has 10 m/s; the upper end is 46 * 3.6 =
    // 165.6, shown as 166.
    EXPECT_EQ(scaled->caption, "Speed interval: 0 to 166 km/h.");  // 46 m/s
    const ProfileScale scale(834, 80, 50, 250, scaled->range);
    for (int32_t i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        const MeasuredDataRecord r = at(i);
        // Both ends belong to the stage: records 50 and 250 are scaled, 49 and 251 must keep their
        // bytes.
        if (i < 50 || i > 250) {
            EXPECT_TRUE(sameBytes(r, original_[i]));
            continue;
        }
        EXPECT_EQ(QPoint(r.speedPlotX, r.speedPlotY), scale.point(i, original_[i].speed));
        // With the two speed pixels put back, the record must equal the original, which covers the
        // altitude pixels and mapX too.
        MeasuredDataRecord rest = r;
        rest.speedPlotX = original_[i].speedPlotX;
        rest.speedPlotY = original_[i].speedPlotY;
        EXPECT_TRUE(sameBytes(rest, original_[i]));
    }
    // S > 0: the profile ends short of the right edge, at W (E - S) / (E + S).
    EXPECT_EQ(at(250).speedPlotX, Round(834.0 * 200 / 300));
    // The x pixel counts from S, so the stage start lies on the left edge.
    EXPECT_EQ(at(50).speedPlotX, 0);
}

TEST_F(ProfileLayoutTest, theAltitudePlotUsesItsOwnFieldsAndRange) {
    open(hills());
    const auto scaled = scaleProfile(file_, stage300(), 300, ProfileKind::Altitude, QSize(839, 80));
    ASSERT_TRUE(scaled && scaled->drawable);
    // Unlike the speed, the altitude range starts at the lowest value found, not at 0.
    EXPECT_EQ(scaled->range.lo, 200.0);
    EXPECT_EQ(scaled->range.hi, 226.0);
    EXPECT_EQ(scaled->caption, "Altitude interval: 200 to 226 m.");
    EXPECT_EQ(at(100).speedPlotX, -1);
    // Record 100 is 50 records after S, and the width is shared among E + S = 300: 839 * 50 / 300
    // = 139.8, so pixel 140.
    EXPECT_EQ(at(100).altPlotX, Round(839.0 * 50 / 300));
    EXPECT_NE(at(100).altPlotY, 0);
}

TEST_F(ProfileLayoutTest, withoutDxOrWithoutAProfileNothingIsWritten) {
    MeasuredDataBuilder still = hills();
    still.speed([](int32_t) { return 0.0; });
    open(still);
    StageRecord noDx = stage300();
    noDx.dx = 0.0;
    // Without dx there is no result at all, whereas a profile without height or length gives a
    // result that is not drawable.
    EXPECT_FALSE(scaleProfile(file_, noDx, 300, ProfileKind::Speed, QSize(834, 80)));
    const auto flat = scaleProfile(file_, stage300(), 300, ProfileKind::Speed, QSize(834, 80));
    ASSERT_TRUE(flat);
    EXPECT_FALSE(flat->drawable);
    EXPECT_TRUE(flat->caption.empty());
    StageRecord noDistance = stage300();
    // The finish equals the stage start, so S and E are both 50 and there is no length to scale
    // by.
    noDistance.tripAtFF = 50;
    EXPECT_FALSE(scaleProfile(file_, noDistance, 300, ProfileKind::Altitude, QSize(834, 80))->drawable);
    for (int32_t i = 0; i < 300; ++i) EXPECT_TRUE(sameBytes(at(i), original_[i])) << i;
}

// Trips count from tripAtSOM: with 100 there, a finish at 250 is record 150. Each end falls back
// on its own, so a start at 400 gives S = 0 while the finish at 100 keeps E = 100.
TEST(StageSpan, startAndFinishOutsideTheDataFallBackToItsEnds) {
    struct Case {
        int32_t som, start, ff;
        int32_t s, e;
    };
    const Case cases[] = {
        {0, 50, 250, 50, 250},
        {100, 50, 250, 0, 150},  // stage start before the data: S = 0
        {0, 50, 900, 50, 299},   // flying finish beyond it: E = N - 1
        {0, 400, 100, 0, 100},   // start beyond the data
    };
    for (const Case& c : cases) {
        StageRecord s = simpleStage();
        s.tripAtSOM = c.som;
        s.tripAtStartOfStage = c.start;
        s.tripAtFF = c.ff;
        const StageSpan span = StageSpan::of(s, 300);
        EXPECT_EQ(span.s, c.s) << c.start;
        EXPECT_EQ(span.e, c.e) << c.ff;
    }
}

TEST_F(ProfileLayoutTest, polylinesReadTheCachedPixelsThinnedByTheStep) {
    // 2500 records from S = 500: step 3.
    MeasuredDataBuilder data(2500);
    data.each([](int32_t i, MeasuredDataRecord& r) {
        // The pixels carry the record number, so each point of a polyline tells which record it
        // was read from.
        r.speedPlotX = i;
        r.speedPlotY = -i;
    });
    open(data);
    // The step follows the record count, (2500 - 500) / 1000 + 1 = 3; counted only up to E = 2400
    // it would be 2.
    const StageSpan span{500, 2400};
    const auto whole = profilePolyline(file_, ProfileKind::Speed, span);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->start, QPoint(500, -500));
    ASSERT_GE(whole->points.size(), 3u);
    // The record right after S comes first, then those at S + 3, S + 6 and so on.
    EXPECT_EQ(whole->points[0], QPoint(501, -501));
    EXPECT_EQ(whole->points[1], QPoint(503, -503));
    EXPECT_EQ(whole->points[2], QPoint(506, -506));
    EXPECT_EQ(whole->points.back(), QPoint(2399, -2399));  // the last step not beyond E
    // Record 501 and the 633 steps from 503 to 2399.
    EXPECT_EQ(whole->points.size(), 634u);

    const auto driven = profileProgress(file_, ProfileKind::Speed, span, 510);
    ASSERT_TRUE(driven);
    std::vector<QPoint> expected{{501, -501}, {503, -503}, {506, -506}, {509, -509}};
    EXPECT_EQ(driven->points, expected);
    // At the stage start nothing has been driven yet, so there is a start point but no line.
    EXPECT_TRUE(profileProgress(file_, ProfileKind::Speed, span, 500)->points.empty());
    // A target beyond the file stops at its end.
    EXPECT_EQ(profileProgress(file_, ProfileKind::Speed, span, 99999)->points.back(), QPoint(2498, -2498));
}

class AltitudeExportTest : public ProfileLayoutTest {
protected:
    std::string exported(const StageRecord& stage, int32_t tableCount) {
        const std::string out = folder_.file("AltData.xls");
        EXPECT_TRUE(writeAltitudeProfile(out, file_, stage, tableCount));
        return folder_.read("AltData.xls");
    }
};

TEST_F(AltitudeExportTest, linesWhereTheAltitudeChangesFromTheStageStart) {
    MeasuredDataBuilder data(12);
    // Records 0 and 1 lie before the stage start and 10 and 11 after the finish, so their
    // altitudes must not appear. Records 3, 5, 6 and 8 repeat the value before them and give no
    // line.
    const double altitudes[12] = {1, 2, 245.6, 245.6, 0.5, 0.5, 0.5, -3, -3, 7, 8, 9};
    data.altitude([&](int32_t i) { return altitudes[i]; });
    open(data);
    StageRecord stage = simpleStage();
    stage.stageName = "SS7 Hill";
    stage.dx = 2.5;
    stage.tripAtStartOfStage = 5;  // record 2
    stage.tripAtFF = 22;           // record 9 (8.8 -> 9)
    // Each line holds the distance from the stage start in whole metres and the altitude; record 4
    // gives (4 - 2) * 2.5 = 5. Halves go to the even number, hence 12 and 18 below.
    const std::string expected =
        "\tAltitude (m) SS7 Hill\r\n"
        "0\t 2.45600000000000E+0002\r\n"
        "5\t 5.00000000000000E-0001\r\n"
        "12\t-3.00000000000000E+0000\r\n"   // (7 - 2) * 2.5 = 12.5 -> 12
        "18\t 7.00000000000000E+0000\r\n";  // 17.5 -> 18
    EXPECT_EQ(exported(stage, 12), expected);
}

// The export behaves as if the altitude before the first record were 0: 312.25 counts as a change
// at once, while data at 0 throughout never changes.
TEST_F(AltitudeExportTest, aConstantAltitudeGivesOneLineAndZeroGivesTheHeaderOnly) {
    MeasuredDataBuilder data(50);
    data.altitude([](int32_t) { return 312.25; });
    open(data);
    StageRecord stage = simpleStage();
    stage.stageName = "Flat";
    EXPECT_EQ(exported(stage, 50), "\tAltitude (m) Flat\r\n0\t 3.12250000000000E+0002\r\n");
    // open() writes to the same path again, so the file is closed first.
    file_.close();
    open(MeasuredDataBuilder(50));
    // The same output name is used again, so this also shows that the earlier export's line is
    // replaced.
    EXPECT_EQ(exported(stage, 50), "\tAltitude (m) Flat\r\n");
}

}  // namespace
}  // namespace ralvio::test
