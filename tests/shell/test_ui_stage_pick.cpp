// Picking a stage in the stage list, and stages whose files are wrong: the
// program says what is wrong, or plays what it can, and never stops.
#include <QKeyEvent>
#include <QLineEdit>

#include "shell/PlayingStageFixture.h"
#include "views/RoadAheadView.h"

namespace ralvio::test {
namespace {

// Drives the running program through its own controls and checks what the stage list, player,
// icons, settings and state_ show afterwards. setStages() lays down the files before the program
// starts. Tests that expect a message while the stage opens call startProgram() and openStage()
// separately, so that a ModalAnswer stands ready in between. BadStage adds a run over the playback
// buttons for stages whose files or values are wrong. state_ belongs to the fixture and outlasts
// program_.
class StagePick : public PlayingStageTest {
protected:
    // Setting the index from code does not count as a pick, so the activated signal is sent by
    // hand. The index goes first, so that the list already shows the stage when the signal
    // arrives.
    void pick(int i) {
        QComboBox* box = form().controls().stageList;
        box->setCurrentIndex(i);
        emit box->activated(i);  // what a pick with the mouse delivers
    }
    // Plays until the record has moved on, then pauses.
    void playABit() {
        // The record must advance by at least three: from 0 the wait ends at 3. As the wait is an
        // EXPECT, the pausing click still follows a timeout.
        const int32_t from = index();
        click("BtnPlay");
        EXPECT_TRUE(waitUntil([&] { return index() > from + 2; }));
        click("BtnPlay");
    }
};

TEST_F(StagePick, pickingAStageResetsTheViewAndLoadsTheOtherStagesFilesAndIcons) {
    StageRecord forest = simpleStage("SS1.avi");
    forest.stageName = "Forest";
    StageRecord coast = simpleStage("SS2.avi");
    coast.stageName = "Coast";
    coast.unitFactor = 1.6093;  // miles
    setStages({forest, coast});
    // These files are made for the first stage alone, so its four icons must be gone once the
    // second is picked.
    for (const char* companion : {"SS1.twn", "SS1.PDF", "SS1.kml"}) touch(eventFile(companion));
    frameData().writeBesideVideo(eventFile("SS2.avi"));
    startAndOpen();
    for (const char* icon : {"ImgShowNotes", "ImgShowPrintedNotes", "ImgGoogle", "ImgGoToGoogle"})
        EXPECT_TRUE(shown(icon)) << icon;
    playABit();
    EXPECT_EQ(text("LblSpeedEstimate"), "90 km/h");
    clickAt(find("ImgWRCpaceOut"));  // shown again as it was stored for the next stage
    state_.trip.trip1Base = 7;

    {
        ModalAnswer noDialog = ModalAnswer::none();
        pick(1);
    }
    EXPECT_EQ(state_.stage.record.stageName, "Coast");
    EXPECT_EQ(Settings::read(Settings::kItemIndex), 1);
    // playABit() left the first stage paused, which would read &Resume; &Play shows that the
    // transport was reset.
    EXPECT_EQ(playCaption(), "&Play");
    EXPECT_FALSE(form().controls().tickTimer->isActive());
    EXPECT_EQ(state_.trip.trip1Base, 0);
    EXPECT_FALSE(program_->roadAhead()->hasDrawing());
    for (const char* icon : {"ImgShowNotes", "ImgShowPrintedNotes", "ImgGoogle", "ImgGoToGoogle"})
        EXPECT_FALSE(shown(icon)) << icon;
    // Its own video, opened at its first picture, with its data.
    EXPECT_TRUE(player().isOpen());
    EXPECT_EQ(index(), 0);
    EXPECT_TRUE(waitUntil([&] { return frameOnScreen() == 0; }));
    EXPECT_TRUE(shown("ImgWRCpaceIn"));
    clickAt(find("ImgWRCpaceIn"));
    playABit();
    // 90 km/h divided by the unitFactor of 1.6093 is 55.9, shown as 56.
    EXPECT_EQ(text("LblSpeedEstimate"), "56 MPH");

    EXPECT_EQ(state_.selection.index, 1);
    // Selecting by the program is no pick: nothing changes.
    form().controls().stageList->setCurrentIndex(0);
    EXPECT_EQ(state_.selection.index, 1);
    EXPECT_EQ(state_.stage.record.stageName, "Coast");
    EXPECT_EQ(Settings::read(Settings::kItemIndex), 1);
    // Still paused from playABit(): a real pick would have reset the caption to &Play. The list
    // shows index 0 while the selection stays 1.
    EXPECT_EQ(playCaption(), "&Resume");
}

TEST_F(StagePick, aStageWithoutDataPickedLaterPlaysItsVideoAndKeepsTheIcons) {
    StageRecord withData = simpleStage("SS1.avi");
    StageRecord without = simpleStage("SS2.avi");
    setStages({withData, without});
    startAndOpen();
    {
        ModalAnswer noDialog = ModalAnswer::none();
        pick(1);
    }
    EXPECT_EQ(index(), TransportState::kNoData);
    EXPECT_TRUE(shown("ImgAltplot"));
    EXPECT_FALSE(shown("BtnPlus10"));
    EXPECT_FALSE(shown("ImgWRCpaceOut"));
    click("BtnPlay");
    EXPECT_EQ(player().mode(), PlayerMode::Playing);
    // There is no record to follow, so playABit() would wait in vain; the player's position shows
    // that the video runs.
    EXPECT_TRUE(waitUntil([&] { return player().positionMs() > 200; }));
    click("BtnPlay");
    EXPECT_EQ(playCaption(), "&Resume");
    EXPECT_EQ(index(), TransportState::kNoData);
}

TEST_F(StagePick, startingOnAStageWithoutDataFallsBackToTheFirstStage) {
    setStages({simpleStage("SS1.avi"), simpleStage("SS2.avi")});
    // Written before the start, so that the program remembers the second stage, which has no data.
    // ASSERT, because without the entry the start could take the first stage anyway and prove
    // nothing.
    ASSERT_TRUE(ProfileFile::writeInt(kRalvioIni, "Video", "ItemIndex", 1));
    startAndOpen();
    EXPECT_EQ(Settings::read(Settings::kItemIndex), 0);
    EXPECT_EQ(state_.stage.record.videoFile, "SS1.avi");
    EXPECT_EQ(index(), 0);
    EXPECT_TRUE(player().isOpen());
}

TEST_F(StagePick, textTypedIntoTheStageListReadsNoStageAndTheNextStartTakesTheFirst) {
    StageRecord forest = simpleStage("SS1.avi");
    forest.stageName = "Forest";
    StageRecord coast = simpleStage("SS2.avi");
    coast.stageName = "Coast";
    setStages({forest, coast});
    frameData().writeBesideVideo(eventFile("SS2.avi"));
    startAndOpen();
    {
        ModalAnswer noDialog = ModalAnswer::none();
        pick(1);
        playABit();
        QLineEdit* field = form().controls().stageList->lineEdit();
        ASSERT_NE(field, nullptr);
        field->selectAll();
        field->setFocus();
        QTest::keyClick(windowOf(field), Qt::Key_X);  // to the window, which hands it to the field
        runFor(50);
    }
    // Playback of the previous stage is stopped and it opens again at its start.
    EXPECT_EQ(state_.stage.record.stageName, "Coast");
    // The edit clears the remembered index and the selection, yet Coast stays loaded. playABit()
    // had moved its record on, so index 0 below shows that it was opened afresh.
    EXPECT_EQ(Settings::read(Settings::kItemIndex), -1);
    EXPECT_EQ(state_.selection.index, StageSelection::kNone);
    EXPECT_EQ(form().controls().stageList->currentIndex(), -1);  // the list shows no stage
    EXPECT_EQ(playCaption(), "&Play");
    EXPECT_EQ(index(), 0);
    EXPECT_TRUE(player().isOpen());

    // The next start has no remembered stage and takes the first.
    program_.reset();
    // state_ still holds the values of the last run, so these three are cleared by hand to
    // resemble a fresh start.
    state_.stage.record = StageRecord{};
    state_.transport = TransportState{};
    state_.trip = TripMeterState{};
    startAndOpen();
    EXPECT_EQ(Settings::read(Settings::kItemIndex), 0);
    EXPECT_EQ(state_.stage.record.stageName, "Forest");
    EXPECT_TRUE(player().isOpen());
}

// --- Files that are wrong -------------------------------------------------------------------

class BadStage : public StagePick {
protected:
    // Play, every jump and a few ticks: nothing may stop the program.
    void useEveryControl() {
        click("BtnPlay");
        runFor(200);
        // Jumps ahead, then back, then to the start, during playback. Hidden buttons are skipped,
        // since which ones are shown depends on the stage's files.
        for (const char* b : {"BtnPlus10", "BtnPlus100", "BtnMinus10", "BtnMinus100", "BtnGoToStart"})
            if (shown(b)) click(b);
        runFor(150);
        click("BtnPlay");
    }
};

TEST_F(BadStage, dataWithAPartialRecordAtTheEndPlaysTheWholeRecords) {
    MeasuredDataBuilder data = frameData(60);
    data.trailingBytes(100);
    setStages({simpleStage()}, data);
    startAndOpen();
    EXPECT_EQ(state_.stage.data.count(), 60);
    click("BtnPlay");
    EXPECT_TRUE(waitUntil([&] { return index() == 59; }));  // and no further
    runFor(200);
    EXPECT_EQ(index(), 59);
    click("BtnPlay");
}

TEST_F(BadStage, emptyDataFilePlaysTheVideoAndMovesNothing) {
    setStages({simpleStage()}, MeasuredDataBuilder(0));
    // Leaves a data file of zero bytes. Such a file gives index 0 below, whereas a stage with no
    // data file gives kNoData.
    touch(eventFile("SS1.twV"), "");
    startAndOpen();
    EXPECT_EQ(state_.stage.data.count(), 0);
    EXPECT_TRUE(player().isOpen());
    useEveryControl();
    EXPECT_EQ(index(), 0);
    EXPECT_GT(player().positionMs(), 0);
}

TEST_F(BadStage, missingVideoSaysSoAndHidesThePlayButton) {
    setStages({simpleStage()}, frameData(), /*withVideo=*/false);
    startProgram();
    ModalAnswer box(ModalAnswer::ok());
    openStage();
    EXPECT_EQ(box.last().text, "No video recording present");
    EXPECT_FALSE(shown("BtnPlay"));
    // The data file was written, but without a video the stage counts as having no data. With an
    // unplayable video, as in the next test, the data does open.
    EXPECT_EQ(index(), TransportState::kNoData);
}

TEST_F(BadStage, unplayableVideoShowsThePlayersErrorAndTheRestGoesOn) {
    setStages({simpleStage()}, frameData(), /*withVideo=*/false);
    touch(eventFile("SS1.avi"), "this is not a video\n");
    startProgram();
    {
        ModalAnswer box(ModalAnswer::ok());
        openStage();
        EXPECT_FALSE(box.last().text.isEmpty());
        EXPECT_EQ(box.last().text.toStdString(), player().errorText());
    }
    EXPECT_FALSE(player().isOpen());
    EXPECT_TRUE(shown("BtnPlay"));
    EXPECT_TRUE(shown("BtnPlus10"));  // the data opened all the same
    ModalAnswer again(ModalAnswer::ok());
    useEveryControl();
    EXPECT_GE(index(), 0);
}

TEST_F(BadStage, zeroDxOrUnitFactorPlaysWithoutDividingByThem) {
    struct Case {
        const char* what;
        double dx, unitFactor;
        // 90 km/h in both cases: a unitFactor of 0 reads as km/h, the same as 1.
        const char* speed;
    };
    for (const Case& c : {Case{"dx 0", 0.0, 1.0, "90 km/h"}, Case{"unitFactor 0", 1.0, 0.0, "90 km/h"}}) {
        SCOPED_TRACE(c.what);
        StageRecord s = simpleStage();
        s.dx = c.dx;
        s.unitFactor = c.unitFactor;
        s.tripAtStartOfStage = 20;
        s.tripAtFF = 60;
        setStages({s});
        startAndOpen();
        // With dx 1 the finish lies at (60 - 0) / 1 = record 60; with dx 0 the index is expected
        // to be 0.
        EXPECT_EQ(state_.transport.flyingFinishIndex, c.dx == 0.0 ? 0 : 60);
        useEveryControl();
        EXPECT_EQ(text("LblSpeedEstimate"), c.speed);
        EXPECT_GE(index(), 0);
        EXPECT_LT(index(), kRecords);
        program_.reset();
    }
}

TEST_F(BadStage, illegalStartPlacesAreSaidAndReplacedByTheBeginning) {
    struct Case {
        const char* message;
        int32_t tripAtSOM, firstVideoTime;
        int32_t index;
        int64_t videoAt;
    };
    const Case cases[] = {
        // The start record is seen before the video begins: the video starts at 0.
        {"Illegal start location on video. Set to 0", 0, -2000, 20, 0},
        // The start of the stage lies before the data: the data starts at record 0.
        {"Illegal start position. Set to 0", 50, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        StageRecord s = simpleStage();
        s.tripAtSOM = c.tripAtSOM;
        s.tripAtStartOfStage = 20;
        MeasuredDataBuilder data = frameData();
        // In the first case the stage starts at record 20, whose time is -2000 + 20 * 40 = -1200
        // ms, so the video goes to 0 while the index stays 20. In the second the start is 20 - 50
        // = -30, before record 0, so both go to 0.
        data.videoTimeMs([&](int32_t i) { return c.firstVideoTime + i * 40; });
        setStages({s}, data);
        startProgram();
        {
            ModalAnswer box(ModalAnswer::ok());
            openStage();
            EXPECT_EQ(box.last().text, c.message);
        }
        EXPECT_EQ(index(), c.index);
        EXPECT_EQ(player().positionMs(), c.videoAt);
        program_.reset();
    }
}

}  // namespace
}  // namespace ralvio::test
