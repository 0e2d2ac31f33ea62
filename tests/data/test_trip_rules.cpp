/*
 * Checks the conversions between record indexes, trips in metres and the positions shown to the
 * user, with expected values worked out by hand from a small stage record. A record's trip is
 * tripAtSOM + index * dx, and unitFactor scales metres to the displayed unit; the other functions
 * invert this or derive start, end and jump distances from it. The later tests cover results
 * outside the table and unusable factors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/TripRules.h"

using namespace ralvio;

namespace {

// The last three arguments are all int32_t, so a swapped order still compiles: data start, stage
// start, then flying finish.
StageRecord stage(double dx, double unitFactor, int32_t tripAtSOM = 0, int32_t start = 0, int32_t ff = 0) {
    StageRecord s;
    s.dx = dx;
    s.unitFactor = unitFactor;
    s.tripAtSOM = tripAtSOM;
    s.tripAtStartOfStage = start;
    s.tripAtFF = ff;
    return s;
}

// Metres in a thousandth of a mile: display divides by it, typed positions and jumps multiply by
// it.
constexpr double kMiles = 1.6093;

}  // namespace

TEST(TripRules, displayTripInMetresOrThousandthsOfAMile) {
    EXPECT_DOUBLE_EQ(TripOfRecord(1200, stage(1.0, 1.0, -200)), 1000.0);
    EXPECT_EQ(DisplayTrip(1200, stage(1.0, 1.0, -200)), 1000);
    // 1000 / 1.6093 = 621.4.
    EXPECT_EQ(DisplayTrip(1200, stage(1.0, kMiles, -200)), 621);
    EXPECT_EQ(DisplayTrip(0, stage(2.0, 1.0, -200)), -200);
    // Halves go to the even neighbour: 2.5 m -> 2, 3.5 m -> 4.
    EXPECT_EQ(DisplayTrip(5, stage(0.5, 1.0)), 2);
    EXPECT_EQ(DisplayTrip(7, stage(0.5, 1.0)), 4);
}

TEST(TripRules, recordsOfTripsPositionsAndJumps) {
    const StageRecord metric = stage(2.0, 1.0, 100);
    EXPECT_EQ(RecordOfTrip(100, metric), 0);
    EXPECT_EQ(RecordOfTrip(2100, metric), 1000);
    // A trip before the data gives a negative record here; limiting is left to StageStartIndex and
    // StageEndIndex.
    EXPECT_EQ(RecordOfTrip(0, metric), -50);
    EXPECT_EQ(RecordOfDisplayPosition(2100, metric), 1000);
    // A jump is a distance, so tripAtSOM plays no part: 100 / 2 = 50.
    EXPECT_EQ(JumpRecords(100, metric), 50);
    EXPECT_EQ(JumpRecords(10, metric), 5);

    const StageRecord miles = stage(1.0, kMiles, -200);
    EXPECT_EQ(RecordOfDisplayPosition(621, miles), 1199);  // 621 * 1.6093 + 200 = 1199.4
    EXPECT_EQ(JumpRecords(100, miles), 161);
    // A typed position comes back as the trip it was typed as.
    for (int32_t p : {0, 1, 250, 621, 5000})
        EXPECT_EQ(DisplayTrip(RecordOfDisplayPosition(p, miles), miles), p);
}

// An unusable start falls back to record 0, an unusable end to the last record, whichever side it
// lies on. With no records, count - 1 would be -1, so the end is held at 0.
TEST(TripRules, stageStartAndEndFallBackInsideTheTable) {
    struct Case {
        int32_t start, ff, count, startIndex, endIndex;
    };
    // dx 1, tripAtSOM 100.
    for (Case c : {
             Case{150, 400, 500, 50, 300},   // both inside
             Case{50, 50, 500, 0, 499},      // both before the data
             Case{600, 600, 500, 0, 499},    // at the count: beyond
             Case{599, 599, 500, 499, 499},  // last record
             Case{150, 400, 0, 0, 0},        // empty table: never negative
         }) {
        const StageRecord s = stage(1.0, 1.0, 100, c.start, c.ff);
        EXPECT_EQ(StageStartIndex(s, c.count), c.startIndex) << c.start << " of " << c.count;
        EXPECT_EQ(StageEndIndex(s, c.count), c.endIndex) << c.ff << " of " << c.count;
    }
}

TEST(TripRules, flyingFinishIndexIsZeroWithoutAPositiveDx) {
    EXPECT_EQ(FlyingFinishIndex(stage(2.0, 1.0, 100, 0, 1100)), 500);
    EXPECT_EQ(FlyingFinishIndex(stage(1.0, 1.0, 100, 0, 50)), -50)
        << "not limited: the flag simply never shows";
    EXPECT_EQ(FlyingFinishIndex(stage(0.0, 1.0, 100, 0, 1100)), 0);
    EXPECT_EQ(FlyingFinishIndex(stage(-1.0, 1.0, 100, 0, 1100)), 0);
}

TEST(TripRules, zeroOrBrokenDxAndUnitFactorGiveDefinedResults) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Infinity and NaN need covering besides zero, because converting a NaN quotient to an integer
    // is undefined in C++.
    for (double dx : {0.0, -0.0, nan, inf}) {
        const StageRecord s = stage(dx, 1.0, 100, 500, 900);
        EXPECT_EQ(RecordOfTrip(900, s), 0) << dx;
        EXPECT_EQ(RecordOfDisplayPosition(900, s), 0) << dx;
        EXPECT_EQ(JumpRecords(100, s), 0) << dx;
        EXPECT_EQ(StageStartIndex(s, 10), 0) << dx;
        // The finish resolves to record 0, which is inside the table, so the fallback to the last
        // record, 9, does not apply.
        EXPECT_EQ(StageEndIndex(s, 10), 0) << dx;
        EXPECT_EQ(FlyingFinishIndex(s), 0) << dx;
    }
    // A unitFactor of 0 shows metres, like a metric stage.
    for (double u : {0.0, nan, inf}) {
        const StageRecord s = stage(1.0, u, -200);
        EXPECT_EQ(DisplayTrip(1200, s), 1000) << u;
        EXPECT_EQ(RecordOfDisplayPosition(1000, s), 1200) << u;
        EXPECT_EQ(JumpRecords(100, s), 100) << u;
    }
}
