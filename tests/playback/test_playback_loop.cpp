// The tick, the jumps and the flags against a scripted player.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/TripRules.h"
#include "platform/ProfileFile.h"
#include "support/PlaybackRig.h"

using namespace ralvio;
using namespace ralvio::test;

namespace {

// The last record is 99. The records of evenData() lie 40 ms of video apart with record 5 at 1200
// ms, which puts record 99 at 4960 ms.
constexpr int32_t kN = 100;

int32_t videoTime(const MeasuredDataBuilder& data, int32_t i) {
    return data.records()[i].videoTimeMs;
}

// After a tick that began at record d0: the record is the first one (from d0)
// whose video time plus the offset is not behind the player, or the last record.
void expectCaughtUp(const PlaybackRig& rig, const MeasuredDataBuilder& data, int32_t d0, int offset) {
    const int32_t d = rig.index();
    const int64_t position = rig.player.positionMs();
    // These two stop the helper before it indexes the records with a bad number. An ASSERT leaves
    // only this function; the calling test runs on.
    ASSERT_GE(d, d0);
    ASSERT_LE(d, data.count() - 1);
    // The last record is exempt, since the video may run on past it with no later record to move
    // to.
    if (d < data.count() - 1) {
        EXPECT_GE(videoTime(data, d) + offset, position) << "record " << d;
    }
    // Checked only if the tick moved. A record that stayed put may already have been ahead of the
    // video, as with a positive offset at the start, and a tick does not step back.
    if (d > d0) {
        EXPECT_LT(videoTime(data, d - 1) + offset, position) << "record " << d;
    }
}

}  // namespace

// The parameter is the sync offset in milliseconds.
class CatchUp : public ::testing::TestWithParam<int> {};

TEST_P(CatchUp, recordFollowsTheVideoAfterEveryTickAndStopsAtTheLastRecord) {
    const int offset = GetParam();
    PlaybackRig rig;
    MeasuredDataBuilder data = evenData(kN);
    rig.setStage(simpleStage(), data);
    rig.app.transport.syncOffsetMs = offset;
    rig.startAndPlay();
    // The video must outlast the moment the last record is due. With an offset of 10000 that is
    // 4960 + 10000 = 14960 ms, and the length becomes 16960. A negative offset makes the record
    // due earlier, so it is not subtracted.
    rig.player.setLengthMs(videoTime(data, kN - 1) + std::max(offset, 0) + 2000);

    // Uneven ticks and one long stall, until well past the end of the data.
    const int steps[] = {20, 20, 37, 3, 500, 20, 61};
    // One round of the seven steps is 661 ms. The limit on t ends the loop if the player stops
    // advancing short of its length.
    for (int t = 0; rig.player.positionMs() < rig.player.lengthMs() && t < 10000; ++t) {
        const int32_t before = rig.index();
        rig.tick(steps[t % 7]);
        expectCaughtUp(rig, data, before, offset);
    }
    EXPECT_EQ(rig.index(), kN - 1);
}

// The data spans 3960 ms, so -10000 puts every record behind the video from the start and one tick
// has to run through to the last. With 10000 the first record holds for a long time instead.
INSTANTIATE_TEST_SUITE_P(SyncOffsets, CatchUp, ::testing::Values(0, 300, -300, -10000, 10000));

TEST(PlaybackLoop, negativeOffsetAtTheEndLeavesTheDataAloneWhileTheVideoPlaysOn) {
    PlaybackRig rig;
    MeasuredDataBuilder data = evenData(kN);
    rig.setStage(simpleStage(), data);
    // A record is due at its video time plus the offset, so record 99 is already reached once the
    // video passes record 98's 4920 - 300 = 4620 ms, well before 4960.
    rig.app.transport.syncOffsetMs = -300;
    rig.startAndPlay();
    while (rig.index() < kN - 1) rig.tick();
    // The data ran out 300 ms before the video reaches the last record.
    EXPECT_LT(rig.player.positionMs(), videoTime(data, kN - 1));

    const std::string trip = rig.tripReading();
    const std::string speed = rig.view.speedEstimate;
    rig.player.clearCalls();
    // Emptied here so that the checks below see only the second that follows.
    rig.log.clear();
    const int64_t position = rig.player.positionMs();
    rig.run(1000);
    EXPECT_EQ(rig.index(), kN - 1);
    EXPECT_EQ(rig.tripReading(), trip);
    EXPECT_EQ(rig.view.speedEstimate, speed);
    // At the last record the map gets no further tick, although the timer stays on and the video
    // advances by the full 1000 ms.
    EXPECT_EQ(rig.logged("map ticked " + std::to_string(rig.index())), 0);
    EXPECT_EQ(rig.player.mode(), PlayerMode::Playing);
    EXPECT_EQ(rig.player.positionMs(), position + 1000);
    EXPECT_TRUE(rig.player.seeks().empty());
    EXPECT_TRUE(rig.view.tickTimer);
}

