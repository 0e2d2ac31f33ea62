// WRC pace: where the clock has the car in the video, and how the video follows it.
#include <gtest/gtest.h>

#include "playback/PaceFollower.h"

using namespace ralvio;

TEST(PaceFollower, seeksOnlyWhenThePictureIsMoreThanAFrameBehindOrTwoAhead) {
    struct Case {
        int64_t target, shown;
        bool seeks;
        const char* what;
    };
    const double frame = 40.0;
    for (Case c :
         {Case{1000, 1000, false, "on the spot"}, Case{1040, 1000, false, "a frame behind"},
          Case{1041, 1000, true, "more than a frame behind"}, Case{1000, 1080, false, "ahead: slowed"},
          Case{1000, 1081, true, "more than two frames ahead"}, Case{5000, 0, true, "far behind"}}) {
        PaceFollower f;
        const PaceStep step = f.follow({c.target, 1.2}, c.shown, frame);
        EXPECT_EQ(step.seekToMs.has_value(), c.seeks) << c.what;
        if (c.seeks) {
            EXPECT_EQ(*step.seekToMs, c.target) << c.what;
        }
        ASSERT_TRUE(step.speed.has_value()) << "the first step always orders a speed";
    }
}

TEST(PaceFollower, speedIsThePacesRateAndClosesAGapWithin) {
    struct Case {
        double rate;
        int64_t behind;
        double speed;
    };
    for (Case c : {Case{1.0, 0, 1.0}, Case{1.5, 0, 1.5}, Case{0.4, 0, 0.4}, Case{1.0, 30, 1.0},
                   Case{1.0, 40, 1.0 + 20.0 / 100}, Case{1.0, -30, 1.0 - 10.0 / 100},
                   Case{9.0, 0, PaceFollower::kMaxSpeed}, Case{0.01, -50, PaceFollower::kMinSpeed}}) {
        // Within the frame on the screen there is no gap; beyond it, the gap
        // from the frame's middle is closed in kCatchUpMs (100 ms).
        PaceFollower f;
        const PaceStep step = f.follow({1000 + c.behind, c.rate}, 1000, 40.0);
        ASSERT_TRUE(step.speed.has_value());
        EXPECT_NEAR(*step.speed, c.speed, 0.0006) << c.rate << " " << c.behind;
    }
}

TEST(PaceFollower, ordersANewSpeedOnlyWhenItDiffersByMoreThanTwoPerCent) {
    PaceFollower f;
    ASSERT_TRUE(f.follow({1000, 1.0}, 1000, 40.0).speed);
    EXPECT_FALSE(f.follow({1000, 1.015}, 1000, 40.0).speed) << "1.5 % more";
    const PaceStep changed = f.follow({1000, 1.05}, 1000, 40.0);
    ASSERT_TRUE(changed.speed);
    EXPECT_DOUBLE_EQ(*changed.speed, 1.05);
    f.reset();
    EXPECT_TRUE(f.follow({1000, 1.05}, 1000, 40.0).speed) << "after a reset the speed is ordered again";
}

TEST(PaceFollower, aSeekAimsWhereThePictureIsDueWhenItIsDone) {
    PaceFollower f;
    f.seekTook(50);  // the last seek held the clock 50 ms
    const PaceStep step = f.follow({2000, 1.5}, 1000, 40.0);
    ASSERT_TRUE(step.seekToMs);
    EXPECT_EQ(*step.seekToMs, 2000 + 75);
}

TEST(PaceFollower, targetRunsFromThePictureOfTheRecordBeforeToTheCurrentOnes) {
    struct Case {
        uint32_t clock;
        int32_t tablePrev, tableHere;
        int64_t video;
    };
    // From the record before to record i: table 1000 -> 1100, video 5000 -> 5040.
    for (Case c : {Case{1000, 1000, 1100, 5000}, Case{1050, 1000, 1100, 5020}, Case{1100, 1000, 1100, 5040},
                   Case{990, 1000, 1100, 5000}, Case{1200, 1000, 1100, 5040},
                   Case{1000, 1000, 1000, 5040}}) {  // the table stands: the record's own picture
        EXPECT_EQ(PaceTargetAt(c.clock, c.tablePrev, c.tableHere, 5000, 5040, 0.4).videoMs, c.video)
            << c.clock;
    }
    EXPECT_DOUBLE_EQ(PaceRate(5000, 5400, 1000, 2000), 0.4);
    EXPECT_DOUBLE_EQ(PaceRate(5000, 5400, 0, 0), 1.0) << "before the start of the stage";
}
