// Opening a stage, its first picture and the three states of the play button.
#include <gtest/gtest.h>

#include "platform/ProfileFile.h"
#include "support/PlaybackRig.h"

using namespace ralvio;
using namespace ralvio::test;

namespace {

StageRecord stageStartingAt(int32_t metres) {
    StageRecord s = simpleStage();
    s.tripAtStartOfStage = metres;
    return s;
}

}  // namespace

TEST(StartStageVideo, showsTheFirstPictureOfTheStageStartPaused) {
    PlaybackRig rig;
    StageRecord stage = stageStartingAt(20);
    stage.hideLowerPercent = 50;
    MeasuredDataBuilder data = evenData(100);
    rig.setStage(stage, data);
    rig.controller.startStageVideo();

    EXPECT_EQ(rig.caption(), "&Play");
    EXPECT_TRUE(rig.display.isShown(Control::BtnPlay));
    EXPECT_FALSE(rig.display.timerOn(Timer::TimerUpdateRate));
    EXPECT_EQ(rig.index(), 20);
    EXPECT_EQ(rig.player.positionMs(), data.records()[20].videoTimeMs);
    EXPECT_NE(rig.player.mode(), PlayerMode::Playing);
    EXPECT_EQ(rig.player.volume(), 0);
    // The picture is made by a short play that is paused at once.
    const std::vector<std::string>& calls = rig.player.calls();
    const auto play = std::find(calls.begin(), calls.end(), "play");
    ASSERT_NE(play, calls.end());
    EXPECT_EQ(*(play + 1), "pauseToggle");
    EXPECT_TRUE(rig.display.isShown(Control::Animate1));
    EXPECT_FALSE(rig.display.isShown(Control::ImgIntro));
    EXPECT_FALSE(rig.display.isShown(Control::ListBox1));
    EXPECT_EQ(rig.display.hints, "Click to go to position");
    for (Control c : {Control::BtnMinus100, Control::BtnMinus10, Control::BtnPlus10, Control::BtnPlus100,
                      Control::BtnGoToStart, Control::BtnGoToPos, Control::LblTotTime, Control::LblTotTime1,
                      Control::GBEstimatedSpeedOfaWRC, Control::LblSpeedEstimate, Control::LblThrottle})
        EXPECT_TRUE(rig.display.isShown(c)) << controlName(c);
    // The lowest half of the picture reaches below the window: (520 - 35) / 0.5.
    EXPECT_EQ(rig.display.videoArea, (Rect{180, 30, 651, 970}));
    EXPECT_EQ(rig.player.count("rect 0 0 651 970"), 1);
    EXPECT_TRUE(rig.display.messages.empty());
    EXPECT_TRUE(rig.player.calls().back() != "play");
}

TEST(StartStageVideo, pendingPositionIsAppliedOnceAndConsumed) {
    struct Case {
        int32_t position;
        int32_t expectedIndex;
        const char* caption;
    };
    const Case cases[] = {
        {60, 60, "&Resume"},   // within the data: paused there
        {5000, 20, "&Play"},   // beyond the data: the stage start
        {99999, 20, "&Play"},  // none
        {-10, 20, "&Play"},    // before the data
    };
    for (const Case& c : cases) {
        PlaybackRig rig;
        MeasuredDataBuilder data = evenData(100);
        rig.setStage(stageStartingAt(20), data);
        ProfileFile::writeInt(kRalvioIni, "Video", "Position", c.position);
        rig.controller.startStageVideo();
        EXPECT_EQ(rig.index(), c.expectedIndex) << c.position;
        EXPECT_EQ(rig.caption(), c.caption) << c.position;
        EXPECT_EQ(rig.player.positionMs(), data.records()[c.expectedIndex].videoTimeMs) << c.position;
        EXPECT_NE(rig.player.mode(), PlayerMode::Playing) << c.position;
        EXPECT_FALSE(rig.display.timerOn(Timer::TimerUpdateRate));
        EXPECT_EQ(ProfileFile::readInt(kRalvioIni, "Video", "Position", 0), 99999) << c.position;
    }
}

