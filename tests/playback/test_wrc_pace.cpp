// WRC-pace mode: the time table leads and the video follows the record.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ProfileFile.h"
#include "support/PlaybackRig.h"

using namespace ralvio;
using namespace ralvio::test;

namespace {

constexpr int32_t kN = 200;
constexpr int32_t kStart = 50;  // records 0..50 have table time 0; then 100 ms a record

struct WrcRig : PlaybackRig {
    MeasuredDataBuilder data = evenData(kN);
    explicit WrcRig(uint32_t startClock = 5000) {
        clock = startClock;
        data.speed([](int32_t) { return 10.0; });
        StageRecord stage = simpleStage();
        stage.tripAtStartOfStage = kStart;
        setStage(stage, data);
        ProfileFile::writeBool(kRalvioIni, "Video", "ImgWRCpace", true);
    }
    int32_t videoTime(int32_t i) const { return data.records()[i].videoTimeMs; }
    // The clock moves; the video stands (it plays slower than the car).
    void clockTick(uint32_t ms) {
        clock += ms;
        controller.tickTimerFired();
    }
};

}  // namespace

TEST(WrcPace, modeIsRestoredWhenTheStageOpens) {
    WrcRig rig;
    rig.controller.startStageVideo();
    EXPECT_TRUE(rig.app.transport.wrcPaceOn);
    EXPECT_EQ(rig.view.wrcToggle, true);
}

TEST(WrcPace, recordAdvancesByTheTimeTable) {
    WrcRig rig;
    rig.startAndPlay();
    ASSERT_EQ(rig.index(), kStart);

    // Each tick: the first record whose table time is not behind the clock.
    uint32_t elapsed = 0;
    for (uint32_t step : {20u, 20u, 20u, 20u, 20u, 250u, 20u, 1000u}) {
        rig.clockTick(step);
        elapsed += step;
        const int32_t expected = kStart + static_cast<int32_t>((elapsed + 99) / 100);
        EXPECT_EQ(rig.index(), expected) << "after " << elapsed << " ms";
        EXPECT_EQ(rig.app.transport.tableTimeMs, (expected - kStart) * 100);
        EXPECT_EQ(rig.player.mode(), PlayerMode::Playing);
    }
    EXPECT_EQ(rig.view.totalTime, "1");  // 1.4 s at record 64
}

TEST(WrcPace, aVideoThatKeepsUpPlaysAtThePacesRateAndIsNotSeeked) {
    // 40 ms of video a record, 100 ms of table time: the video plays at 0.4.
    WrcRig rig;
    rig.startAndPlay();
    rig.player.clearCalls();
    for (int k = 0; k < 100; ++k) {
        rig.clock += 20;
        rig.player.advance(20);  // at the speed the playback set
        rig.controller.tickTimerFired();
        // Frames of 40 ms: the one on the screen and the one where the record is seen.
        const int64_t framesOff = rig.player.positionMs() / 40 - rig.videoTime(rig.index()) / 40;
        EXPECT_LE(std::abs(framesOff), 1) << "the picture within a frame of the record, tick " << k;
    }
    EXPECT_EQ(rig.index(), kStart + 20);
    EXPECT_NEAR(rig.player.speed(), 0.4, 0.05) << "the rate, give or take the closing of a gap";
    EXPECT_LE(rig.player.seeks().size(), 1u) << "at most one seek to get in step";
    EXPECT_LE(rig.player.speedChanges(), 10) << "no new speed at every tick";
}

TEST(WrcPace, aVideoMoreThanAFrameBehindIsSeekedToWhereTheClockHasTheCar) {
    WrcRig rig;
    rig.startAndPlay();
    rig.player.clearCalls();
    // The video stands (its decoding stalls): the clock runs away from it.
    int seeks = 0;
    for (int k = 0; k < 50; ++k) {
        const int64_t before = rig.player.positionMs();
        rig.clockTick(20);
        if (rig.player.seeks().size() > std::size_t(seeks)) {
            ++seeks;
            const int64_t to = rig.player.seeks().back();
            EXPECT_GT(to - before, 40) << "seeked only when more than a frame behind";
            // Where the clock has the car: on its way from the record before to this one.
            EXPECT_GE(to, rig.videoTime(rig.index() - 1));
            EXPECT_LE(to, rig.videoTime(rig.index()));
            EXPECT_EQ(rig.player.mode(), PlayerMode::Playing);
        }
    }
    EXPECT_EQ(rig.index(), kStart + 10);
    EXPECT_GE(seeks, 4);
    EXPECT_LE(seeks, 10) << "far fewer seeks than ticks";
}