TEST(PlaybackLoop, instrumentsFollowTheTickAndTheJumpInTheirOrder) {
    PlaybackRig rig;
    MeasuredDataBuilder data = evenData(kN);
    rig.setStage(simpleStage(), data);
    touch(rig.file("SS1.twn"));
    rig.startAndPlay();

    // A jump: the views redraw, the video plays on, the cursors restart, then one tick.
    rig.take();
    rig.controller.goToRecord(5);
    const std::vector<std::string> atJump = {"meter trip 5",
                                             "map trip 5",
                                             "meter jumped 5",
                                             "map jumped 5",
                                             "meter cursorsRestarted 5",
                                             "map cursorsRestarted 5",
                                             "meter videoPosition 1200",
                                             "map videoPosition 1200",
                                             "meter trip 5",
                                             "map trip 5",
                                             "meter ticked 5",
                                             "map ticked 5"};
    // The whole list is compared, so an extra call or a changed order fails too. take() also
    // empties the log, which leaves only the tick's calls for the next comparison.
    EXPECT_EQ(rig.take(), atJump);
    EXPECT_EQ(rig.player.mode(), PlayerMode::Playing);
    EXPECT_EQ(rig.view.events.back(), "takeFocus");

    // A tick: the position first, then the trip of the record before the catch-up,
    // then every instrument at the record caught up with, which it is handed.
    rig.tick(100);
    // The video moves from 1200 to 1300 ms. Record 7 at 1280 is behind it and record 8 at 1320 is
    // the first that is not, yet the trip is still that of record 5.
    const std::vector<std::string> tick = {"meter videoPosition 1300",
                                           "map videoPosition 1300",
                                           "meter trip 5",
                                           "map trip 5",
                                           "meter ticked 8",
                                           "map ticked 8"};
    EXPECT_EQ(rig.take(), tick);
    EXPECT_EQ(rig.map.lastRecord.videoTimeMs, data.records()[8].videoTimeMs);
}

TEST(PlaybackLoop, flyingFinishFlagShowsOncePerCrossing) {
    PlaybackRig rig;
    StageRecord stage = simpleStage();
    stage.tripAtFF = 50;
    rig.setStage(stage, evenData(kN));
    rig.app.transport.flyingFinishIndex = FlyingFinishIndex(stage);  // as stage loading sets it
    rig.startAndPlay();
    // A lambda, so that each check reads the current count.
    const auto flags = [&] { return rig.view.flagsShown[Flag::FlyingFinish]; };

    while (rig.index() <= 50) rig.tick();
    EXPECT_EQ(flags(), 1);
    EXPECT_TRUE((rig.view.flag == Flag::FlyingFinish));
    EXPECT_TRUE(rig.view.flag.has_value());  // the video hidden under it
    EXPECT_TRUE(rig.view.flagTimer);

    // The test fires the timer by hand; this takes the flag down and stops the timer.
    rig.controller.flagTimerFired();
    EXPECT_FALSE((rig.view.flag == Flag::FlyingFinish));
    EXPECT_FALSE(rig.view.flag.has_value());
    EXPECT_FALSE(rig.view.flagTimer);
    while (rig.index() < 70) rig.tick();
    EXPECT_EQ(flags(), 1);

    // Back before the finish and through it again.
    rig.controller.goToRecord(30);
    // Going back over the finish does not count as a crossing.
    EXPECT_EQ(flags(), 1);
    while (rig.index() < 70) rig.tick();
    EXPECT_EQ(flags(), 2);

    // A forward jump across it.
    rig.controller.goToRecord(45);
    // From 45 to 55 the jump passes record 50 without stopping on it, and that is enough for the
    // flag.
    rig.controller.jump(10);
    EXPECT_EQ(rig.index(), 55);
    EXPECT_EQ(flags(), 3);
}

