// Start-up of the program: Stages.def created or read, command line, error
// log, copy list, intro picture, settings applied, and the timer that opens
// the remembered stage.
#include <unistd.h>
#include <QDir>
#include <QListWidget>

#include "ShellFixture.h"
#include "shell/ImageControl.h"

namespace ralvio::test {
namespace {

using StartUp = ShellTest;

TEST_F(StartUp, emptyFolderAsksForTheEventNameAndCreatesStagesDef) {
    AppWindows w = [&] {
        ModalAnswer answer(ModalAnswer::input("Rally"));
        AppWindows windows = start();
        const SeenDialog box = answer.last();
        EXPECT_EQ(box.caption, "Input name of event");
        EXPECT_EQ(box.prompt, "");
        EXPECT_EQ(box.text, "Rally");
        return windows;
    }();
    EXPECT_EQ(readEventFile("Stages.def"), "4\r\n14\r\nRally\r\n\r\n");
    EXPECT_EQ(w.form1->ui().comboBox1->count(), 0);
    EXPECT_EQ(w.form1->windowTitle(), "Ralvio by www.ralvio.example showing Rally");
}

TEST_F(StartUp, cancelledEventNameGivesRallyAndAnotherNameIsKept) {
    {
        ModalAnswer answer(ModalAnswer::cancel());
        AppWindows w = start();
    }
    EXPECT_EQ(readEventFile("Stages.def"), "4\r\n14\r\nRally\r\n\r\n");
    QFile::remove("Stages.def");
    {
        ModalAnswer answer(ModalAnswer::input("Rallye Monte"));
        AppWindows w = start();
        EXPECT_EQ(w.form1->windowTitle(), "Ralvio by www.ralvio.example showing Rallye Monte");
    }
    EXPECT_EQ(readEventFile("Stages.def"), "4\r\n14\r\nRallye Monte\r\n\r\n");
}

TEST_F(StartUp, handWrittenStageFileListsItsStagesAndSelectsTheRememberedOne) {
    setIni("Video", "ItemIndex", 1);
    AppWindows w = startWithStages({"SS1 Vargasen", "SS2 Hof", "SS3 Torsby"});
    const QComboBox* list = w.form1->ui().comboBox1;
    EXPECT_EQ(listed(list), (QStringList{"SS1 Vargasen", "SS2 Hof", "SS3 Torsby"}));
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(state_.stage.stageName, "SS2 Hof");  // the selected stage was read
    EXPECT_EQ(w.form1->windowTitle(), "Ralvio by www.ralvio.example showing Rally Test");
}

TEST_F(StartUp, windowsAreCreatedInOrderAndOnlyTheMainWindowIsShownLater) {
    AppWindows w = startWithStages({"SS1"});
    EXPECT_EQ(w.names(),
              (QStringList{"Form1", "FrmSpeedProfile", "FrmOverView", "FrmTorvaLogga", "FrmAltPlot", "FrmGPS",
                           "FrmNotes", "FrmRoadBook", "FrmStageMap", "FrmTrip1", "FrmCamera2"}));
    for (QWidget* other :
         {static_cast<QWidget*>(w.speedProfile.get()), static_cast<QWidget*>(w.overView.get()),
          static_cast<QWidget*>(w.torvaLogga.get()), static_cast<QWidget*>(w.altPlot.get()),
          static_cast<QWidget*>(w.gps.get()), static_cast<QWidget*>(w.notes.get()),
          static_cast<QWidget*>(w.roadBook.get()), static_cast<QWidget*>(w.stageMap.get()),
          static_cast<QWidget*>(w.trip1.get()), static_cast<QWidget*>(w.camera2.get())})
        EXPECT_FALSE(other->isVisible()) << other->objectName().toStdString();
    // Readiness labels: the profile, GPS and notes windows may draw once created;
    // the stage map waits for the first stage to be shown.
    for (QWidget* ready :
         {static_cast<QWidget*>(w.speedProfile.get()), static_cast<QWidget*>(w.altPlot.get()),
          static_cast<QWidget*>(w.gps.get()), static_cast<QWidget*>(w.notes.get())})
        EXPECT_EQ(ready->findChild<QLabel*>("LblMode")->text(), "Running")
            << ready->objectName().toStdString();
    EXPECT_EQ(w.stageMap->lblMode()->text(), "Start");
}

TEST_F(StartUp, firstArgumentSelectsAStageFromOneAndOthersAreIgnored) {
    struct Case {
        QStringList args;
        int itemIndex;
        int position;
    };
    const Case cases[] = {
        {{"3"}, 2, 99999},    {{"1", "250"}, 0, 250},   {{"0"}, 1, 99999},
        {{"-1"}, 1, 99999},   {{"x"}, 1, 99999},        {{"2", "-40"}, 1, -40},
        {{"x", "17"}, 1, 17}, {{"2", "1.5"}, 1, 99999}, {{"3", "abc"}, 2, 99999},
    };
    writeEventFile("Stages.def", stagesDef("E", {"A", "B", "C"}));
    for (const Case& c : cases) {
        setIni("Video", "ItemIndex", 1);
        setIni("Video", "Position", 99999);
        {
            ModalAnswer noDialog = ModalAnswer::none();
            AppWindows w = start(c.args);
            EXPECT_EQ(w.form1->ui().comboBox1->currentIndex(), c.itemIndex) << c.args.join(' ').toStdString();
        }
        EXPECT_EQ(iniInt("Video", "ItemIndex"), c.itemIndex) << c.args.join(' ').toStdString();
        EXPECT_EQ(iniInt("Video", "Position"), c.position) << c.args.join(' ').toStdString();
    }
}

TEST_F(StartUp, errorLogIsMadeAfreshWithTheStartDateAndTime) {
    writeProgramFile("ErrorLog.txt", "old line\r\nold line\r\nold line\r\n");
    AppWindows w = startWithStages({"SS1"});
    const std::string log = readProgramFile("ErrorLog.txt");
    EXPECT_EQ(log.find("old line"), std::string::npos);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
    EXPECT_EQ(w.form1->ui().lblProgramLib->text().toStdString(), env_.programFolder() + "/");
}

TEST_F(StartUp, copyListCopiesMissingFilesOnlyAndNeverOverwrites) {
    writeProgramFile("src1.dat", "first");
    writeProgramFile("src2.dat", "second");
    writeProgramFile("kept.dat", "already here");
    writeProgramFile("kopiebehov.txt",
                     "ignored line\r\nsrc1.dat\r\n"              // the two lines the list starts with
                     "src1.dat\r\ncopy1.dat\r\n"                 // copied
                     "src2.dat\r\nkept.dat\r\n"                  // destination exists: untouched
                     "nothere.dat\r\ncopy3.dat\r\n"              // no source: skipped
                     "src2.dat\r\n..\\event\\escaped.dat\r\n");  // outside the program folder: refused
    AppWindows w = startWithStages({"SS1"});
    EXPECT_EQ(readProgramFile("copy1.dat"), "first");
    EXPECT_EQ(readProgramFile("kept.dat"), "already here");
    EXPECT_FALSE(programFileExists("copy3.dat"));
    EXPECT_FALSE(root().exists("event/escaped.dat"));
    EXPECT_EQ(readProgramFile("kopiebehov.txt").substr(0, 12), "ignored line");  // the list is left as it was
    EXPECT_FALSE(w.form1->ui().lblSyncTime->isVisible());
}

TEST_F(StartUp, copyListWithOnlyItsTwoLeadingLinesCopiesNothing) {
    writeProgramFile("a.dat", "a");
    writeProgramFile("kopiebehov.txt", "a.dat\r\nb.dat\r\n");
    AppWindows w = startWithStages({"SS1"});
    EXPECT_FALSE(programFileExists("b.dat"));
    EXPECT_TRUE(w.form1->ui().timerPlaceTorvaLogga->isActive());
}

// A pair that cannot be copied is said once, with every other such pair, and
// neither stops the other copies nor the start.
TEST_F(StartUp, failingCopiesAreReportedOnceAndTheStartGoesOn) {
    writeProgramFile("a.dat", "a");
    writeProgramFile("kopiebehov.txt",
                     "x\r\ny\r\n"
                     "a.dat\r\nno-such-folder/b.dat\r\n"
                     "a.dat\r\nc.dat\r\n"
                     "a.dat\r\nother-missing/d.dat\r\n");
    writeEventFile("Stages.def", stagesDef("E", {"A"}));
    ModalAnswer answer(ModalAnswer::ok());
    AppWindows w = start();
    EXPECT_EQ(answer.dialogs().size(), 1u);
    EXPECT_EQ(answer.last().kind, "message");
    EXPECT_TRUE(answer.last().text.contains("no-such-folder/b.dat")) << answer.last().text.toStdString();
    EXPECT_TRUE(answer.last().text.contains("other-missing/d.dat")) << answer.last().text.toStdString();
    EXPECT_EQ(readProgramFile("c.dat"), "a");
    EXPECT_EQ(listed(w.form1->ui().comboBox1), QStringList{"A"});
    EXPECT_TRUE(w.form1->ui().timerPlaceTorvaLogga->isActive());
    EXPECT_EQ(w.names().size(), 11);
}

// A folder of the program folder that leads elsewhere takes no copy, and a
// copy list of another letter case is the copy list.
TEST_F(StartUp, copyListWritesNothingOutsideTheProgramFolder) {
    writeProgramFile("a.dat", "a");
    ASSERT_EQ(::symlink(root().file("event").c_str(), (env_.programFolder() + "/elsewhere").c_str()), 0);
    writeProgramFile("KopieBehov.TXT", "x\r\ny\r\na.dat\r\nelsewhere/escaped.dat\r\nA.DAT\r\ncopy.dat\r\n");
    writeEventFile("Stages.def", stagesDef("E", {"A"}));
    ModalAnswer answer(ModalAnswer::ok());
    AppWindows w = start();
    EXPECT_FALSE(root().exists("event/escaped.dat"));
    EXPECT_TRUE(answer.last().text.contains("not inside the program folder")) << answer.last().text.toStdString();
    EXPECT_EQ(readProgramFile("copy.dat"), "a");
    EXPECT_TRUE(w.form1->ui().timerPlaceTorvaLogga->isActive());
}

TEST_F(StartUp, numberLineHoldingTextShowsAMessageAndTheProgramGoesOn) {
    const std::string bad = "4\r\n14\r\nE\r\n\r\n" + stageBlock("SS1.MPG", "SS1");
    std::string broken = bad;
    broken.replace(broken.find("5000"), 4, "five");  // tripAtFF of the first stage
    writeEventFile("Stages.def", broken);
    ModalAnswer answer(ModalAnswer::ok());
    AppWindows w = start();
    EXPECT_NE(answer.last().text.indexOf("five"), -1) << answer.last().text.toStdString();
    EXPECT_EQ(readEventFile("Stages.def"), broken);  // nothing rewritten
    EXPECT_EQ(listed(w.form1->ui().comboBox1), QStringList{"SS1"});
    EXPECT_FALSE(w.form1->ui().timerPlaceTorvaLogga->isActive());
}

TEST_F(StartUp, headerCountThatIsTextShowsAMessage) {
    writeEventFile("Stages.def", "four\r\n14\r\nE\r\n\r\n");
    ModalAnswer answer(ModalAnswer::ok());
    AppWindows w = start();
    EXPECT_EQ(answer.last().kind, "message");
    EXPECT_EQ(readEventFile("Stages.def"), "four\r\n14\r\nE\r\n\r\n");
    EXPECT_EQ(w.form1->windowTitle(), "Ralvio video");
}

TEST_F(StartUp, olderStageFileIsConvertedToFourteenLines) {
    std::string old = "4\r\n13\r\nE\r\n\r\n";
    for (const char* name : {"A", "B"}) {
        std::string block = stageBlock("X.MPG", name);
        block.erase(block.rfind("0\r\n"));  // drop the 14th line
        old += block;
    }
    writeEventFile("Stages.def", old);
    AppWindows w = [&] {
        ModalAnswer noDialog = ModalAnswer::none();
        return start();
    }();
    EXPECT_EQ(listed(w.form1->ui().comboBox1), (QStringList{"A", "B"}));
    EXPECT_EQ(readEventFile("Stages.def").substr(0, 8), "4\r\n14\r\nE");
    EXPECT_FALSE(root().exists("event/Stages.bak"));
}

TEST_F(StartUp, folderThatCannotBeWrittenShowsAMessageAndTheWindowStillOpens) {
    // A working folder that no longer exists cannot take a new Stages.def.
    const std::string gone = env_.eventFolder() + "/gone";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(gone)));
    ASSERT_EQ(chdir(gone.c_str()), 0);
    ASSERT_TRUE(QDir(QString::fromStdString(gone)).removeRecursively());
    ModalAnswer answers({ModalAnswer::input("Rally"), ModalAnswer::ok()});
    AppWindows w = start();
    EXPECT_EQ(answers.last().kind, "message");
    EXPECT_FALSE(answers.last().text.isEmpty());
    EXPECT_EQ(w.form1->objectName(), "Form1");
    EXPECT_EQ(w.names().size(), 11);
    ASSERT_EQ(chdir(env_.eventFolder().c_str()), 0);
}