TEST(StartStageVideo, pendingPositionIsConsumedWithoutMeasuredData) {
    PlaybackRig rig;
    rig.setStage(simpleStage(), MeasuredDataBuilder());
    ProfileFile::writeInt(kRalvioIni, "Video", "Position", 10);
    rig.controller.startStageVideo();
    EXPECT_EQ(rig.caption(), "&Play");
    EXPECT_EQ(ProfileFile::readInt(kRalvioIni, "Video", "Position", 0), 99999);
}

TEST(StartStageVideo, missingVideoHidesThePlayButton) {
    PlaybackRig rig;
    rig.setStage(simpleStage(), evenData(100));
    std::remove(rig.file("SS1.avi").c_str());
    rig.controller.startStageVideo();
    EXPECT_EQ(rig.display.messages, std::vector<std::string>{"No video recording present"});
    EXPECT_FALSE(rig.display.isShown(Control::BtnPlay));
    EXPECT_EQ(rig.player.count("play"), 0);
    EXPECT_EQ(rig.index(), PlaybackState::kNoData);
}

TEST(StartStageVideo, negativeVideoTimeAtTheStartStartsTheVideoAtZero) {
    PlaybackRig rig;
    MeasuredDataBuilder data = evenData(100, -2000);  // the first 50 records lie before the video
    rig.setStage(stageStartingAt(10), data);
    rig.controller.startStageVideo();
    EXPECT_EQ(rig.display.messages, std::vector<std::string>{"Illegal start location on video. Set to 0"});
    EXPECT_EQ(rig.player.seeks().back(), 0);

    // A jump to such a record never asks the engine for a negative position.
    rig.controller.goToRecord(5);
    EXPECT_EQ(rig.player.seeks().back(), 0);
}

TEST(StartStageVideo, stageStartBeforeTheDataIsReportedOnce) {
    PlaybackRig rig;
    StageRecord stage = stageStartingAt(-5);
    rig.setStage(stage, evenData(100));
    rig.controller.startStageVideo();
    EXPECT_EQ(rig.display.messages, std::vector<std::string>{"Illegal start position. Set to 0"});
    EXPECT_EQ(rig.index(), 0);
    EXPECT_TRUE(rig.env.root().exists("event/tider.twr"));
}

TEST(StartStageVideo, playerErrorIsShownAndTheRestRunsOn) {
    PlaybackRig rig;
    rig.setStage(simpleStage(), evenData(100));
    rig.player.failNextOpen("unrecognized file format");
    rig.controller.startStageVideo();
    EXPECT_EQ(rig.display.messages, std::vector<std::string>{"unrecognized file format"});
    EXPECT_EQ(rig.caption(), "&Play");
    EXPECT_EQ(rig.index(), 0);
    EXPECT_TRUE(rig.display.isShown(Control::BtnPlay));
}

TEST(PlayButton, startPauseResumeCycle) {
    PlaybackRig rig;
    rig.setStage(stageStartingAt(20), evenData(100));
    rig.controller.startStageVideo();
    rig.app.playback.trip2Selected = false;
    rig.app.playback.trip1Base = 7;

    rig.controller.playClicked();  // start
    EXPECT_EQ(rig.caption(), "P&ause");
    EXPECT_TRUE(rig.display.timerOn(Timer::TimerUpdateRate));
    EXPECT_TRUE(rig.display.timerOn(Timer::TimerPlaceTorvaLogga));
    EXPECT_TRUE(rig.display.isWindowShown(Window::FrmTorvaLogga));
    EXPECT_EQ(rig.player.mode(), PlayerMode::Playing);
    EXPECT_EQ(rig.player.volume(), 0);
    EXPECT_EQ(rig.index(), 20);
    EXPECT_TRUE(rig.app.playback.trip2Selected);
    EXPECT_EQ(rig.app.playback.trip1Base, 0);
    EXPECT_EQ(rig.app.playback.tickOrigin, rig.clock);
    EXPECT_EQ(rig.display.events.back(), "focusMainWindow");

    rig.run(200);
    const int32_t at = rig.index();
    EXPECT_GT(at, 20);

    rig.controller.playClicked();  // pause
    EXPECT_EQ(rig.caption(), "&Resume");
    EXPECT_FALSE(rig.display.timerOn(Timer::TimerUpdateRate));
    EXPECT_EQ(rig.player.mode(), PlayerMode::Stopped);
    const int64_t position = rig.player.positionMs();
    rig.player.advance(500);
    EXPECT_EQ(rig.player.positionMs(), position);

    rig.controller.playClicked();  // resume where it stood
    EXPECT_EQ(rig.caption(), "P&ause");
    EXPECT_TRUE(rig.display.timerOn(Timer::TimerUpdateRate));
    EXPECT_EQ(rig.player.mode(), PlayerMode::Playing);
    EXPECT_EQ(rig.player.positionMs(), position);
    EXPECT_EQ(rig.index(), at);
    rig.run(200);
    EXPECT_GT(rig.index(), at);
}