TEST(PlaybackLoop, flyingFinishFlagHiddenByTheStageFlags) {
    PlaybackRig rig;
    StageRecord stage = simpleStage();
    stage.tripAtFF = 50;
    // Each character is a switch by position. The second one hides the start flag in the goToStart
    // cases; here the third is set, and passing record 50 must raise no finish flag.
    stage.stageFlags = "1010000000";
    rig.setStage(stage, evenData(kN));
    rig.app.transport.flyingFinishIndex = FlyingFinishIndex(stage);
    rig.startAndPlay();
    while (rig.index() < 70) rig.tick();
    EXPECT_EQ(rig.view.flagsShown[Flag::FlyingFinish], 0);
}

TEST(PlaybackLoop, flagTimerWhilePausedMovesThirtyRecordsOnLimitedToTheLastRecord) {
    // With a sync offset the tick of each move catches the record up further
    // (120 ms: 3 records), and the timer moves once more to where it got.
    struct Case {
        int32_t from, syncOffsetMs, expected;
    };
    // 90 + 30 is cut to 99, and from 99 the record stays. In the last case 20 + 30 gives 50, the
    // offset carries it to 53, and the second move ends at 56. The video then stands at record
    // 53's time, which is record 56's less 120 ms.
    for (const Case& c :
         {Case{20, 0, 50}, Case{kN - 10, 0, kN - 1}, Case{kN - 1, 0, kN - 1}, Case{20, -120, 56}}) {
        SCOPED_TRACE("from " + std::to_string(c.from) + ", offset " + std::to_string(c.syncOffsetMs));
        PlaybackRig rig;
        MeasuredDataBuilder data = evenData(kN);
        rig.setStage(simpleStage(), data);
        rig.startAndPlay();
        rig.controller.playPauseResume();  // pause
        ASSERT_EQ(rig.caption(), "&Resume");
        rig.controller.goToRecord(c.from);
        // Set after the jump, so that the jump itself still lands exactly on c.from.
        rig.app.transport.syncOffsetMs = c.syncOffsetMs;
        rig.controller.flagTimerFired();
        EXPECT_EQ(rig.index(), c.expected);
        EXPECT_EQ(rig.player.positionMs(), videoTime(data, c.expected) + c.syncOffsetMs);
        EXPECT_NE(rig.player.mode(), PlayerMode::Playing);
        EXPECT_FALSE((rig.view.flag == Flag::Start));
    }
}

TEST(PlaybackLoop, startFlagShortlyBeforeTheFlyingFinishEndsAfterOneMoreFlag) {
    // The flag timer's move while paused may cross the flying finish: its flag
    // then shows once, and the next timer moves on again without a third flag.
    PlaybackRig rig;
    StageRecord stage = simpleStage();
    stage.tripAtStartOfStage = 20;
    stage.tripAtFF = 35;  // within 30 records of the start
    rig.setStage(stage, evenData(kN));
    rig.app.transport.flyingFinishIndex = FlyingFinishIndex(stage);
    rig.startAndPlay();
    rig.controller.playPauseResume();  // pause
    rig.controller.goToStart();
    ASSERT_TRUE((rig.view.flag == Flag::Start));
    // Kept as a base, so that only the flags raised by the timer are counted below.
    const int finishFlags = rig.view.flagsShown[Flag::FlyingFinish];

    // 20 + 30 = 50 crosses the finish at 35, so the start flag gives way to the finish flag and
    // the timer has to stay on to take that one down.
    rig.controller.flagTimerFired();
    EXPECT_EQ(rig.index(), 50);
    EXPECT_EQ(rig.view.flagsShown[Flag::FlyingFinish], finishFlags + 1);
    ASSERT_TRUE(rig.view.flagTimer);

    // 50 + 30 = 80 crosses nothing, so no flag is raised and the timer ends. Without this the
    // flags would follow each other endlessly.
    rig.controller.flagTimerFired();
    EXPECT_EQ(rig.index(), 80);
    EXPECT_EQ(rig.view.flagsShown[Flag::FlyingFinish], finishFlags + 1);
    EXPECT_FALSE(rig.view.flagTimer);
}

TEST(PlaybackLoop, speedTextInKilometresOrMiles) {
    struct Case {
        double unitFactor;
        const char* text;
    };
    // One metre in 40 ms is 25 m/s or 90 km/h; 90 / 1.6093 = 55.9 is shown as 56. The unit factor
    // also picks the unit's name.
    for (const Case& c : {Case{1.0, "90 km/h"}, Case{1.6093, "56 MPH"}}) {
        PlaybackRig rig;
        StageRecord stage = simpleStage();
        stage.unitFactor = c.unitFactor;
        rig.setStage(stage, evenData(kN));
        rig.controller.startStageVideo();
        rig.controller.goToRecord(10);
        EXPECT_EQ(rig.view.speedEstimate, c.text);
    }
}

