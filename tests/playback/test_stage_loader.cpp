// Choosing a stage: icons from the companion files, first-start placements,
// the start-up fallback and the default stage map.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/ProfileFile.h"
#include "playback/StageLoader.h"
#include "support/PlaybackRig.h"

using namespace ralvio;
using namespace ralvio::test;

namespace {

struct LoaderRig : PlaybackRig {
    StageLoader loader{app, controller, display};
};

std::string iniText() {
    std::ifstream in(ProfileFile::pathOf(kRalvioIni), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(StageLoader, pickingAStageShowsTheIconsOfItsFilesAndOpensIt) {
    LoaderRig rig;
    StageRecord stage = simpleStage();
    stage.tripAtFF = 80;
    stage.tripAtSOM = 20;
    stage.tripAtStartOfStage = 20;
    rig.setStage(stage, evenData(100));
    for (const char* name : {"SS1.kml", "SS1.twn", "SS1.PDF", "SS1.RBK", "SS1Map.BMP", "OverView.BMP"})
        touch(rig.file(name));
    touch(rig.file("SS1.TXT"), "First line\r\nSecond\r\n");
    rig.app.playback.roadBookNextTrip = 1234;

    rig.loader.comboBox1Change();
    for (Control c :
         {Control::ImgGoogle, Control::ImgGoToGoogle, Control::ImgShowNotes, Control::ImgShowPrintedNotes,
          Control::ImgRoadBook, Control::ImgStageMap, Control::ImgOverView, Control::ListBox1})
        EXPECT_TRUE(rig.display.isShown(c)) << controlName(c);
    EXPECT_FALSE(rig.display.isShown(Control::ImgNotesSoundNo));
    EXPECT_EQ(rig.display.eventCount("checkSoundLibrary"), 1);
    EXPECT_EQ(rig.display.descriptionLines, (std::vector<std::string>{"First line", "Second"}));
    EXPECT_EQ(rig.display.insertDescriptionEnabled, false);
    EXPECT_EQ(rig.app.playback.flyingFinishIndex, 60);
    EXPECT_EQ(rig.app.playback.roadBookNextTrip, 999999);
    EXPECT_EQ(rig.display.syncTimeCaption, "0");
    EXPECT_FALSE(rig.display.isShown(Control::ScrollBarSync));
    EXPECT_EQ(rig.display.syncPosition, 0);
    EXPECT_EQ(ProfileFile::readInt(kRalvioIni, "Video", "ItemIndex", -5), 0);
    // ... and the stage is open at its first picture.
    EXPECT_EQ(rig.caption(), "&Play");
    EXPECT_EQ(rig.index(), 0);
    EXPECT_EQ(rig.player.count("open SS1.avi"), 1);
    EXPECT_EQ(rig.display.hints, "Click to go to position");
    EXPECT_TRUE(rig.display.messages.empty());
}

TEST(StageLoader, missingFilesHideTheirIcons) {
    LoaderRig rig;
    rig.setStage(simpleStage(), MeasuredDataBuilder());
    for (Control c : {Control::ImgGoogle, Control::ImgGoToGoogle, Control::ImgShowNotes,
                      Control::ImgNotesSound, Control::ImgNotesSoundNo, Control::ImgShowPrintedNotes,
                      Control::ImgStageMap, Control::ImgOverView, Control::ListBox1})
        rig.display.setShown(c, true);
    rig.loader.comboBox1Change();
    for (Control c : {Control::ImgGoogle, Control::ImgGoToGoogle, Control::ImgShowNotes,
                      Control::ImgNotesSound, Control::ImgNotesSoundNo, Control::ImgShowPrintedNotes,
                      Control::ImgStageMap, Control::ImgOverView, Control::ListBox1})
        EXPECT_FALSE(rig.display.isShown(c)) << controlName(c);
    EXPECT_EQ(rig.display.insertDescriptionEnabled, true);
    EXPECT_EQ(rig.display.eventCount("checkSoundLibrary"), 0);
}

TEST(StageLoader, companionFilesAreFoundWhateverTheirLetterCase) {
    LoaderRig rig;
    rig.setStages({simpleStage()});
    evenData(50).write(rig.file("ss1.TWV"));
    touch(rig.file("ss1.Kml"));
    rig.loader.comboBox1Change();
    EXPECT_TRUE(rig.display.isShown(Control::ImgGoogle));
    EXPECT_EQ(rig.index(), 0);
    EXPECT_EQ(rig.app.data.count(), 50);
}

TEST(StageLoader, stageMapPictureIsMadeFromTheDefaultOnlyWithAnAltitudePlot) {
    const std::string picture(5000, 'B');  // more than one copy block
    for (bool altPlot : {true, false}) {
        LoaderRig rig;
        rig.setStage(simpleStage(), evenData(50));
        touch(rig.file("DefaultMap.BMP"), picture);
        rig.display.setShown(Control::ImgAltplot, altPlot);
        rig.loader.comboBox1Change();
        EXPECT_EQ(rig.display.isShown(Control::ImgStageMap), altPlot);
        EXPECT_EQ(rig.env.root().exists("event/SS1Map.BMP"), altPlot);
        if (altPlot) {
            EXPECT_EQ(rig.env.root().read("event/SS1Map.BMP"), picture);
        }
    }
}

TEST(StageLoader, missingDefaultMapIsReportedWithTheIconShown) {
    LoaderRig rig;
    rig.setStage(simpleStage(), evenData(50));
    rig.display.setShown(Control::ImgAltplot, true);
    rig.loader.loadStageRecord();
    rig.loader.updateStageMapIcon();
    EXPECT_TRUE(rig.display.isShown(Control::ImgStageMap));
    ASSERT_EQ(rig.display.messages.size(), 1u);
    EXPECT_NE(rig.display.messages[0].find("DefaultMap.BMP"), std::string::npos) << rig.display.messages[0];
}

TEST(StageLoader, firstStartPlacementsAreWrittenInOrderWhileFirstStartHolds) {
    LoaderRig rig;
    rig.setStage(simpleStage(), evenData(50));
    rig.loader.comboBox1Change();
    struct Expect {
        const char* section;
        int32_t left, top, width, height;
    };
    const Expect expected[] = {{"Form1", 0, 0, 836, 520},         {"FrmRoadBook", 844, 0, 428, 380},
                               {"FrmNotes", 0, 573, 836, 28},     {"FrmGPS", 845, 413, 430, 23},
                               {"FrmOverView", 87, 46, 592, 542}, {"FrmStageMap", 845, 468, 427, 299},
                               {"FrmAltPlot", 0, 715, 839, 60},   {"FrmSpeedProfile", 0, 630, 834, 80},
                               {"FrmTrip1", 667, 78, -1, -1}};
    const std::string text = iniText();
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
    ProfileFile::writeInt(kRalvioIni, "FrmAltPlot", "Height", 80);
    rig.loader.comboBox1Change();
    EXPECT_EQ(ProfileFile::readInt(kRalvioIni, "FrmAltPlot", "Height", -1), 80);
}

TEST(StageLoader, startUpFallsBackToTheFirstStageWhenTheRememberedOneHasNoData) {
    LoaderRig rig;
    StageRecord first = simpleStage("SS1.avi");
    StageRecord second = simpleStage("SS2.avi");
    StageRecord third = simpleStage("SS3.avi");
    third.tripAtFF = 42;
    rig.setStages({first, second, third}, evenData(50));  // data for SS1 only
    rig.app.playback.startPending = true;
    rig.display.selectedIndex = 2;
    ProfileFile::writeInt(kRalvioIni, "Video", "ItemIndex", 2);

    rig.loader.loadSelectedStageAtStartUp();
    EXPECT_EQ(rig.display.selectedIndex, 0);
    EXPECT_EQ(ProfileFile::readInt(kRalvioIni, "Video", "ItemIndex", -1), 0);
    EXPECT_EQ(rig.app.stage.videoFile, "SS1.avi");
    EXPECT_TRUE(rig.display.messages.empty());

    rig.controller.startStageVideo();
    EXPECT_EQ(rig.index(), 0);
}

TEST(StageLoader, startUpWithoutDataOnTheFirstStageHidesTheInstruments) {
    LoaderRig rig;
    rig.setStages({simpleStage("SS1.avi"), simpleStage("SS2.avi")});
    rig.app.playback.startPending = true;
    const Control instruments[] = {Control::ImgGPS, Control::ImgGoToGoogle, Control::ImgAltplot,
                                   Control::ImgSpeedProfile, Control::ImgRoadBook};
    for (Control c : instruments) rig.display.setShown(c, true);
    rig.loader.loadSelectedStageAtStartUp();
    EXPECT_EQ(rig.display.messages, std::vector<std::string>{"No data file available"});
    for (Control c : instruments) EXPECT_FALSE(rig.display.isShown(c)) << controlName(c);

    // Picked later, a stage without data leaves the icons as they were.
    rig.app.playback.startPending = false;
    rig.display.messages.clear();
    rig.display.setShown(Control::ImgGPS, true);
    rig.display.selectedIndex = 1;
    rig.loader.checkMeasuredDataFile();
    EXPECT_TRUE(rig.display.isShown(Control::ImgGPS));
    EXPECT_TRUE(rig.display.messages.empty());
}

TEST(StageLoader, typedTextInTheStageListKeepsThePreviousStage) {
    LoaderRig rig;
    StageRecord second = simpleStage("SS2.avi");
    rig.setStages({simpleStage("SS1.avi"), second});
    rig.display.selectedIndex = 1;
    rig.loader.comboBox1Change();
    ASSERT_EQ(rig.app.stage.videoFile, "SS2.avi");
    rig.display.selectedIndex = -1;
    rig.loader.comboBox1Change();
    EXPECT_EQ(rig.app.stage.videoFile, "SS2.avi");
    EXPECT_EQ(ProfileFile::readInt(kRalvioIni, "Video", "ItemIndex", 0), -1);
}

TEST(StageLoader, zeroDxGivesFlyingFinishAtRecordZero) {
    LoaderRig rig;
    StageRecord stage = simpleStage();
    stage.dx = 0.0;
    stage.tripAtFF = 500;
    rig.setStage(stage, evenData(50));
    rig.app.playback.lastTickIndex = 17;
    rig.loader.loadStageRecord();
    EXPECT_EQ(rig.app.playback.flyingFinishIndex, 0);
    EXPECT_EQ(rig.app.playback.lastTickIndex, 0);
}

TEST(StageLoader, reloadReadsTheChangedStageAndItsFilesWithoutOpeningTheVideo) {
    LoaderRig rig;
    StageRecord stage = simpleStage();
    rig.setStage(stage, evenData(100));
    rig.loader.comboBox1Change();
    ASSERT_EQ(rig.player.count("open SS1.avi"), 1);
    ASSERT_FALSE(rig.display.isShown(Control::ImgGoogle));
    ASSERT_FALSE(rig.display.isShown(Control::ListBox1));

    // A tool rewrote the stage and added files beside its video.
    stage.tripAtFF = 75;
    writeStagesDef(rig.env.eventFolder(), {stage});
    touch(rig.file("SS1.kml"));
    touch(rig.file("SS1.twn"));
    touch(rig.file("SS1.TXT"), "Gravel\r\n");
    rig.app.playback.lastTickIndex = 40;
    rig.loader.reloadStage();
    EXPECT_EQ(rig.app.stage.tripAtFF, 75);
    EXPECT_EQ(rig.app.playback.flyingFinishIndex, 75);
    EXPECT_EQ(rig.app.playback.lastTickIndex, 0);
    for (Control c : {Control::ImgGoogle, Control::ImgGoToGoogle, Control::ImgShowNotes, Control::ListBox1})
        EXPECT_TRUE(rig.display.isShown(c)) << controlName(c);
    EXPECT_EQ(rig.display.descriptionLines, std::vector<std::string>{"Gravel"});
    EXPECT_EQ(rig.display.insertDescriptionEnabled, false);
    // The video stays as it was: reopening it is the caller's step.
    EXPECT_EQ(rig.player.count("open SS1.avi"), 1);
}

TEST(StageLoader, resetStopsPlaybackAndClearsTheView) {
    LoaderRig rig;
    StageRecord stage = simpleStage();
    stage.tripAtStartOfStage = 30;
    rig.setStage(stage, evenData(100));
    rig.display.setWindowShown(Window::FrmTrip1, true);
    rig.startAndPlay();
    rig.run(100);
    for (Window w : {Window::FrmStageMap, Window::FrmNotes, Window::FrmRoadBook})
        rig.display.setWindowShown(w, true);
    rig.app.playback.trip2Base = 500;

    rig.loader.resetStageView();
    EXPECT_EQ(rig.caption(), "&Play");
    EXPECT_FALSE(rig.display.timerOn(Timer::TimerUpdateRate));
    EXPECT_FALSE(rig.display.timerOn(Timer::TimerPlaceTorvaLogga));
    EXPECT_FALSE(rig.player.isOpen());
    EXPECT_EQ(rig.display.tripReading, "30");
    EXPECT_EQ(rig.app.playback.trip2Base, 0);
    for (Control c :
         {Control::ImgWRCpaceOut, Control::BtnPlus10, Control::LblSpeedEstimate, Control::LblTotTime})
        EXPECT_FALSE(rig.display.isShown(c)) << controlName(c);
    for (Window w : {Window::FrmStageMap, Window::FrmNotes, Window::FrmRoadBook})
        EXPECT_FALSE(rig.display.isWindowShown(w)) << windowName(w);
    EXPECT_TRUE(rig.display.isWindowShown(Window::FrmTrip1));
    EXPECT_TRUE(rig.display.isShown(Control::BtnPlay));
}

TEST(StageLoader, unreadableStageFileIsReportedAndStopsTheLoading) {
    LoaderRig rig;  // no Stages.def
    rig.display.setShown(Control::ImgGoogle, true);
    EXPECT_FALSE(rig.loader.loadSelectedStageAtStartUp());
    ASSERT_EQ(rig.display.messages.size(), 1u);
    EXPECT_NE(rig.display.messages[0].find("Stages.def"), std::string::npos) << rig.display.messages[0];
    EXPECT_TRUE(rig.display.isShown(Control::ImgGoogle));

    rig.controller.startStageVideo();
    EXPECT_EQ(rig.display.messages.size(), 2u);
    EXPECT_EQ(rig.player.count("play"), 0);
    EXPECT_EQ(rig.caption(), "&Play");
}
