/*
 * Pins the caption texts built from a StageRecord, plus captions built from single values. The
 * tests fill a sample record through stage(), let forStage turn it into captions and compare whole
 * strings, so a changed blank or unit fails them. The position captions depend on unitFactor,
 * which also decides whether they are set at all.
 */
#include <gtest/gtest.h>

#include "catalogue/StageCaptions.h"

using namespace ralvio;

namespace {
StageRecord stage(double unitFactor, double dx) {
    StageRecord s;
    s.unitFactor = unitFactor;
    s.dx = dx;
    s.tripAtSOM = 1000;
    s.tripAtStartOfStage = -50;
    s.tripAtFF = 12875;
    s.hideLowerPercent = 35;
    return s;
}
}  // namespace

TEST(StageCaptions, metricStageShowsMetres) {
    const auto c = StageCaptions::forStage(stage(1.0, 1.0));
    EXPECT_EQ(c.posForSOM, "Pos for start of data 1000 m");
    EXPECT_EQ(c.posForStartSS, "Pos for start of SS -50 m");
    EXPECT_EQ(c.posForFlyingFinish, "Pos for Flying Finish 12875 m");
    EXPECT_EQ(c.setDx, "Set dx  1.0E+0000 m");
    EXPECT_EQ(c.setLowerPartOfVideoToHide, "Set % of lower part of video to hide (35%)");
}

TEST(StageCaptions, otherUnitFactorShowsRoundedThousandthsOfAMile) {
    const auto c = StageCaptions::forStage(stage(1.6093, 0.25));
    // Positions are divided by the unit factor and rounded: 1000 / 1.6093 = 621.4 gives 621, -50
    // gives -31 and 12875 gives 8000. The dx caption keeps its unit m whatever the factor.
    EXPECT_EQ(c.posForSOM, "Pos for start of data 621 mi*1000");
    EXPECT_EQ(c.posForStartSS, "Pos for start of SS -31 mi*1000");
    EXPECT_EQ(c.posForFlyingFinish, "Pos for Flying Finish 8000 mi*1000");
    EXPECT_EQ(c.setDx, "Set dx  2.5E-0001 m");

    // Halves go to the even neighbour: 1000 / 400 = 2.5.
    EXPECT_EQ(StageCaptions::forStage(stage(400.0, 1.0)).posForSOM, "Pos for start of data 2 mi*1000");
}

TEST(StageCaptions, unitFactorZeroOrBelowLeavesThePositionCaptions) {
    // With a factor of zero or below the optional position captions stay unset, while the dx
    // caption is still written.
    for (double f : {0.0, -1.6093}) {
        const auto c = StageCaptions::forStage(stage(f, 0.0));
        EXPECT_FALSE(c.posForSOM.has_value()) << f;
        EXPECT_FALSE(c.posForStartSS.has_value()) << f;
        EXPECT_FALSE(c.posForFlyingFinish.has_value()) << f;
        EXPECT_EQ(c.setDx, "Set dx  0.0E+0000 m");
    }
}

TEST(StageCaptions, flagTicksFollowPositionsTwoAndThree) {
    const struct {
        const char* flags;
        bool hideStart;
        bool hideFF;
    } cases[] = {
        {"1000000000", false, false}, {"1100000000", true, false},  {"1010000000", false, true},
        {"2110000000", true, true},   {"1200000000", false, false},
    };
    // Only the character '1' ticks a box: "1200000000" has a 2 in second place and leaves
    // hideStart false.
    for (const auto& c : cases) {
        StageRecord s = stage(1.0, 1.0);
        s.stageFlags = c.flags;
        const auto captions = StageCaptions::forStage(s);
        EXPECT_EQ(captions.hideStartFlagChecked, c.hideStart) << c.flags;
        EXPECT_EQ(captions.hideFFflagChecked, c.hideFF) << c.flags;
    }
}

TEST(StageCaptions, settingAndWindowCaptions) {
    EXPECT_EQ(StageCaptions::updateInterval(20), "Update interval 20 ms");
    EXPECT_EQ(StageCaptions::distanceToAdvanceNotesCall(50), "Distance to advance notes call 50");
    EXPECT_EQ(StageCaptions::reverseSpeed(10), "Set reverse speed (10)");
    EXPECT_EQ(StageCaptions::windowCaption("Rally"), "Ralvio by www.ralvio.example showing Rally");
}