TEST(PlaybackLoop, throttleLampFollowsTheRecordAndAnUnknownStateLeavesIt) {
    PlaybackRig rig;
    MeasuredDataBuilder data = evenData(kN);
    const int32_t states[] = {1, 0, -1, 7, 0, 2};
    // Only the first six records take a listed state; the bound keeps the index inside the array.
    data.throttleState([&](int32_t i) { return i < 6 ? states[i] : 0; });
    rig.setStage(simpleStage(), data);
    rig.controller.startStageVideo();

    using L = ThrottleLamp;
    // 1 is green, 0 yellow and -1 red. 7 and 2 are unknown and keep the lamp of the record before,
    // so the records must be visited in this order.
    const L expected[] = {L::Green, L::Yellow, L::Red, L::Red, L::Yellow, L::Yellow};
    for (int32_t i = 0; i < 6; ++i) {
        rig.controller.goToRecord(i);
        EXPECT_EQ(rig.view.lamp, expected[i]) << "record " << i;
    }
}

TEST(PlaybackLoop, totalTimeShowsTheTableTimeOfTheCurrentRecord) {
    PlaybackRig rig;
    MeasuredDataBuilder data = evenData(700);
    data.speed([](int32_t) { return 10.0; });  // 100 ms a metre
    rig.setStage(simpleStage(), data);
    rig.controller.startStageVideo();
    rig.controller.goToRecord(650);
    // 650 records of one metre at 100 ms each make 65000 ms, shown as minutes and seconds.
    EXPECT_EQ(rig.app.transport.tableTimeMs, 65000);
    EXPECT_EQ(rig.view.totalTime, "1:05");
}

TEST(PlaybackLoop, tripMeterReadsFromTheStageStartThenTheTrip) {
    PlaybackRig rig;
    StageRecord stage = simpleStage();
    stage.tripAtSOM = -200;
    stage.tripAtStartOfStage = 1000;
    rig.setStage(stage, evenData(2000));
    rig.controller.startStageVideo();
    // Record 0 lies at trip -200, so trip 1000 is 1200 records further on.
    EXPECT_EQ(rig.index(), 1200);
    EXPECT_EQ(rig.logged("meter dataOpened 1200"), 1);  // it reads the distance from the stage start

    rig.controller.playPauseResume();
    rig.tick();
    // The tick reads the trip before it catches the record up, so the first reading is still the
    // stage start, in kilometres.
    EXPECT_EQ(rig.tripReading(), "1.000");

    // A held trip-meter button keeps the reading and the trip.
    rig.app.trip.tripLabelHeld = true;
    // Record 1500 lies at trip 1300, which is what a released button would show.
    rig.controller.goToRecord(1500);
    EXPECT_EQ(rig.tripReading(), "1.000");
    EXPECT_EQ(rig.app.trip.currentTrip, 1000);
}

TEST(PlaybackJumps, jumpButtonsStayInsideTheData) {
    struct Case {
        const char* name;
        double dx, unitFactor;
        int32_t from;
        int32_t jump;  // display units
        int32_t expected;
    };
    // The last record is 149. A forward jump past it is refused altogether (50 + 100 = 150 stays
    // at 50), while a backward one is cut to record 0. Display units become records through
    // unitFactor / dx: 10 * 1.6093 / 2 = 8.05 moves 8 records, and -100 gives -80.
    const Case cases[] = {
        {"+100 with too few records left", 1.0, 1.0, 50, 100, 50},
        {"+100", 1.0, 1.0, 20, 100, 120},
        {"+10 onto the last record", 1.0, 1.0, 139, 10, 149},
        {"+10 just beyond", 1.0, 1.0, 140, 10, 140},
        {"-100 near the start", 1.0, 1.0, 30, -100, 0},
        {"-10", 1.0, 1.0, 30, -10, 20},
        {"+10 in miles, 2 m a record", 2.0, 1.6093, 30, 10, 38},
        {"-100 in miles, 2 m a record", 2.0, 1.6093, 100, -100, 20},
    };
    for (const Case& c : cases) {
        PlaybackRig rig;
        StageRecord stage = simpleStage();
        stage.dx = c.dx;
        stage.unitFactor = c.unitFactor;
        MeasuredDataBuilder data = evenData(150);
        rig.setStage(stage, data);
        rig.controller.startStageVideo();
        rig.controller.goToRecord(c.from);
        // Forgets the seeks of the preparation, so that a refused jump can be seen to leave the
        // video untouched.
        rig.player.clearCalls();
        rig.controller.jump(c.jump);
        EXPECT_EQ(rig.index(), c.expected) << c.name;
        if (c.expected == c.from) {
            EXPECT_TRUE(rig.player.seeks().empty()) << c.name;
        } else {
            EXPECT_EQ(rig.player.positionMs(), videoTime(data, c.expected)) << c.name;
        }
    }
}

