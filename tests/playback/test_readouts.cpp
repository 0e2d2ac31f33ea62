/*
 * Checks the text and numbers the playback readouts show, using plain values without a window or
 * player. The table tests push each case through one function and print the failing input. The
 * trip tests fill a StageRecord by hand, because its distance per record, unit factor and offsets
 * decide what a record index reads as. The last test reuses one TripMeterState across calls, so
 * its steps depend on their order.
 */
#include <gtest/gtest.h>

#include "playback/Readouts.h"

using namespace ralvio;

TEST(Readouts, tripTextGroupsThousands) {
    struct Case {
        int32_t shown;
        const char* text;
    };
    // The lower group is padded to three digits (1005 gives 1.005), a million still gets a single
    // separator, and negative values stay ungrouped.
    for (Case c : {Case{0, "0"}, Case{7, "7"}, Case{999, "999"}, Case{1000, "1.000"}, Case{1005, "1.005"},
                   Case{1050, "1.050"}, Case{12345, "12.345"}, Case{999999, "999.999"},
                   Case{1000000, "1000.000"}, Case{-1, "-1"}, Case{-1500, "-1500"}}) {
        EXPECT_EQ(formatTrip(c.shown), c.text) << c.shown;
    }
    EXPECT_EQ(roadBookCaption(12345), "Info at: 12.345");
    EXPECT_EQ(roadBookCaption(850), "Info at: 850");
}

TEST(Readouts, tableTimeInSecondsThenMinutes) {
    struct Case {
        int32_t ms;
        const char* text;
    };
    // Milliseconds are cut, not rounded: 70999 is 70 s, hence 1:10. Minutes run on past 59 without
    // an hour part: 3723 s is 62 * 60 + 3.
    for (Case c : {Case{0, "0"}, Case{999, "0"}, Case{59999, "59"}, Case{60000, "1:00"}, Case{65000, "1:05"},
                   Case{70999, "1:10"}, Case{119999, "1:59"}, Case{3723000, "62:03"}, Case{-1500, "-1"}}) {
        EXPECT_EQ(formatTableTime(c.ms), c.text) << c.ms;
    }
}

TEST(Readouts, speedInKilometresOrMilesPerHour) {
    struct Case {
        double speed, unitFactor;
        const char* text;
    };
    // 25 m/s * 3.6 is 90 km/h, and 90 / 1.6093 is 55.9, shown as 56. A unit factor of 0 reads as
    // kilometres.
    for (Case c : {Case{25.0, 1.0, "90 km/h"}, Case{25.0, 1.6093, "56 MPH"}, Case{0.0, 1.0, "0 km/h"},
                   Case{0.0, 1.6093, "0 MPH"}, Case{25.0, 0.0, "90 km/h"},
                   // 2.5 km/h and 3.5 km/h: halves to even.
                   Case{2.5 / 3.6, 1.0, "2 km/h"}, Case{3.5 / 3.6, 1.0, "4 km/h"}}) {
        EXPECT_EQ(speedText(c.speed, c.unitFactor), c.text) << c.speed << " m/s, unit " << c.unitFactor;
    }
}

TEST(Readouts, throttleLampForEachStateAndNoneForOthers) {
    EXPECT_EQ(throttleLampFor(1), ThrottleLamp::Green);
    EXPECT_EQ(throttleLampFor(0), ThrottleLamp::Yellow);
    EXPECT_EQ(throttleLampFor(-1), ThrottleLamp::Red);
    for (int32_t other : {2, -2, 99, INT32_MIN}) EXPECT_FALSE(throttleLampFor(other).has_value()) << other;
}

TEST(Readouts, tripMeterFirstReadingCountsFromTheStageStart) {
    StageRecord s;
    s.dx = 2.0;
    s.unitFactor = 1.0;
    s.tripAtSOM = -200;
    // The trip runs from -200 at record 0 in steps of 2, so 300 is reached at (300 + 200) / 2 =
    // 250.
    s.tripAtStartOfStage = 300;  // record 250
    EXPECT_EQ(tripMeterFirstReading(250, s), 0);
    EXPECT_EQ(tripMeterFirstReading(1000, s), 1500);
    EXPECT_EQ(tripMeterFirstReading(0, s), -500);
    s.unitFactor = 1.6093;
    // 750 records past the start make 1500, and 1500 / 1.6093 is 932.07.
    EXPECT_EQ(tripMeterFirstReading(1000, s), 932);
    s.unitFactor = 0.0;
    EXPECT_EQ(tripMeterFirstReading(1000, s), 1500);
}

TEST(Readouts, updateTripShowsTheSelectedTripAndHoldsWhileAButtonIsDown) {
    StageRecord s;
    s.dx = 1.0;
    s.unitFactor = 1.0;
    s.tripAtSOM = -200;
    TripMeterState p;
    const int32_t dataIndex = 1405;  // trip 1205
    // The shown value is the trip less the selected base: 1205 - 200 = 1005 and 1205 - 1200 = 5.
    p.trip1Base = 200;
    p.trip2Base = 1200;

    p.trip2Selected = false;
    EXPECT_EQ(updateTrip(p, dataIndex, s), "1.005");
    EXPECT_EQ(p.currentTrip, 1205);
    p.trip2Selected = true;
    EXPECT_EQ(updateTrip(p, dataIndex, s), "5");

    p.tripLabelHeld = true;
    EXPECT_FALSE(updateTrip(p, 5000, s).has_value());
    EXPECT_EQ(p.currentTrip, 1205) << "held: currentTrip must not move";
}