TEST_F(StartUp, settingsGiveTheMenuCaptionsTicksAndTimerInterval) {
    setIni("Video", "Image update interval (ms)", 40);
    setIni("Video", "Reverse speed", 12);
    setIni("Camera", "Camera delay at start (ms)", -250);
    setIni("Notes", "AdvanceDist", 80);
    setIni("Video", "Show second camera if available", 1);
    AppWindows w = startWithStages({"SS1"});
    TForm1& f = *w.form1;
    EXPECT_EQ(f.action("UpdateInterval")->text(), "Update interval 40 ms");
    EXPECT_EQ(f.action("ReverseSpeed")->text(), "Set reverse speed (12)");
    EXPECT_EQ(f.action("DistanceToAdvAnceNotesCall")->text(), "Distance to advance notes call 80");
    EXPECT_EQ(f.action("SetCameraDelayAtStart")->text(), "Set camera delay at start (-250 ms)");
    EXPECT_TRUE(f.action("ShowSecondCamera")->isChecked());
    EXPECT_TRUE(f.action("AutomaticalyDeleteAllSearchPathsFromStageDefinitionFile")->isChecked());
    EXPECT_FALSE(f.action("NoSyncOfDataToVideo")->isChecked());
    EXPECT_EQ(f.ui().timerUpdateRate->interval(), 40);
    EXPECT_FALSE(f.ui().timerUpdateRate->isActive());
    EXPECT_EQ(state_.playback.noteAdvanceDistance, 80);
}