TEST(PlaybackJumps, goToStartGoesToTheStageStartWithItsFlag) {
    struct Case {
        int32_t tripAtStartOfStage;
        const char* flags;
        bool playing;
        int32_t expected;
        int startFlags;
    };
    const Case cases[] = {
        {20, "1000000000", true, 20, 1},
        {20, "1100000000", true, 20, 0},   // start flag hidden by the stage
        {20, "1000000000", false, 20, 0},  // not started: no flag
        {500, "1000000000", true, 0, 1},   // start beyond the data: record 0
    };
    for (const Case& c : cases) {
        PlaybackRig rig;
        StageRecord stage = simpleStage();
        stage.tripAtStartOfStage = c.tripAtStartOfStage;
        stage.stageFlags = c.flags;
        rig.setStage(stage, evenData(kN));
        rig.controller.startStageVideo();
        if (c.playing) rig.controller.playPauseResume();
        // Moves away from the start, so that the return is visible in the index.
        rig.controller.goToRecord(70);
        rig.controller.goToStart();
        EXPECT_EQ(rig.index(), c.expected) << c.tripAtStartOfStage << " " << c.flags;
        EXPECT_EQ(rig.view.flagsShown[Flag::Start], c.startFlags) << c.tripAtStartOfStage << " " << c.flags;
    }
}

TEST(PlaybackJumps, goToPosReadsTheAnswerLeniently) {
    struct Case {
        std::optional<std::string> answer;
        int32_t expected;
    };
    // A position p means record p + 20, and only 0 to 199 exist. "12a3" is read as 123 and gives
    // 143; "-21" gives -1 and is refused, which leaves record 70 current.
    const Case cases[] = {
        {"120", 140},                     // metres; record 0 lies at trip -20
        {"12a3", 143},                    // digits only
        {"", 70},                         // 999999: beyond the data, nothing moves
        {"abc", 70},                      //
        {std::nullopt, 20},               // cancelled: the default "0"
        {"-20", 0},         {"-21", 70},  // before the data
    };
    for (const Case& c : cases) {
        PlaybackRig rig;
        StageRecord stage = simpleStage();
        stage.tripAtSOM = -20;
        rig.setStage(stage, evenData(200));
        rig.controller.startStageVideo();
        rig.controller.goToRecord(70);
        rig.dialogs.inputAnswers.push_back(c.answer);
        rig.controller.askForPosition();
        EXPECT_EQ(rig.index(), c.expected) << c.answer.value_or("(cancel)");
        ASSERT_EQ(rig.dialogs.inputBoxes.size(), 1u);
        EXPECT_EQ(rig.dialogs.inputBoxes[0].caption, "Go to position");
        EXPECT_EQ(rig.dialogs.inputBoxes[0].prompt, "Position (meter, no decimal)");
        EXPECT_EQ(rig.dialogs.inputBoxes[0].defaultText, "0");
    }
}

TEST(PlaybackJumps, goToPosAtTheStageStartShowsTheStartFlag) {
    PlaybackRig rig;
    StageRecord stage = simpleStage();
    stage.tripAtStartOfStage = 30;
    rig.setStage(stage, evenData(kN));
    rig.startAndPlay();
    rig.dialogs.inputAnswers = {"31", "30"};
    rig.controller.askForPosition();
    // Trip 31 is one metre past the start; only the exact start position raises the flag.
    EXPECT_EQ(rig.view.flagsShown[Flag::Start], 0);
    rig.controller.askForPosition();
    EXPECT_EQ(rig.index(), 30);
    EXPECT_EQ(rig.view.flagsShown[Flag::Start], 1);
}

