// WRC-pace mode: the time table leads and the video is seeked to the record.
#include <gtest/gtest.h>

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

TEST(WrcPace, recordAdvancesByTheTimeTableAndTheVideoIsSeekedWheneverItMoved) {
    WrcRig rig;
    rig.startAndPlay();
    ASSERT_EQ(rig.index(), kStart);

    // Each tick: the first record whose table time is not behind the clock.
    uint32_t elapsed = 0;
    for (uint32_t step : {20u, 20u, 20u, 20u, 20u, 250u, 20u, 1000u}) {
        const int32_t before = rig.index();
        rig.player.clearCalls();
        rig.clockTick(step);
        elapsed += step;
        const int32_t expected = kStart + static_cast<int32_t>((elapsed + 99) / 100);
        EXPECT_EQ(rig.index(), expected) << "after " << elapsed << " ms";
        EXPECT_EQ(rig.app.transport.tableTimeMs, (expected - kStart) * 100);
        if (rig.index() != before) {
            EXPECT_EQ(rig.player.seeks(), std::vector<int64_t>{rig.videoTime(expected)});
            EXPECT_EQ(rig.player.mode(), PlayerMode::Playing);
        } else {
            EXPECT_TRUE(rig.player.seeks().empty()) << "after " << elapsed << " ms";
        }
    }
    EXPECT_EQ(rig.view.totalTime, "1");  // 1.4 s at record 64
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
    EXPECT_EQ(rig.player.seeks(), std::vector<int64_t>{rig.videoTime(kStart + 1)});
}

TEST(WrcPace, resumeContinuesFromTheCurrentRecordsTableTime) {
    WrcRig rig;
    rig.startAndPlay();
    rig.clockTick(1000);
    ASSERT_EQ(rig.index(), kStart + 10);
    rig.controller.playPauseResume();  // pause
    rig.clockTick(60000);          // ticks while paused leave the record alone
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
