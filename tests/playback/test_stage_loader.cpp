// Choosing a stage: what it offers from its companion files, first-start
// placements, the start-up fallback and the default stage map.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/ProfileFile.h"
#include "playback/StageLoader.h"
#include "support/PlaybackRig.h"

using namespace ralvio;
using namespace ralvio::test;

namespace {

// Returns the ini file byte for byte, which readInt cannot offer: the placement test needs the
// order of the sections in the file. It reopens the file at each call, so the text is a snapshot,
// and a file that cannot be opened gives an empty string.
std::string iniText() {
    std::ifstream in(ProfileFile::pathOf(kRalvioIni), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Everything offered, as the icons stand before a stage without files is picked.
StageAvailability everything() {
    // Just three members are set by hand; the other flags stand at their StageAvailability
    // defaults. A changed default therefore changes what the tests built on this start from.
    StageAvailability a;
    a.google = a.goToGoogle = true;
    a.noteSound = NoteSound::On;
    return a;
}

}  // namespace

TEST(StageLoader, pickingAStageOffersWhatItsFilesHoldAndOpensIt) {
    PlaybackRig rig;
    StageRecord stage = simpleStage();
    // The flying finish at 80 lies 60 beyond the 20 set for the two other marks, which is why
    // flyingFinishIndex is expected to be 60 below.
    stage.tripAtFF = 80;
    stage.tripAtSOM = 20;
    stage.tripAtStartOfStage = 20;
    rig.setStage(stage, evenData(100));
    // Five of these names repeat the SS1 of the stage's video file; OverView.BMP carries no stage
    // name.
    for (const char* name : {"SS1.kml", "SS1.twn", "SS1.PDF", "SS1.RBK", "SS1Map.BMP", "OverView.BMP"})
        touch(rig.file(name));
    // The description is expected as exactly two strings, so the carriage returns must be stripped
    // and the final line end must not add an empty third line.
    touch(rig.file("SS1.TXT"), "First line\r\nSecond\r\n");
    int soundChecks = 0;
    rig.loader.setSoundLibraryCheck([&] { ++soundChecks; });

    rig.loader.stagePicked();
    const StageAvailability& a = rig.app.available;
    EXPECT_TRUE(a.google && a.goToGoogle && a.showNotes && a.printedNotes && a.roadBook && a.stageMap &&
                a.overView);
    EXPECT_FALSE(a.noteSoundOn());
    EXPECT_EQ(soundChecks, 1);
    // The icon bar shows what the state says.
    EXPECT_EQ(rig.view.available.roadBook, a.roadBook);
    EXPECT_EQ(rig.view.available.overView, a.overView);
    EXPECT_EQ(rig.view.description, (std::vector<std::string>{"First line", "Second"}));
    // A description that already exists disables inserting one; the test without companion files
    // expects the opposite.
    EXPECT_EQ(rig.view.insertDescriptionEnabled, false);
    EXPECT_EQ(rig.app.transport.flyingFinishIndex, 60);
    EXPECT_EQ(rig.view.syncToolsHidden, 1);
    EXPECT_EQ(rig.view.syncOffset, 0);
    // The default of -5 is no possible list index, so reading 0 proves that the pick stored the
    // index.
    EXPECT_EQ(ProfileFile::readInt(kRalvioIni, "Video", "ItemIndex", -5), 0);
    // ... and the stage is open at its first picture.
    EXPECT_EQ(rig.caption(), "&Play");
    EXPECT_EQ(rig.index(), 0);
    EXPECT_EQ(rig.player.count("open SS1.avi"), 1);
    EXPECT_EQ(rig.logged("map stagePicked"), 1);
    EXPECT_EQ(rig.logged("map stageOpening"), 1);
    EXPECT_TRUE(rig.dialogs.messages.empty());
}

TEST(StageLoader, missingFilesTakeBackWhatTheLastStageOffered) {
    PlaybackRig rig;
    rig.setStage(simpleStage(), MeasuredDataBuilder());
    rig.app.available = everything();
    rig.app.available.altPlot = false;  // else the map is made from the default one
    int soundChecks = 0;
    rig.loader.setSoundLibraryCheck([&] { ++soundChecks; });
    rig.loader.stagePicked();
    const StageAvailability& a = rig.app.available;
    EXPECT_FALSE(a.google || a.goToGoogle || a.showNotes || a.printedNotes || a.stageMap || a.overView);
    EXPECT_EQ(a.noteSound, NoteSound::NotPresent);
    EXPECT_FALSE(rig.view.description.has_value());
    EXPECT_EQ(rig.view.insertDescriptionEnabled, true);
    // The library check depends on a notes file: no call without SS1.twn here, one call with it in
    // the test above.
    EXPECT_EQ(soundChecks, 0);
}

TEST(StageLoader, notesFileTurnsTheSoundOffUntilTheLibraryCheckOffersIt) {
    PlaybackRig rig;
    rig.setStage(simpleStage(), evenData(10));
    touch(rig.file("SS1.twn"));
    // The record has to be loaded first, because the icon update looks for files belonging to the
    // loaded stage. The sound is switched on after that, so its change can be put down to
    // updateNotesIcons alone.
    rig.loader.loadStageRecord();
    rig.app.available.noteSound = NoteSound::On;
    NoteSound seenByTheCheck = NoteSound::On;
    // Samples the state at the moment of the call. The sound must already be withdrawn by then; if
    // it were cleared after the check, whatever the check had just offered would be lost.
    rig.loader.setSoundLibraryCheck([&] { seenByTheCheck = rig.app.available.noteSound; });
    rig.loader.updateNotesIcons();
    EXPECT_EQ(seenByTheCheck, NoteSound::NotPresent);
    EXPECT_TRUE(rig.app.available.showNotes);
}

TEST(StageLoader, companionFilesAreFoundWhateverTheirLetterCase) {
    PlaybackRig rig;
    rig.setStages({simpleStage()});
    // The data is written by hand to choose a spelling that differs from SS1.avi in both name and
    // extension. The count of 50 below shows that this file was really opened.
    evenData(50).write(rig.file("ss1.TWV"));
    touch(rig.file("ss1.Kml"));
    rig.loader.stagePicked();
    EXPECT_TRUE(rig.app.available.google);
    EXPECT_EQ(rig.index(), 0);
    EXPECT_EQ(rig.app.stage.data.count(), 50);
}

TEST(StageLoader, stageMapPictureIsMadeFromTheDefaultOnlyWithAnAltitudePlot) {
    const std::string picture(5000, 'B');  // more than one copy block
    for (bool altPlot : {true, false}) {
        PlaybackRig rig;
        rig.setStage(simpleStage(), evenData(50));
        touch(rig.file("DefaultMap.BMP"), picture);
        rig.app.available.altPlot = altPlot;
        rig.loader.stagePicked();
        // One flag decides both results: with a plot the icon appears and the copy exists, without
        // one there is neither, although the default picture is there in both runs.
        EXPECT_EQ(rig.app.available.stageMap, altPlot);
        EXPECT_EQ(rig.env.root().exists("event/SS1Map.BMP"), altPlot);
        if (altPlot) {
            EXPECT_EQ(rig.env.root().read("event/SS1Map.BMP"), picture);
        }
    }
}

TEST(StageLoader, missingDefaultMapIsReportedWithTheIconShown) {
    PlaybackRig rig;
    rig.setStage(simpleStage(), evenData(50));
    // Loads the record and updates this one icon instead of picking the stage, so the single
    // message can come from no later step of a pick.
    rig.loader.loadStageRecord();
    rig.loader.updateStageMapIcon();
    EXPECT_TRUE(rig.app.available.stageMap);
    ASSERT_EQ(rig.dialogs.messages.size(), 1u);
    EXPECT_NE(rig.dialogs.messages[0].find("DefaultMap.BMP"), std::string::npos) << rig.dialogs.messages[0];
}

TEST(StageLoader, firstStartPlacementsAreWrittenInOrderWhileFirstStartHolds) {
    PlaybackRig rig;
    rig.setStage(simpleStage(), evenData(50));
    rig.loader.stagePicked();
    struct Expect {
        const char* section;
        int32_t left, top, width, height;
    };
    // The order of the rows is part of the expectation. The -1 for the size of FrmTrip1 equals the
    // default passed to readInt below, so it stands for keys that were not written.
    const Expect expected[] = {{"Form1", 0, 0, 836, 520},         {"FrmRoadBook", 844, 0, 428, 380},
                               {"FrmNotes", 0, 573, 836, 28},     {"FrmGPS", 845, 413, 430, 23},
                               {"FrmOverView", 87, 46, 592, 542}, {"FrmStageMap", 845, 468, 427, 299},
                               {"FrmAltPlot", 0, 715, 839, 60},   {"FrmSpeedProfile", 0, 630, 834, 80},
                               {"FrmTrip1", 667, 78, -1, -1}};
    const std::string text = iniText();
    // The comparison below is strict, so with a start of 0 even [Form1] may not open the file:
    // some other text has to stand before it.
    std::size_t last = 0;
    for (const Expect& e : expected) {
        const std::size_t at = text.find(std::string("[") + e.section + "]");
        ASSERT_NE(at, std::string::npos) << e.section;
        EXPECT_GT(at, last) << e.section << " out of order";
        last = at;
        EXPECT_EQ(ProfileFile::readInt(kRalvioIni, e.section, "Left", -1), e.left) << e.section;
        EXPECT_EQ(ProfileFile::readInt(kRalvioIni, e.section, "Top", -1), e.top) << e.section;
        EXPECT_EQ(ProfileFile::readInt(kRalvioIni, e.section, "Width", -1), e.width) << e.section;
        EXPECT_EQ(ProfileFile::readInt(kRalvioIni, e.section, "Height", -1), e.height) << e.section;
    }
    EXPECT_TRUE(ProfileFile::readBool(kRalvioIni, "FrmTrip1", "StayOnTop", false));

    // Once the first start is over nothing is written.
    ProfileFile::writeBool(kRalvioIni, "Common", "first_start", false);
    // A height of 80 differs from the 60 of the first-start placement, so a second pick that still
    // wrote placements would show up as 60.
    ProfileFile::writeInt(kRalvioIni, "FrmAltPlot", "Height", 80);
    rig.loader.stagePicked();
    EXPECT_EQ(ProfileFile::readInt(kRalvioIni, "FrmAltPlot", "Height", -1), 80);
}

TEST(StageLoader, startUpFallsBackToTheFirstStageWhenTheRememberedOneHasNoData) {
    PlaybackRig rig;
    StageRecord first = simpleStage("SS1.avi");
    StageRecord second = simpleStage("SS2.avi");
    StageRecord third = simpleStage("SS3.avi");
    third.tripAtFF = 42;
    rig.setStages({first, second, third}, evenData(50));  // data for SS1 only
    // With its own map picture in place, SS1 needs no copy of the default one. DefaultMap.BMP does
    // not exist here, and a report about it would break the check for no messages.
    touch(rig.file("SS1Map.BMP"));
    rig.app.transport.startPending = true;
    rig.app.selection.index = 2;
    // Both the selection and the ini point at SS3, so finding 0 in each afterwards shows that the
    // fallback updated the two of them, not just the record.
    ProfileFile::writeInt(kRalvioIni, "Video", "ItemIndex", 2);

    rig.loader.loadSelectedStageAtStartUp();
    EXPECT_EQ(rig.app.selection.index, 0);
    EXPECT_EQ(rig.view.shownStage, 0);  // the stage list shows it
    EXPECT_EQ(ProfileFile::readInt(kRalvioIni, "Video", "ItemIndex", -1), 0);
    EXPECT_EQ(rig.app.stage.record.videoFile, "SS1.avi");
    EXPECT_TRUE(rig.dialogs.messages.empty());

    // Starting the video after the fallback reaches record 0, so the stage now selected can be
    // opened without another pick.
    rig.controller.startStageVideo();
    EXPECT_EQ(rig.index(), 0);
}

TEST(StageLoader, startUpWithoutDataOnTheFirstStageTakesTheInstrumentsBack) {
    PlaybackRig rig;
    // No data is written for either stage, so the fallback to the first one finds nothing as well.
    rig.setStages({simpleStage("SS1.avi"), simpleStage("SS2.avi")});
    rig.app.transport.startPending = true;
    rig.app.available = everything();
    rig.loader.loadSelectedStageAtStartUp();
    // The whole vector is compared: the missing data is reported once, however many stages were
    // tried.
    EXPECT_EQ(rig.dialogs.messages, std::vector<std::string>{"No data file available"});
    const StageAvailability& a = rig.app.available;
    EXPECT_FALSE(a.gps || a.goToGoogle || a.altPlot || a.speedProfile || a.roadBook);
    EXPECT_FALSE(rig.view.available.gps);

    // Picked later, a stage without data leaves them as they were.
    rig.app.transport.startPending = false;
    rig.dialogs.messages.clear();
    // The start-up part took this flag back, so it is set again to give the later check something
    // to leave alone. With startPending false, missing data brings neither a message nor a
    // withdrawn instrument.
    rig.app.available.gps = true;
    rig.app.selection.index = 1;
    rig.loader.checkMeasuredDataFile();
    EXPECT_TRUE(rig.app.available.gps);
    EXPECT_TRUE(rig.dialogs.messages.empty());
}

TEST(StageLoader, typedTextInTheStageListKeepsThePreviousStage) {
    PlaybackRig rig;
    StageRecord second = simpleStage("SS2.avi");
    rig.setStages({simpleStage("SS1.avi"), second});
    rig.app.selection.index = 1;
    rig.loader.stagePicked();
    ASSERT_EQ(rig.app.stage.record.videoFile, "SS2.avi");
    // An index of -1 means that no list entry is selected. The loaded record survives this, yet
    // the -1 is still stored in the ini, as the last check shows; its default of 0 keeps a missing
    // key from passing.
    rig.app.selection.index = -1;
    rig.loader.stagePicked();
    EXPECT_EQ(rig.app.stage.record.videoFile, "SS2.avi");
    EXPECT_EQ(ProfileFile::readInt(kRalvioIni, "Video", "ItemIndex", 0), -1);
}

// The selection as the stage list keeps it: a filled list selects its first
// stage; a remembered place that is not in the list selects none.
TEST(StageSelection, followsTheListsRulesForFillingAndSelecting) {
    struct Case {
        int32_t listed;
        std::optional<int32_t> select;  // nullopt: only filled
        int32_t index;
    };
    // Filling selects 0 if the list has entries and -1 otherwise; selecting accepts 0 up to one
    // less than the count. With three stages, 2 is kept while 3, -1 and 99999 give -1. A negative
    // count such as -2 behaves like an empty list.
    const Case cases[] = {
        {0, std::nullopt, -1}, {3, std::nullopt, 0}, {3, 2, 2},  {3, 0, 0},   {3, 3, -1},
        {3, -1, -1},           {3, 99999, -1},       {0, 0, -1}, {-2, 0, -1}, {1, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        StageSelection selection;
        selection.index = 7;  // whatever stood before
        selection.list(c.listed);
        if (c.select) selection.select(*c.select);
        EXPECT_EQ(selection.index, c.index) << c.listed << " " << c.select.value_or(-99);
    }
}

// Stages.def without stages: the fallback to the first stage selects none,
// reads no stage into the record and remembers the first for the next start.
TEST(StageLoader, startUpOnAnEmptyCatalogueSelectsNoStage) {
    PlaybackRig rig;
    rig.setStages({});
    rig.app.transport.startPending = true;
    // A marker in the record: any stage read during the start would replace the name.
    rig.app.stage.record.stageName = "kept";
    rig.loader.loadSelectedStageAtStartUp();
    EXPECT_EQ(rig.app.selection.index, StageSelection::kNone);
    EXPECT_EQ(rig.view.shownStage, StageSelection::kNone);
    EXPECT_EQ(rig.app.stage.record.stageName, "kept");
    // The ini deliberately differs from the selection here: 0 is stored although nothing is
    // selected.
    EXPECT_EQ(ProfileFile::readInt(kRalvioIni, "Video", "ItemIndex", -5), 0);
}

TEST(StageLoader, zeroDxGivesFlyingFinishAtRecordZero) {
    PlaybackRig rig;
    StageRecord stage = simpleStage();
    // With no distance between records, a trip of 500 has no finite record number, so the index is
    // expected to fall to 0. Loading also takes lastTickIndex back from 17 to 0.
    stage.dx = 0.0;
    stage.tripAtFF = 500;
    rig.setStage(stage, evenData(50));
    rig.app.transport.lastTickIndex = 17;
    rig.loader.loadStageRecord();
    EXPECT_EQ(rig.app.transport.flyingFinishIndex, 0);
    EXPECT_EQ(rig.app.transport.lastTickIndex, 0);
}

TEST(StageLoader, reloadReadsTheChangedStageAndItsFilesWithoutOpeningTheVideo) {
    PlaybackRig rig;
    StageRecord stage = simpleStage();
    rig.setStage(stage, evenData(100));
    rig.loader.stagePicked();
    ASSERT_EQ(rig.player.count("open SS1.avi"), 1);
    ASSERT_FALSE(rig.app.available.google);
    ASSERT_FALSE(rig.view.description.has_value());

    // A tool rewrote the stage and added files beside its video.
    stage.tripAtFF = 75;
    // Rewrites Stages.def behind the loader's back, so the new value of 75 can reach the record
    // only if reloadStage reads the file again.
    writeStagesDef(rig.env.eventFolder(), {stage});
    touch(rig.file("SS1.kml"));
    touch(rig.file("SS1.twn"));
    touch(rig.file("SS1.TXT"), "Gravel\r\n");
    rig.app.transport.lastTickIndex = 40;
    rig.loader.reloadStage();
    EXPECT_EQ(rig.app.stage.record.tripAtFF, 75);
    EXPECT_EQ(rig.app.transport.flyingFinishIndex, 75);
    EXPECT_EQ(rig.app.transport.lastTickIndex, 0);
    EXPECT_TRUE(rig.app.available.google && rig.app.available.goToGoogle && rig.app.available.showNotes);
    EXPECT_EQ(rig.view.description, std::vector<std::string>{"Gravel"});
    EXPECT_EQ(rig.view.insertDescriptionEnabled, false);
    // The video stays as it was: reopening it is the caller's step.
    EXPECT_EQ(rig.player.count("open SS1.avi"), 1);
}

TEST(StageLoader, resetStopsPlaybackAndClearsTheView) {
    PlaybackRig rig;
    StageRecord stage = simpleStage();
    stage.tripAtStartOfStage = 30;
    rig.setStage(stage, evenData(100));
    rig.startAndPlay();
    rig.run(100);
    // These values are made non-zero first; otherwise the checks for 0 after the reset would pass
    // even if it cleared nothing.
    rig.app.trip.trip2Base = 500;
    rig.app.transport.syncOffsetMs = 300;
    // Drops what starting and playing logged, so the list taken below holds the calls of the reset
    // alone, the meter closed before the map.
    rig.log.clear();

    rig.loader.resetStageView();
    EXPECT_EQ(rig.caption(), "&Play");
    EXPECT_FALSE(rig.view.tickTimer);
    EXPECT_FALSE(rig.view.logoTimer);
    EXPECT_FALSE(rig.player.isOpen());
    EXPECT_EQ(rig.app.trip.trip2Base, 0);
    EXPECT_FALSE(rig.view.wrcToggle.has_value());
    EXPECT_FALSE(rig.view.dataControlsShown);
    EXPECT_FALSE(rig.view.lamp.has_value());
    EXPECT_FALSE(rig.view.advanceBar.has_value());
    EXPECT_EQ(rig.take(), (std::vector<std::string>{"meter stageClosed", "map stageClosed"}));
    EXPECT_EQ(rig.app.transport.syncOffsetMs, 0);
    EXPECT_EQ(rig.view.syncOffset, 0);
    EXPECT_TRUE(rig.view.playButtonShown);
    EXPECT_EQ(rig.view.events.back(), "focusPlayButton");
}

TEST(StageLoader, unreadableStageFileIsReportedAndStopsTheLoading) {
    PlaybackRig rig;  // no Stages.def
    rig.app.available.google = true;
    EXPECT_FALSE(rig.loader.loadSelectedStageAtStartUp());
    ASSERT_EQ(rig.dialogs.messages.size(), 1u);
    EXPECT_NE(rig.dialogs.messages[0].find("Stages.def"), std::string::npos) << rig.dialogs.messages[0];
    // The flag set above survives because loading stops at the unreadable file, before any step
    // that would withdraw icons for missing companions.
    EXPECT_TRUE(rig.app.available.google);

    rig.controller.startStageVideo();
    // Starting the video tries the file again and reports it a second time; the count includes the
    // first message. Nothing is played and the button keeps its Play caption.
    EXPECT_EQ(rig.dialogs.messages.size(), 2u);
    EXPECT_EQ(rig.player.count("play"), 0);
    EXPECT_EQ(rig.caption(), "&Play");
}

TEST(StageLoader, nextStageShowsItsOwnReadingsOrNone) {
    PlaybackRig rig;
    StageRecord metric = simpleStage("SS1.avi");
    StageRecord miles = simpleStage("SS2.avi");
    miles.unitFactor = 1.6093;
    MeasuredDataBuilder data = evenData(100);
    // A speed of 50 shows as 180 km/h, a factor of 3.6, and a throttle state of -1 as the red
    // lamp. SS2 keeps the values of evenData, so readings left over from SS1 would be noticed.
    data.speed([](int32_t) { return 50.0; }).throttleState([](int32_t) { return -1; });
    rig.setStages({metric, miles, simpleStage("SS3.avi")});
    data.write(rig.file("SS1.twV"));
    evenData(100).write(rig.file("SS2.twV"));

    rig.loader.stagePicked();
    rig.controller.playPauseResume();
    rig.run(400);
    // These are preconditions: the first stage must really have shown its readings before the next
    // pick can be seen to replace them.
    ASSERT_EQ(rig.view.speedEstimate, "180 km/h");
    ASSERT_EQ(rig.view.lamp, ThrottleLamp::Red);

    // SS2 is picked without pausing or resetting SS1 first, so the pick itself has to replace the
    // old readings.
    rig.app.selection.index = 1;
    rig.loader.stagePicked();
    // The unit comes from the stage's unitFactor: 56 MPH times 1.6093 is about 90 km/h.
    EXPECT_EQ(rig.view.speedEstimate, "56 MPH");
    EXPECT_EQ(rig.view.lamp, ThrottleLamp::Yellow);
    EXPECT_EQ(rig.view.totalTime, "0");
    EXPECT_TRUE(rig.view.dataControlsShown);
    EXPECT_TRUE(rig.meter.dataOpen);

    // Without data: no readings, and no trip.
    rig.app.selection.index = 2;
    rig.loader.stagePicked();
    // The lamp must be empty rather than stay at the yellow of SS2, and the meter must see its
    // data closed.
    EXPECT_FALSE(rig.view.dataControlsShown);
    EXPECT_FALSE(rig.view.lamp.has_value());
    EXPECT_FALSE(rig.meter.dataOpen);
}