TEST(WrcPace, leavingTheModePlaysTheVideoAtItsOwnSpeedAgain) {
    WrcRig rig;
    rig.startAndPlay();
    for (int k = 0; k < 10; ++k) {
        rig.player.advance(20);
        rig.clockTick(20);
    }
    ASSERT_NE(rig.player.speed(), 1.0);
    rig.controller.setWrcPace(false);
    EXPECT_EQ(rig.player.speed(), 1.0);
    EXPECT_EQ(rig.player.mode(), PlayerMode::Playing);
}

TEST(WrcPace, stopsAtTheLastRecord) {
    WrcRig rig;
    rig.startAndPlay();
    rig.clockTick(60 * 60 * 1000);
    EXPECT_EQ(rig.index(), kN - 1);
    rig.clockTick(20);
    EXPECT_EQ(rig.index(), kN - 1);
}

TEST(WrcPace, recordsBeforeTheStageStartArePassedAtOnce) {
    WrcRig rig;
    rig.startAndPlay();
    rig.controller.goToRecord(10);
    rig.player.clearCalls();
    rig.clockTick(20);
    EXPECT_EQ(rig.index(), kStart + 1);
    // One seek, a fifth of the way from the start's picture to the next record's.
    const int32_t start = rig.videoTime(kStart), next = rig.videoTime(kStart + 1);
    EXPECT_EQ(rig.player.seeks(), std::vector<int64_t>{start + (next - start) / 5});
}

TEST(WrcPace, resumeContinuesFromTheCurrentRecordsTableTime) {
    WrcRig rig;
    rig.startAndPlay();
    rig.clockTick(1000);
    ASSERT_EQ(rig.index(), kStart + 10);
    rig.controller.playPauseResume();  // pause
    rig.clockTick(60000);              // ticks while paused leave the record alone
    EXPECT_EQ(rig.index(), kStart + 10);

    rig.controller.playPauseResume();  // resume: the pause is not counted
    EXPECT_EQ(rig.app.transport.tickOrigin, rig.clock - 1000);
    rig.clockTick(150);
    EXPECT_EQ(rig.index(), kStart + 12);
}

TEST(WrcPace, clockRunsOnAcrossTheWrapOfTheTickCount) {
    WrcRig rig(0xFFFFFF00u);
    rig.startAndPlay();
    rig.clockTick(0x100 + 244);  // 500 ms later, past the wrap
    EXPECT_LT(rig.clock, 1000u);
    EXPECT_EQ(rig.index(), kStart + 5);
}

TEST(WrcPace, jumpRestartsTheClockFromTheNewRecord) {
    WrcRig rig;
    rig.startAndPlay();
    rig.clockTick(3000);
    rig.controller.goToRecord(kStart + 5);
    EXPECT_EQ(rig.app.transport.tickOrigin, rig.clock - 500);
    // In WRC pace the jump leaves the video standing until the clock moves the record.
    EXPECT_NE(rig.player.mode(), PlayerMode::Playing);
    rig.clockTick(90);
    EXPECT_EQ(rig.index(), kStart + 6);
    EXPECT_EQ(rig.player.mode(), PlayerMode::Playing);
}

TEST(WrcPace, toggleStoresTheModeAndSetsTheClock) {
    WrcRig rig;
    ProfileFile::writeBool(kRalvioIni, "Video", "ImgWRCpace", false);
    rig.startAndPlay();
    rig.controller.goToRecord(kStart + 20);
    rig.clock += 777;

    rig.controller.setWrcPace(true);
    EXPECT_TRUE(ProfileFile::readBool(kRalvioIni, "Video", "ImgWRCpace", false));
    EXPECT_EQ(rig.view.wrcToggle, true);
    EXPECT_TRUE(rig.view.totalTimeShown);
    EXPECT_EQ(rig.app.transport.tickOrigin, rig.clock - 2000);

    rig.player.stop();
    rig.controller.setWrcPace(false);
    EXPECT_FALSE(ProfileFile::readBool(kRalvioIni, "Video", "ImgWRCpace", true));
    EXPECT_EQ(rig.view.wrcToggle, false);
    EXPECT_FALSE(rig.view.totalTimeShown);
    EXPECT_EQ(rig.player.mode(), PlayerMode::Playing);  // the free-running video plays on
}