TEST(PlaybackJumps, jumpWhilePlayingPlaysOnFromTheNewRecord) {
    PlaybackRig rig;
    MeasuredDataBuilder data = evenData(kN);
    rig.setStage(simpleStage(), data);
    rig.startAndPlay();
    rig.run(200);
    rig.controller.goToRecord(60);
    // Equal to the millisecond even while playing, because the scripted player advances only when
    // the rig ticks or runs.
    EXPECT_EQ(rig.player.positionMs(), videoTime(data, 60));
    EXPECT_EQ(rig.player.mode(), PlayerMode::Playing);

    rig.controller.playPauseResume();  // pause: the jump leaves the video standing
    rig.controller.goToRecord(10);
    EXPECT_EQ(rig.index(), 10);
    EXPECT_EQ(rig.player.positionMs(), videoTime(data, 10));
    EXPECT_NE(rig.player.mode(), PlayerMode::Playing);
}

TEST(PlaybackLoop, stageWithoutMeasuredDataPlaysTheVideoAndTicksDoNothing) {
    PlaybackRig rig;
    rig.setStage(simpleStage(), MeasuredDataBuilder());
    ProfileFile::writeBool(kRalvioIni, "Video", "ImgWRCpace", true);
    rig.controller.startStageVideo();
    EXPECT_EQ(rig.index(), TransportState::kNoData);
    // The default is true here, so false proves that starting the video wrote the setting.
    EXPECT_FALSE(ProfileFile::readBool(kRalvioIni, "Video", "ImgWRCpace", true));
    EXPECT_FALSE(rig.view.dataControlsShown);
    EXPECT_TRUE(rig.dialogs.messages.empty());

    rig.controller.playPauseResume();
    EXPECT_EQ(rig.caption(), "P&ause");
    EXPECT_EQ(rig.player.mode(), PlayerMode::Playing);
    // From here on, neither the ticks nor the jump commands may seek, since there is no record to
    // go to.
    rig.player.clearCalls();
    rig.log.clear();
    rig.run(500);
    rig.controller.jump(100);
    rig.controller.jump(-100);
    rig.controller.goToStart();
    rig.dialogs.inputAnswers.push_back("10");
    rig.controller.askForPosition();
    EXPECT_EQ(rig.index(), TransportState::kNoData);
    EXPECT_TRUE(rig.player.seeks().empty());
    EXPECT_EQ(rig.view.speedEstimate, "");
    EXPECT_EQ(rig.logged("map ticked " + std::to_string(rig.index())), 0);

    rig.controller.playPauseResume();
    EXPECT_EQ(rig.caption(), "&Resume");
    EXPECT_NE(rig.player.mode(), PlayerMode::Playing);
}

TEST(PlaybackLoop, zeroDxOrUnitFactorNeverLeavesTheData) {
    struct Case {
        double dx, unitFactor;
    };
    // A jump scales by unitFactor / dx, which has no usable value for dx 0, is nothing for
    // unitFactor 0 and turns round for a negative dx. Each command must cope with that.
    for (const Case& c : {Case{0.0, 1.0}, Case{1.0, 0.0}, Case{0.0, 0.0}, Case{-1.0, 1.0}}) {
        PlaybackRig rig;
        StageRecord stage = simpleStage();
        stage.dx = c.dx;
        stage.unitFactor = c.unitFactor;
        stage.tripAtSOM = 10;
        stage.tripAtStartOfStage = 40;
        stage.tripAtFF = 80;
        rig.setStage(stage, evenData(kN));
        rig.controller.startStageVideo();
        rig.controller.playPauseResume();
        rig.run(400);
        rig.controller.jump(100);
        rig.controller.jump(10);
        rig.controller.jump(-10);
        rig.controller.jump(-100);
        rig.controller.goToStart();
        // One answer for each of the two questions below: an ordinary position, then an empty one
        // that lies beyond the data.
        rig.dialogs.inputAnswers = {"50", ""};
        rig.controller.askForPosition();
        rig.controller.askForPosition();
        rig.controller.setWrcPace(true);
        rig.run(400);
        // Which record is reached is left open; the index just has to stay between 0 and 99, where
        // the records can be read.
        EXPECT_GE(rig.index(), 0) << c.dx << " " << c.unitFactor;
        EXPECT_LT(rig.index(), kN) << c.dx << " " << c.unitFactor;
        EXPECT_FALSE(rig.tripReading().empty());
        EXPECT_FALSE(rig.view.speedEstimate.empty());
    }
}
