// Opening a stage, its first picture and the three states of the play button.
#include <gtest/gtest.h>

#include "platform/ProfileFile.h"
#include "support/PlaybackRig.h"

using namespace ralvio;
using namespace ralvio::test;

namespace {

// In the even test data the record number equals the distance in metres, so a stage that starts at
// 20 begins at record 20.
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
    EXPECT_TRUE(rig.view.playButtonShown);
    EXPECT_FALSE(rig.view.tickTimer);
    EXPECT_EQ(rig.index(), 20);
    EXPECT_EQ(rig.player.positionMs(), data.records()[20].videoTimeMs);
    EXPECT_NE(rig.player.mode(), PlayerMode::Playing);
    EXPECT_EQ(rig.player.volume(), 0);
    // The picture is made by a short play that is paused at once.
    const std::vector<std::string>& calls = rig.player.calls();
    // The player logs its calls in order, so the entry right after the first play shows that
    // nothing came between it and the pause.
    const auto play = std::find(calls.begin(), calls.end(), "play");
    ASSERT_NE(play, calls.end());
    EXPECT_EQ(*(play + 1), "pauseToggle");
    EXPECT_TRUE(rig.view.videoPictureShown);
    EXPECT_FALSE(rig.view.description.has_value());
    EXPECT_TRUE(rig.view.dataControlsShown);
    EXPECT_EQ(rig.logged("map stageOpening"), 1);
    EXPECT_EQ(rig.logged("map dataOpened 20"), 1);
    // The stage's own first readings, before any tick.
    EXPECT_EQ(rig.view.speedEstimate, "90 km/h");
    EXPECT_EQ(rig.view.totalTime, "0");
    EXPECT_EQ(rig.view.lamp, ThrottleLamp::Yellow);
    // The lowest half of the picture reaches below the window: (520 - 35) / 0.5.
    EXPECT_EQ(rig.view.videoArea, QRect(180, 30, 651, 970));
    // The player's rectangle has the size of the video area but starts at 0,0, as it is measured
    // from that area's own corner. It is set a single time.
    EXPECT_EQ(rig.player.count("rect 0 0 651 970"), 1);
    EXPECT_TRUE(rig.dialogs.messages.empty());
    EXPECT_TRUE(rig.player.calls().back() != "play");
}

TEST(StartStageVideo, pendingPositionIsAppliedOnceAndConsumed) {
    struct Case {
        int32_t position;
        int32_t expectedIndex;
        const char* caption;
    };
    // 99999 stands for no pending position. A position within the data leaves the button at
    // Resume, since the run counts as already begun there; the others fall back to the stage start
    // at record 20 and Play.
    const Case cases[] = {
        {60, 60, "&Resume"},   // within the data: paused there
        {5000, 20, "&Play"},   // beyond the data: the stage start
        {99999, 20, "&Play"},  // none
        {-10, 20, "&Play"},    // before the data
    };
    for (const Case& c : cases) {
        // A new rig for each case keeps the transport state of one start out of the next.
        PlaybackRig rig;
        MeasuredDataBuilder data = evenData(100);
        rig.setStage(stageStartingAt(20), data);
        // Has to be written before startStageVideo, which reads the position and then clears it.
        ProfileFile::writeInt(kRalvioIni, "Video", "Position", c.position);
        rig.controller.startStageVideo();
        EXPECT_EQ(rig.index(), c.expectedIndex) << c.position;
        EXPECT_EQ(rig.caption(), c.caption) << c.position;
        EXPECT_EQ(rig.player.positionMs(), data.records()[c.expectedIndex].videoTimeMs) << c.position;
        EXPECT_NE(rig.player.mode(), PlayerMode::Playing) << c.position;
        EXPECT_FALSE(rig.view.tickTimer);
        // The default passed is 0, so 99999 can only come from the file: the key was overwritten,
        // not removed.
        EXPECT_EQ(ProfileFile::readInt(kRalvioIni, "Video", "Position", 0), 99999) << c.position;
    }
}

// The position is used up even though there is no record to go to. Left in the file, it would move
// the start of a stage opened later.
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
    // Removed after setStage, so that the stage and its data are in place and the video alone is
    // missing.
    std::remove(rig.file("SS1.avi").c_str());
    rig.controller.startStageVideo();
    EXPECT_EQ(rig.dialogs.messages, std::vector<std::string>{"No video recording present"});
    EXPECT_FALSE(rig.view.playButtonShown);
    EXPECT_EQ(rig.player.count("play"), 0);
    // Without the video the measured data is not taken up either, although the stage has 100
    // records.
    EXPECT_EQ(rig.index(), TransportState::kNoData);
}