TEST_F(StartUp, stageCaptionsFollowTheSelectedStage) {
    // Second stage: unitFactor 1.6093, dx 0.25, tripAtSOM 1000, flags hiding both pictures, 30 % hidden.
    const std::string miles =
        "SS2.MPG\r\nMiles\r\n5000\r\n1.6093\r\n0.25\r\n1000\r\n100\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"
        "1110000000\r\n30\r\n";
    writeEventFile("Stages.def", "4\r\n14\r\nE\r\n\r\n" + stageBlock("SS1.MPG", "Metric") + miles);
    setIni("Video", "ItemIndex", 1);
    AppWindows w = [&] {
        ModalAnswer noDialog = ModalAnswer::none();
        return start();
    }();
    TForm1& f = *w.form1;
    EXPECT_EQ(f.action("PosForSOM")->text(), "Pos for start of data 621 mi*1000");
    EXPECT_EQ(f.action("SetDx")->text(), "Set dx  2.5E-0001 m");
    EXPECT_EQ(f.action("SetLowerPartOfVideoToHide")->text(), "Set % of lower part of video to hide (30%)");
    EXPECT_TRUE(f.action("HideStartFlag")->isChecked());
    EXPECT_TRUE(f.action("HideFFflag")->isChecked());
}

TEST_F(StartUp, introPictureCoversTheVideoArea) {
    QImage intro(64, 48, QImage::Format_RGB32);
    intro.fill(Qt::blue);
    ASSERT_TRUE(intro.save(QString::fromStdString(env_.eventFolder() + "/Intro.BMP"), "BMP"));
    AppWindows w = startWithStages({"SS1"});
    const MainControls& u = w.form1->ui();
    EXPECT_FALSE(u.imgIntro->isHidden());
    EXPECT_TRUE(u.animate1->isHidden());
    EXPECT_EQ(u.imgIntro->geometry(), QRect(180, 30, 836 - 180 - 5, 520 - 30 - 5));
    EXPECT_FALSE(u.imgIntro->pixmap().isNull());
}