TEST(PlayButton, timerIsOffDuringATickAndOnAfterIt) {
    struct TimerSpy : RecordingDisplay {
        std::vector<bool> duringTick;
        void drawRoadAhead() override { duringTick.push_back(timerOn(Timer::TimerUpdateRate)); }
    };
    IsolatedEnvironment env;
    AppState app;
    ScriptedPlayer player;
    TimerSpy display;
    PlaybackController controller(app, player, nullptr, display, [] { return 0u; });
    writeStagesDef(env.eventFolder(), {simpleStage()});
    touch(env.eventFolder() + "/SS1.avi");
    evenData(100).write(env.eventFolder() + "/SS1.twV");
    controller.startStageVideo();
    controller.playClicked();
    player.advance(100);
    controller.timerTick();
    EXPECT_EQ(display.duringTick, std::vector<bool>{false});
    EXPECT_TRUE(display.timerOn(Timer::TimerUpdateRate));
}

TEST(SecondCamera, followsTheMainVideoWhenWantedAndPresent) {
    PlaybackRig rig;
    MeasuredDataBuilder data = evenData(100);
    rig.setStage(stageStartingAt(10), data);
    touch(rig.file("SS1Sec.avi"));
    ProfileFile::writeBool(kRalvioIni, "Video", "Show second camera if available", true);
    rig.controller.startStageVideo();
    EXPECT_TRUE(rig.display.isWindowShown(Window::FrmCamera2));
    EXPECT_EQ(rig.camera2.calls().front(), std::string("open SS1Sec.avi"));
    EXPECT_EQ(rig.camera2.positionMs(), data.records()[10].videoTimeMs);
    EXPECT_NE(rig.camera2.mode(), PlayerMode::Playing);
    EXPECT_EQ(rig.display.camera2VideoArea, (Rect{1, 1, 422, 294}));
    EXPECT_EQ(rig.display.camera2Caption, "MP1: 1400  MP2: 1400");

    rig.controller.playClicked();
    EXPECT_EQ(rig.camera2.mode(), PlayerMode::Playing);
    rig.controller.goToRecord(40);
    EXPECT_EQ(rig.camera2.positionMs(), data.records()[40].videoTimeMs);
    EXPECT_EQ(rig.camera2.mode(), PlayerMode::Playing);
    rig.controller.playClicked();
    EXPECT_EQ(rig.camera2.mode(), PlayerMode::Stopped);
}

TEST(SecondCamera, notOpenedWhenTheMenuItemIsUnticked) {
    PlaybackRig rig;
    rig.setStage(simpleStage(), evenData(100));
    touch(rig.file("SS1Sec.avi"));
    rig.display.setWindowShown(Window::FrmCamera2, true);
    rig.controller.startStageVideo();
    EXPECT_FALSE(rig.display.isWindowShown(Window::FrmCamera2));
    EXPECT_EQ(rig.camera2.count(std::string("open SS1Sec.avi")), 0);
}