TEST(StartStageVideo, negativeVideoTimeAtTheStartStartsTheVideoAtZero) {
    PlaybackRig rig;
    // Records are 40 ms apart, so record 50 is the first at 0 or later. Record 10, the stage
    // start, lies at -1600 ms and record 5 at -1800 ms.
    MeasuredDataBuilder data = evenData(100, -2000);  // the first 50 records lie before the video
    rig.setStage(stageStartingAt(10), data);
    rig.controller.startStageVideo();
    EXPECT_EQ(rig.dialogs.messages, std::vector<std::string>{"Illegal start location on video. Set to 0"});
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
    // The whole list is compared, so a second message would fail the test as well.
    EXPECT_EQ(rig.dialogs.messages, std::vector<std::string>{"Illegal start position. Set to 0"});
    EXPECT_EQ(rig.index(), 0);
    EXPECT_TRUE(rig.env.root().exists("event/tider.twr"));
}

TEST(StartStageVideo, playerErrorIsShownAndTheRestRunsOn) {
    PlaybackRig rig;
    rig.setStage(simpleStage(), evenData(100));
    // The video file exists but the player refuses it. Its own error text is shown, and unlike
    // with a missing file the data is loaded and the button stays.
    rig.player.failNextOpen("unrecognized file format");
    rig.controller.startStageVideo();
    EXPECT_EQ(rig.dialogs.messages, std::vector<std::string>{"unrecognized file format"});
    EXPECT_EQ(rig.caption(), "&Play");
    EXPECT_EQ(rig.index(), 0);
    EXPECT_TRUE(rig.view.playButtonShown);
}

TEST(PlayButton, startPauseResumeCycle) {
    PlaybackRig rig;
    rig.setStage(stageStartingAt(20), evenData(100));
    rig.controller.startStageVideo();
    // Both trip settings get values that a start has to undo. Without this the checks below would
    // pass on values that were there from the beginning.
    rig.app.trip.trip2Selected = false;
    rig.app.trip.trip1Base = 7;

    rig.controller.playPauseResume();  // start
    EXPECT_EQ(rig.caption(), "P&ause");
    EXPECT_TRUE(rig.view.tickTimer);
    EXPECT_TRUE(rig.view.logoTimer);
    EXPECT_TRUE((rig.view.logoShown > 0));
    EXPECT_EQ(rig.player.mode(), PlayerMode::Playing);
    EXPECT_EQ(rig.player.volume(), 0);
    EXPECT_EQ(rig.index(), 20);
    EXPECT_TRUE(rig.app.trip.trip2Selected);
    EXPECT_EQ(rig.app.trip.trip1Base, 0);
    // The pace clock counts from the moment of the start.
    EXPECT_EQ(rig.app.transport.tickOrigin, rig.clock);
    EXPECT_EQ(rig.view.events.back(), "takeFocus");

    rig.run(200);
    const int32_t at = rig.index();
    EXPECT_GT(at, 20);

    rig.controller.playPauseResume();  // pause
    EXPECT_EQ(rig.caption(), "&Resume");
    EXPECT_FALSE(rig.view.tickTimer);
    EXPECT_EQ(rig.player.mode(), PlayerMode::Stopped);
    const int64_t position = rig.player.positionMs();
    // The fake player's time is pushed on by hand; a paused video has to ignore it.
    rig.player.advance(500);
    EXPECT_EQ(rig.player.positionMs(), position);

    rig.controller.playPauseResume();  // resume where it stood
    EXPECT_EQ(rig.caption(), "P&ause");
    EXPECT_TRUE(rig.view.tickTimer);
    EXPECT_EQ(rig.player.mode(), PlayerMode::Playing);
    // Resuming goes on from the exact position of the pause and does not step back to the start of
    // the record.
    EXPECT_EQ(rig.player.positionMs(), position);
    EXPECT_EQ(rig.index(), at);
    rig.run(200);
    EXPECT_GT(rig.index(), at);
}

TEST(PlayButton, pauseShowsTheTripOfTheRecordItStopsAt) {
    PlaybackRig rig;
    rig.setStage(simpleStage(), evenData(100));
    rig.startAndPlay();
    rig.tick(100);  // the tick shows the trip it started at, then catches up
    ASSERT_EQ(rig.tripReading(), "0");
    ASSERT_EQ(rig.index(), 3);
    rig.controller.playPauseResume();
    // The pause refreshes the reading. Otherwise it would still show 0, the trip from before the
    // tick moved on to record 3.
    EXPECT_EQ(rig.tripReading(), "3");
    rig.controller.jump(10);
    EXPECT_EQ(rig.tripReading(), "13");
}