TEST_F(StartUp, withoutIntroPictureTheVideoAreaStays) {
    AppWindows w = startWithStages({"SS1"});
    EXPECT_TRUE(w.form1->ui().imgIntro->isHidden());
    EXPECT_FALSE(w.form1->ui().animate1->isHidden());
}

TEST_F(StartUp, overviewIconShowsOnlyWithOverViewPictureBesideTheVideo) {
    {
        AppWindows w = startWithStages({"SS1"});
        EXPECT_TRUE(w.form1->ui().icons[0].available->isHidden());
    }
    writeEventFile("overview.bmp", "BM");  // letter case differs, as in events copied from Windows
    AppWindows w = startWithStages({"SS1"});
    EXPECT_FALSE(w.form1->ui().icons[0].available->isHidden());
}

TEST_F(StartUp, placeTimerOpensTheStageThenRunsTheFirstStartCheck) {
    writeEventFile("Stages.def", stagesDef("E", {"SS1"}));
    std::vector<std::string> calls;
    ShellHooks hooks;
    hooks.startStageVideo = [&] { calls.push_back("StartStageVideo"); };
    hooks.loadStageDescription = [&] { calls.push_back("LoadStageDescription"); };
    hooks.firstStartCheck = [&] { calls.push_back("FirstStart"); };
    ModalAnswer noDialog = ModalAnswer::none();
    AppWindows w = start({}, hooks);
    TForm1& f = *w.form1;
    QTimer* timer = f.ui().timerPlaceTorvaLogga;
    ASSERT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_TRUE(state_.playback.startPending);

    f.timerPlaceTorvaLoggaTimer();
    EXPECT_EQ(calls, (std::vector<std::string>{"StartStageVideo", "LoadStageDescription"}));
    EXPECT_FALSE(state_.playback.startPending);
    EXPECT_EQ(w.stageMap->lblMode()->text(), "Running");
    EXPECT_TRUE(timer->isActive());

    f.timerPlaceTorvaLoggaTimer();
    EXPECT_EQ(calls.back(), "FirstStart");
    EXPECT_FALSE(timer->isActive());

    // During playback the timer keeps the visible logo at the corner every 5 s.
    w.torvaLogga->show();
    timer->start();
    f.timerPlaceTorvaLoggaTimer();
    EXPECT_EQ(timer->interval(), 5000);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(StartUp, loadHookReplacesTheShellsOwnStageRead) {
    writeEventFile("Stages.def", stagesDef("E", {"SS1", "SS2"}));
    int loads = 0;
    ShellHooks hooks;
    hooks.loadSelectedStage = [&] {
        ++loads;
        return false;  // the loader stopped the start-up (it shows its own message)
    };
    ModalAnswer noDialog = ModalAnswer::none();
    AppWindows w = start({}, hooks);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(state_.stage.stageName, "");
    EXPECT_FALSE(w.form1->ui().timerPlaceTorvaLogga->isActive());
}

}  // namespace
}  // namespace ralvio::test