TEST(PlayButton, timerIsOffDuringATickAndOnAfterIt) {
    // Notes whether the view's timer is running at the moment a tick reaches the instruments. It
    // holds a reference to the view, so the rig is declared first and outlives it.
    struct TimerSpy : Instrument {
        const RecordingView& view;
        std::vector<bool> duringTick;
        explicit TimerSpy(const RecordingView& v) : view(v) {}
        void ticked(const PlaybackPosition&) override { duringTick.push_back(view.tickTimer); }
    };
    PlaybackRig rig;
    TimerSpy spy(rig.view);
    rig.instruments.add(spy);
    rig.setStage(simpleStage(), evenData(100));
    rig.startAndPlay();
    rig.tick(100);
    // One entry, and that one false: the tick reached the spy once, and the timer was already
    // stopped by then.
    EXPECT_EQ(spy.duringTick, std::vector<bool>{false});
    EXPECT_TRUE(rig.view.tickTimer);
}

TEST(PlayButton, resumeContinuesThePaceClockOnlyWhileTheSpeedProfileIsOffered) {
    for (bool offered : {true, false}) {
        PlaybackRig rig;
        rig.setStage(stageStartingAt(20), evenData(100));
        rig.app.available.speedProfile = offered;
        rig.startAndPlay();
        rig.run(200);
        rig.controller.playPauseResume();  // pause
        const uint32_t origin = rig.app.transport.tickOrigin;
        // The pause lasts five seconds on the clock while the video stands still.
        rig.clock += 5000;
        rig.controller.playPauseResume();  // resume
        // With the speed profile offered, the origin moves so that clock minus origin equals the
        // table time again, and the pause drops out. At a table time of 800 ms the origin becomes
        // the clock minus 800. Without the profile the origin stays, and the elapsed time is 5000
        // ms longer.
        if (offered)
            EXPECT_EQ(rig.app.transport.tickOrigin,
                      rig.clock - static_cast<uint32_t>(rig.app.transport.tableTimeMs));
        else
            EXPECT_EQ(rig.app.transport.tickOrigin, origin) << "the pause counts on the clock";
    }
}

TEST(SecondCamera, followsTheMainVideoWhenWantedAndPresent) {
    PlaybackRig rig;
    MeasuredDataBuilder data = evenData(100);
    rig.setStage(stageStartingAt(10), data);
    // The second video needs its file in the event folder as well as a follower that reports it as
    // present.
    touch(rig.file("SS1Sec.avi"));
    rig.follower.exists = true;
    rig.follower.path = rig.file("SS1Sec.avi");
    rig.controller.startStageVideo();
    EXPECT_TRUE(rig.follower.shown);
    EXPECT_EQ(rig.follower.openedFor, "SS1.avi");
    EXPECT_EQ(rig.camera2.positionMs(), data.records()[10].videoTimeMs);
    EXPECT_NE(rig.camera2.mode(), PlayerMode::Playing);
    // 1400 ms is the video time of record 10: the data starts at 1000 ms and adds 40 ms a record.
    EXPECT_EQ(rig.logged("map videoPosition 1400"), 1);

    rig.controller.playPauseResume();
    EXPECT_EQ(rig.camera2.mode(), PlayerMode::Playing);
    rig.controller.goToRecord(40);
    // Both cameras go to the time of the same record, and a jump while playing leaves the second
    // one playing.
    EXPECT_EQ(rig.camera2.positionMs(), data.records()[40].videoTimeMs);
    EXPECT_EQ(rig.camera2.mode(), PlayerMode::Playing);
    rig.controller.playPauseResume();
    EXPECT_EQ(rig.camera2.mode(), PlayerMode::Stopped);
}

TEST(SecondCamera, hiddenAndLeftAloneWhenTheStageHasNoneWanted) {
    PlaybackRig rig;
    rig.setStage(simpleStage(), evenData(100));
    // Stands for a second picture left open by an earlier stage, which opening this one has to
    // hide.
    rig.follower.shown = true;
    rig.controller.startStageVideo();
    EXPECT_FALSE(rig.follower.shown);
    EXPECT_TRUE(rig.camera2.calls().empty());
    rig.controller.playPauseResume();
    rig.controller.goToRecord(40);
    // Play and a jump would both reach a second camera in use, so the empty list shows that
    // neither passes a call on to a hidden one.
    EXPECT_TRUE(rig.camera2.calls().empty());
}
