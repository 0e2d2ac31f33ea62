// Start-up of the program: Stages.def created or read, command line, error
// log, copy list, intro picture, settings applied, and the timer that opens
// the remembered stage.
#include <unistd.h>
#include <QDir>
#include <QListWidget>

#include "ShellFixture.h"
#include "support/MouseClicks.h"
#include "support/RecordingDialogs.h"
#include "views/TripMeterWindow.h"
#include "widgets/PictureControl.h"
#include "widgets/ReadinessLabel.h"

namespace ralvio::test {
namespace {

using StartUp = ShellTest;

// The fixture's folder holds no Stages.def here, so the start has to ask for the event name first.
// The answer must then reach both the new file and the window title.
TEST_F(StartUp, emptyFolderAsksForTheEventNameAndCreatesStagesDef) {
    ModalAnswer answer(ModalAnswer::input("Rally"));
    AppWindows& w = start();
    const SeenDialog box = answer.last();
    EXPECT_EQ(box.caption, "Input name of event");
    EXPECT_EQ(box.prompt, "");
    EXPECT_EQ(box.text, "Rally");
    // The new file is a bare header of four lines: the count of header lines, the count of lines
    // per stage, the event name and an empty line. No stage block follows, which is why the stage
    // list must be empty.
    EXPECT_EQ(readEventFile("Stages.def"), "4\r\n14\r\nRally\r\n\r\n");
    EXPECT_EQ(w.main->controls().stageList->count(), 0);
    EXPECT_EQ(w.main->windowTitle(), "Ralvio by www.ralvio.example showing Rally");
}

// Given its own dialogs, the program asks and tells the start-up's questions
// and messages there: no box of its own comes up.
TEST_F(StartUp, everyQuestionAndMessageOfTheStartGoesThroughTheDialogsTheProgramIsGiven) {
    // The source exists, so the pair in the copy list can fail only because its destination folder
    // is missing. That failure is what produces the start's one message.
    writeProgramFile("a.dat", "a");
    writeProgramFile("kopiebehov.txt", "x\r\ny\r\na.dat\r\nno-such-folder/b.dat\r\n");
    RecordingDialogs dialogs;
    dialogs.inputAnswers.push_back("Rallye Monte");
    // This guard stands for the program's own boxes: everything must arrive in the recorder above,
    // so no modal box is expected while it lives.
    ModalAnswer noBox = ModalAnswer::none();
    ProgramOptions options;
    options.player.audioOutput = "null";
    options.player.audioOutputFromEnvironment = false;
    options.dialogs = &dialogs;
    // The program is built directly instead of through start(), because the test has to pass its
    // own dialogs in the options. Start-up runs inside the constructor, so the recorded questions
    // can be checked right after it.
    program_ = std::make_unique<Program>(state_, QStringList{}, options);
    // An assertion, not an expectation, because the next line indexes the first entry and would
    // read past the end of an empty list.
    ASSERT_EQ(dialogs.inputBoxes.size(), 1u);
    EXPECT_EQ(dialogs.inputBoxes[0].caption, "Input name of event");
    EXPECT_EQ(readEventFile("Stages.def"), "4\r\n14\r\nRallye Monte\r\n\r\n");
    // The event has no stages yet, so no message about a stage without data can follow. The failed
    // copy is the only thing to tell.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("no-such-folder/b.dat"), std::string::npos) << dialogs.messages[0];
    EXPECT_EQ(program_->mainWindow().windowTitle(), "Ralvio by www.ralvio.example showing Rallye Monte");
    // The dummy button of the trip meter tells there too.
    program_->windows().tripMeter->show();
    clickAt(program_->windows().tripMeter->setHaltButton());
    // The message of the click is appended after the one from the start-up, so the last entry is
    // the one to look at.
    EXPECT_EQ(dialogs.messages.back(), "No function");
}

TEST_F(StartUp, cancelledEventNameGivesRallyAndAnotherNameIsKept) {
    {
        // Cancelling still has to leave a usable event: the file is created all the same, with
        // Rally as its name.
        ModalAnswer answer(ModalAnswer::cancel());
        start();
    }
    EXPECT_EQ(readEventFile("Stages.def"), "4\r\n14\r\nRally\r\n\r\n");
    // With the file from the first start still there, the second start would read it and ask
    // nothing. Removing it brings the question back.
    QFile::remove("Stages.def");
    {
        ModalAnswer answer(ModalAnswer::input("Rallye Monte"));
        AppWindows& w = start();
        EXPECT_EQ(w.main->windowTitle(), "Ralvio by www.ralvio.example showing Rallye Monte");
    }
    EXPECT_EQ(readEventFile("Stages.def"), "4\r\n14\r\nRallye Monte\r\n\r\n");
}

TEST_F(StartUp, handWrittenStageFileListsItsStagesAndSelectsTheRememberedOne) {
    // The stored index counts from zero, so 1 means the second stage, SS2 Hof.
    setIni("Video", "ItemIndex", 1);
    AppWindows& w = startWithStages({"SS1 Vargasen", "SS2 Hof", "SS3 Torsby"});
    const QComboBox* list = w.main->controls().stageList;
    EXPECT_EQ(listed(list), (QStringList{"SS1 Vargasen", "SS2 Hof", "SS3 Torsby"}));
    EXPECT_EQ(list->currentIndex(), 1);
    // The list could show the right line while another stage is loaded, so the record itself is
    // compared too.
    EXPECT_EQ(state_.stage.record.stageName, "SS2 Hof");  // the selected stage was read
    EXPECT_EQ(w.main->windowTitle(), "Ralvio by www.ralvio.example showing Rally Test");
}

// A remembered stage past the end of Stages.def selects none, and the start
// falls back to the first stage, which the list then shows.
TEST_F(StartUp, rememberedStagePastTheEndFallsBackToTheFirst) {
    // Two stages give the valid indexes 0 and 1, so 5 points past the end.
    setIni("Video", "ItemIndex", 5);
    AppWindows& w = startWithStages({"SS1 Vargasen", "SS2 Hof"});
    EXPECT_EQ(state_.selection.index, 0);
    EXPECT_EQ(w.main->controls().stageList->currentIndex(), 0);
    EXPECT_EQ(state_.stage.record.stageName, "SS1 Vargasen");
    // The fallback is also written back: the settings hold 0 afterwards, and the next start does
    // not meet the 5 again.
    EXPECT_EQ(iniInt("Video", "ItemIndex"), 0);
}

TEST_F(StartUp, windowsAreCreatedInOrderAndOnlyTheMainWindowIsShownLater) {
    AppWindows& w = startWithStages({"SS1"});
    // The list is compared as a whole, so a window that is missing, added or created in another
    // order fails here. A new window has to be entered at its place in the creation order.
    EXPECT_EQ(w.names(),
              (QStringList{"Form1", "FrmSpeedProfile", "FrmOverView", "FrmTorvaLogga", "FrmAltPlot", "FrmGPS",
                           "FrmNotes", "FrmRoadBook", "FrmStageMap", "FrmTrip1", "FrmCamera2"}));
    // The windows have different types, so each pointer is cast to QWidget* to fit one list. The
    // main window is left out; the ten others must stay hidden until something opens them.
    for (QWidget* other :
         {static_cast<QWidget*>(w.speedProfile.get()), static_cast<QWidget*>(w.overview.get()),
          static_cast<QWidget*>(w.logo.get()), static_cast<QWidget*>(w.altPlot.get()),
          static_cast<QWidget*>(w.gps.get()), static_cast<QWidget*>(w.notes.get()),
          static_cast<QWidget*>(w.roadBook.get()), static_cast<QWidget*>(w.stageMap.get()),
          static_cast<QWidget*>(w.tripMeter.get()), static_cast<QWidget*>(w.camera2.get())})
        EXPECT_FALSE(other->isVisible()) << other->objectName().toStdString();
    // Readiness labels: the profile, GPS and notes windows may draw once created;
    // the stage map waits for the first stage to be shown.
    for (QWidget* ready :
         {static_cast<QWidget*>(w.speedProfile.get()), static_cast<QWidget*>(w.altPlot.get()),
          static_cast<QWidget*>(w.gps.get()), static_cast<QWidget*>(w.notes.get())})
        EXPECT_EQ(ready->findChild<QLabel*>("LblMode")->text(), "Running")
            << ready->objectName().toStdString();
    // The label changes to Running when the stage timer fires for the first time, which
    // placeTimerOpensTheStageThenRunsTheFirstStartCheck follows step by step.
    EXPECT_EQ(w.stageMap->readinessLabel()->text(), "Start");
}

// The first argument counts stages from one while the stored index counts from zero, so "3" gives
// index 2. The second is a position and is judged on its own: "x" with "17" keeps stage index 1
// but still stores 17, and "1.5" is no whole number and leaves the position alone.
TEST_F(StartUp, firstArgumentSelectsAStageFromOneAndOthersAreIgnored) {
    struct Case {
        // The arguments as typed, stage number first and position second; the second may be
        // absent.
        QStringList args;
        // The zero-based index expected in the list, the state and the settings. It is 1, the
        // remembered stage, wherever the first argument is not usable.
        int itemIndex;
        // The expected stored position. 99999 means that the remembered value was left untouched.
        int position;
    };
    const Case cases[] = {
        {{"3"}, 2, 99999},    {{"1", "250"}, 0, 250},   {{"0"}, 1, 99999},
        {{"-1"}, 1, 99999},   {{"x"}, 1, 99999},        {{"2", "-40"}, 1, -40},
        {{"x", "17"}, 1, 17}, {{"2", "1.5"}, 1, 99999}, {{"3", "abc"}, 2, 99999},
    };
    writeEventFile("Stages.def", stagesDef("E", {"A", "B", "C"}));
    // Each video gets its data, because a stage without data would bring up a message and break
    // the rule that no dialog appears.
    for (const char* video : {"SS1.MPG", "SS2.MPG", "SS3.MPG"}) giveData(video);
    for (const Case& c : cases) {
        // Every start writes the settings back, so both values are set again for each case.
        // Otherwise the result of one case would be the remembered stage of the next.
        setIni("Video", "ItemIndex", 1);
        setIni("Video", "Position", 99999);
        {
            ModalAnswer noDialog = ModalAnswer::none();
            AppWindows& w = start(c.args);
            EXPECT_EQ(w.main->controls().stageList->currentIndex(), c.itemIndex)
                << c.args.join(' ').toStdString();
            EXPECT_EQ(state_.selection.index, c.itemIndex) << c.args.join(' ').toStdString();
        }
        // The list and the state were checked above; this confirms that the choice from the
        // command line also replaces the remembered stage in the settings.
        EXPECT_EQ(iniInt("Video", "ItemIndex"), c.itemIndex) << c.args.join(' ').toStdString();
        EXPECT_EQ(iniInt("Video", "Position"), c.position) << c.args.join(' ').toStdString();
    }
}

TEST_F(StartUp, errorLogIsMadeAfreshWithTheStartDateAndTime) {
    // The old log has three lines, so appending to it would show both in the text and in the line
    // count.
    writeProgramFile("ErrorLog.txt", "old line\r\nold line\r\nold line\r\n");
    AppWindows& w = startWithStages({"SS1"});
    const std::string log = readProgramFile("ErrorLog.txt");
    EXPECT_EQ(log.find("old line"), std::string::npos);
    // The date and the time, then the sound library check of the remembered
    // stage, which finds no library set up here.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 6) << log;
    EXPECT_NE(
        log.find("\r\nERROR.WAV missing\r\nRalvio.RND missing\r\nOrv6.WAV missing\r\nSndSys.RND missing\r\n"),
        std::string::npos)
        << log;
    // The label shows the folder with a closing slash, which the fixture's path does not have, so
    // it is added before comparing.
    EXPECT_EQ(w.main->controls().programFolderLabel->text().toStdString(), env_.programFolder() + "/");
}

TEST_F(StartUp, copyListCopiesMissingFilesOnlyAndNeverOverwrites) {
    writeProgramFile("src1.dat", "first");
    writeProgramFile("src2.dat", "second");
    writeProgramFile("kept.dat", "already here");
    // Pairs of source and destination begin at the third line. The second leading line is itself a
    // file name, so a reader that skipped one line too few would pair every following name wrongly
    // and copy1.dat would not appear.
    writeProgramFile("kopiebehov.txt",
                     "ignored line\r\nsrc1.dat\r\n"              // the two lines the list starts with
                     "src1.dat\r\ncopy1.dat\r\n"                 // copied
                     "src2.dat\r\nkept.dat\r\n"                  // destination exists: untouched
                     "nothere.dat\r\ncopy3.dat\r\n"              // no source: skipped
                     "src2.dat\r\n..\\event\\escaped.dat\r\n");  // outside the program folder: refused
    AppWindows& w = startWithStages({"SS1"});
    EXPECT_EQ(readProgramFile("copy1.dat"), "first");
    EXPECT_EQ(readProgramFile("kept.dat"), "already here");
    EXPECT_FALSE(programFileExists("copy3.dat"));
    // The backslashes in the list count as folder separators, so the name climbs out of the
    // program folder into the event folder beside it. The check is made there, where the copy
    // would have landed.
    EXPECT_FALSE(root().exists("event/escaped.dat"));
    EXPECT_EQ(readProgramFile("kopiebehov.txt").substr(0, 12), "ignored line");  // the list is left as it was
    EXPECT_FALSE(w.main->controls().syncTimeLabel->isVisible());
}

TEST_F(StartUp, copyListWithOnlyItsTwoLeadingLinesCopiesNothing) {
    writeProgramFile("a.dat", "a");
    // These two lines look like a valid pair and the source exists. If the leading lines were
    // taken as a pair, b.dat would be created.
    writeProgramFile("kopiebehov.txt", "a.dat\r\nb.dat\r\n");
    AppWindows& w = startWithStages({"SS1"});
    EXPECT_FALSE(programFileExists("b.dat"));
    // The running timer shows that the start went through to its end after the short list.
    EXPECT_TRUE(w.main->controls().openStageTimer->isActive());
}

// A pair that cannot be copied is said once, with every other such pair, and
// neither stops the other copies nor the start.
TEST_F(StartUp, failingCopiesAreReportedOnceAndTheStartGoesOn) {
    writeProgramFile("a.dat", "a");
    // The good pair stands between two bad ones, so c.dat appears only if the first failure does
    // not end the loop, and the last name reaches the message only if the loop continues to the
    // end.
    writeProgramFile("kopiebehov.txt",
                     "x\r\ny\r\n"
                     "a.dat\r\nno-such-folder/b.dat\r\n"
                     "a.dat\r\nc.dat\r\n"
                     "a.dat\r\nother-missing/d.dat\r\n");
    writeEventFile("Stages.def", stagesDef("E", {"A"}));
    // The copies' one message, then the stage (which has no data) says so as usual.
    ModalAnswer answer({ModalAnswer::ok(), ModalAnswer::ok()});
    AppWindows& w = start();
    // One message for the copies and one for the stage make two. A message for each failed pair
    // would make three.
    ASSERT_EQ(answer.dialogs().size(), 2u);
    const SeenDialog copies = answer.dialogs().front();
    EXPECT_EQ(copies.kind, "message");
    EXPECT_TRUE(copies.text.contains("no-such-folder/b.dat")) << copies.text.toStdString();
    EXPECT_TRUE(copies.text.contains("other-missing/d.dat")) << copies.text.toStdString();
    EXPECT_EQ(answer.last().text, "No data file available");
    EXPECT_EQ(readProgramFile("c.dat"), "a");
    EXPECT_EQ(listed(w.main->controls().stageList), QStringList{"A"});
    // The timer and the full set of eleven windows show that the start was completed and not cut
    // short by the failures.
    EXPECT_TRUE(w.main->controls().openStageTimer->isActive());
    EXPECT_EQ(w.names().size(), 11);
}

// A folder of the program folder that leads elsewhere takes no copy, and a
// copy list of another letter case is the copy list.
TEST_F(StartUp, copyListWritesNothingOutsideTheProgramFolder) {
    writeProgramFile("a.dat", "a");
    // The link lies inside the program folder but leads to the event folder. A check of the
    // written name alone would accept elsewhere/escaped.dat, so the real folder behind it has to
    // be looked at. The list below is built with an explicit length of 80 because the NUL inside
    // it would otherwise end the string early.
    ASSERT_EQ(::symlink(root().file("event").c_str(), (env_.programFolder() + "/elsewhere").c_str()), 0);
    // Found by tools/fuzz (fuzz_copy_list): a NUL byte cut the name short for the
    // system after the folder check, and the copy landed in "elsewhere/x".
    writeProgramFile("KopieBehov.TXT", std::string("x\r\ny\r\na.dat\r\nelsewhere/escaped.dat\r\n"
                                                   "a.dat\r\nelsewhere/x\0\\e.dat\r\nA.DAT\r\ncopy.dat\r\n",
                                                   80));
    writeEventFile("Stages.def", stagesDef("E", {"A"}));
    // One answer is for the message about the refused copies, the other for stage A, which has no
    // data.
    ModalAnswer answer({ModalAnswer::ok(), ModalAnswer::ok()});
    AppWindows& w = start();
    EXPECT_FALSE(root().exists("event/escaped.dat"));
    // With the name cut at the NUL, the destination would be elsewhere/x, which is event/x through
    // the link.
    EXPECT_FALSE(root().exists("event/x"));
    ASSERT_FALSE(answer.dialogs().empty());
    EXPECT_TRUE(answer.dialogs().front().text.contains("not inside the program folder"))
        << answer.dialogs().front().text.toStdString();
    // The last pair names its source A.DAT while the file is a.dat, so source names are matched
    // without regard to letter case. It also shows that refused pairs do not stop a later good
    // one.
    EXPECT_EQ(readProgramFile("copy.dat"), "a");
    EXPECT_TRUE(w.main->controls().openStageTimer->isActive());
}

TEST_F(StartUp, numberLineHoldingTextShowsAMessageAndTheProgramGoesOn) {
    // Despite its name this text is still well formed; only the copy made from it gets the faulty
    // number.
    const std::string bad = "4\r\n14\r\nE\r\n\r\n" + stageBlock("SS1.MPG", "SS1");
    std::string broken = bad;
    // If the block held no 5000, find would give npos and replace would throw, so the test cannot
    // pass by accident on an unchanged file.
    broken.replace(broken.find("5000"), 4, "five");  // tripAtFF of the first stage
    writeEventFile("Stages.def", broken);
    ModalAnswer answer(ModalAnswer::ok());
    AppWindows& w = start();
    EXPECT_NE(answer.last().text.indexOf("five"), -1) << answer.last().text.toStdString();
    EXPECT_EQ(readEventFile("Stages.def"), broken);  // nothing rewritten
    // The stage is still listed although one of its number lines cannot be read.
    EXPECT_EQ(listed(w.main->controls().stageList), QStringList{"SS1"});
    // The timer that opens the stage stays off, since there is no readable stage for it to open.
    EXPECT_FALSE(w.main->controls().openStageTimer->isActive());
}

TEST_F(StartUp, headerCountThatIsTextShowsAMessage) {
    // The fault is in the very first line, so nothing after it can be relied on, not even the
    // event name.
    writeEventFile("Stages.def", "four\r\n14\r\nE\r\n\r\n");
    ModalAnswer answer(ModalAnswer::ok());
    AppWindows& w = start();
    EXPECT_EQ(answer.last().kind, "message");
    EXPECT_EQ(readEventFile("Stages.def"), "four\r\n14\r\nE\r\n\r\n");
    // The title stays without an event name, although the file does hold one in its third line.
    EXPECT_EQ(w.main->windowTitle(), "Ralvio video");
}

TEST_F(StartUp, olderStageFileIsConvertedToFourteenLines) {
    std::string old = "4\r\n13\r\nE\r\n\r\n";
    for (const char* name : {"A", "B"}) {
        std::string block = stageBlock("X.MPG", name);
        // Erasing with one argument removes everything from the last "0\r\n" to the end. This
        // relies on the block ending in a line that is just 0.
        block.erase(block.rfind("0\r\n"));  // drop the 14th line
        old += block;
    }
    writeEventFile("Stages.def", old);
    // Both stages name the same video, so one set of data is enough to keep the start free of
    // messages.
    giveData("X.MPG");
    ModalAnswer noDialog = ModalAnswer::none();
    AppWindows& w = start();
    EXPECT_EQ(listed(w.main->controls().stageList), (QStringList{"A", "B"}));
    // Eight characters cover the header count, the new line count and the event name: 1 + 2 + 2 +
    // 2 + 1. The 13 must have become 14 in the file itself and not just in memory.
    EXPECT_EQ(readEventFile("Stages.def").substr(0, 8), "4\r\n14\r\nE");
    EXPECT_FALSE(root().exists("event/Stages.bak"));
}

TEST_F(StartUp, folderThatCannotBeWrittenShowsAMessageAndTheWindowStillOpens) {
    // A working folder that no longer exists cannot take a new Stages.def.
    const std::string gone = env_.eventFolder() + "/gone";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(gone)));
    // The process has to stand in the folder before it is removed. Relative names such as
    // Stages.def then have no folder to be created in.
    ASSERT_EQ(chdir(gone.c_str()), 0);
    ASSERT_TRUE(QDir(QString::fromStdString(gone)).removeRecursively());
    // The order matters: the name is asked first, and only the attempt to write it brings the
    // failure message.
    ModalAnswer answers({ModalAnswer::input("Rally"), ModalAnswer::ok()});
    AppWindows& w = start();
    EXPECT_EQ(answers.last().kind, "message");
    EXPECT_FALSE(answers.last().text.isEmpty());
    EXPECT_EQ(w.main->objectName(), "Form1");
    EXPECT_EQ(w.names().size(), 11);
    // The working folder belongs to the whole process, so it is put back; otherwise whatever runs
    // afterwards would still stand in the removed folder.
    ASSERT_EQ(chdir(env_.eventFolder().c_str()), 0);
}

// Each value differs from the others, so a caption filled from the wrong setting is noticed.
TEST_F(StartUp, settingsGiveTheMenuCaptionsTicksAndTimerInterval) {
    setIni("Video", "Image update interval (ms)", 40);
    setIni("Video", "Reverse speed", 12);
    setIni("Camera", "Camera delay at start (ms)", -250);
    setIni("Notes", "AdvanceDist", 80);
    setIni("Video", "Show second camera if available", 1);
    AppWindows& w = startWithStages({"SS1"});
    MainWindow& f = *w.main;
    EXPECT_EQ(action(f, "UpdateInterval")->text(), "Update interval 40 ms");
    EXPECT_EQ(action(f, "ReverseSpeed")->text(), "Set reverse speed (12)");
    EXPECT_EQ(action(f, "DistanceToAdvAnceNotesCall")->text(), "Distance to advance notes call 80");
    EXPECT_EQ(action(f, "SetCameraDelayAtStart")->text(), "Set camera delay at start (-250 ms)");
    EXPECT_TRUE(action(f, "ShowSecondCamera")->isChecked());
    // Neither this tick nor the next one is set above, so these two lines check the defaults: one
    // on, one off.
    EXPECT_TRUE(action(f, "AutomaticalyDeleteAllSearchPathsFromStageDefinitionFile")->isChecked());
    EXPECT_FALSE(action(f, "NoSyncOfDataToVideo")->isChecked());
    // The same setting must reach both the menu caption and the timer. The timer is only prepared
    // here; it is not yet running.
    EXPECT_EQ(f.controls().tickTimer->interval(), 40);
    EXPECT_FALSE(f.controls().tickTimer->isActive());
    EXPECT_EQ(state_.notes.noteAdvanceDistance, 80);
}

TEST_F(StartUp, stageCaptionsFollowTheSelectedStage) {
    // Second stage: unitFactor 1.6093, dx 0.25, tripAtSOM 1000, flags hiding both pictures, 30 % hidden.
    const std::string miles =
        "SS2.MPG\r\nMiles\r\n5000\r\n1.6093\r\n0.25\r\n1000\r\n100\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"
        "1110000000\r\n30\r\n";
    // The metric stage comes first and the remembered index picks the second, so captions taken
    // from the first stage by mistake would show other values.
    writeEventFile("Stages.def", "4\r\n14\r\nE\r\n\r\n" + stageBlock("SS1.MPG", "Metric") + miles);
    giveData("SS1.MPG");
    giveData("SS2.MPG");
    setIni("Video", "ItemIndex", 1);
    ModalAnswer noDialog = ModalAnswer::none();
    AppWindows& w = start();
    MainWindow& f = *w.main;
    // The stored 1000 m divided by 1.6093 is 621.4, shown as 621 thousandths of a mile.
    EXPECT_EQ(action(f, "PosForSOM")->text(), "Pos for start of data 621 mi*1000");
    // The caption writes 0.25 in exponent form with four exponent digits.
    EXPECT_EQ(action(f, "SetDx")->text(), "Set dx  2.5E-0001 m");
    EXPECT_EQ(action(f, "SetLowerPartOfVideoToHide")->text(), "Set % of lower part of video to hide (30%)");
    EXPECT_TRUE(action(f, "HideStartFlag")->isChecked());
    EXPECT_TRUE(action(f, "HideFFflag")->isChecked());
}

TEST_F(StartUp, introPictureCoversTheVideoArea) {
    QImage intro(64, 48, QImage::Format_RGB32);
    intro.fill(Qt::blue);
    ASSERT_TRUE(intro.save(QString::fromStdString(env_.eventFolder() + "/Intro.BMP"), "BMP"));
    AppWindows& w = startWithStages({"SS1"});
    const MainControls& u = w.main->controls();
    // The main window is not shown in this test, and isVisible() is false for every child of a
    // hidden window. isHidden() tells whether the control itself was hidden.
    EXPECT_FALSE(u.introPicture->isHidden());
    EXPECT_TRUE(u.videoArea->isHidden());
    // The picture starts at 180, 30 and leaves 5 pixels free at the right and bottom of the 836 x
    // 520 client area, which makes it 651 x 485. Its own size of 64 x 48 plays no part.
    EXPECT_EQ(u.introPicture->geometry(), QRect(180, 30, 836 - 180 - 5, 520 - 30 - 5));
    EXPECT_FALSE(u.introPicture->pixmap().isNull());
}

TEST_F(StartUp, withoutIntroPictureTheVideoAreaStays) {
    AppWindows& w = startWithStages({"SS1"});
    EXPECT_TRUE(w.main->controls().introPicture->isHidden());
    EXPECT_FALSE(w.main->controls().videoArea->isHidden());
}

TEST_F(StartUp, overviewIconShowsOnlyWithOverViewPictureBesideTheVideo) {
    {
        // The first start has no overview picture and gives the counter-check. The block also ends
        // the use of these windows before the next start.
        AppWindows& w = startWithStages({"SS1"});
        EXPECT_TRUE(w.main->controls().icons[0].available->isHidden());
    }
    writeEventFile("overview.bmp", "BM");  // letter case differs, as in events copied from Windows
    // The picture is looked for during the start, so a new start is needed after the file is
    // written.
    AppWindows& w = startWithStages({"SS1"});
    EXPECT_FALSE(w.main->controls().icons[0].available->isHidden());
}

TEST_F(StartUp, placeTimerOpensTheStageThenRunsTheFirstStartCheck) {
    writeEventFile("Stages.def", stagesDef("E", {"SS1"}));  // SS1.MPG is not there
    giveData("SS1.MPG");
    // A pointer, because the windows are obtained inside the guarded block but used after it.
    AppWindows* w = nullptr;
    {
        ModalAnswer noDialog = ModalAnswer::none();
        w = &start();
    }
    ralvio::MainWindow& f = *w->main;
    QTimer* timer = f.controls().openStageTimer;
    ASSERT_TRUE(timer->isActive());
    // One second passes before the remembered stage is opened.
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_TRUE(state_.transport.startPending);
    EXPECT_EQ(w->stageMap->readinessLabel()->text(), "Start");
    EXPECT_FALSE(state_.ready.stageMap);

    {
        ModalAnswer box(ModalAnswer::ok());
        // The handler is called directly, so the test does not wait for the timer and each firing
        // can be checked on its own.
        f.openStageTimerFired();  // opens the stage: its video is missing
        EXPECT_EQ(box.last().text, "No video recording present");
    }
    EXPECT_FALSE(state_.transport.startPending);
    EXPECT_EQ(w->stageMap->readinessLabel()->text(), "Running");
    EXPECT_TRUE(state_.ready.stageMap);
    // The timer goes on after the first firing because the check for the first start is left to
    // the second.
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(Settings::read(Settings::kFirstStart));

    {
        // The first start is counted, the codec prompt comes (No goes on), and the timer ends.
        ModalAnswer prompt({ModalAnswer::ok(), ModalAnswer::no()});
        // The second firing shows two dialogs in turn: the hint, closed with OK, and the question,
        // answered with No.
        f.openStageTimerFired();
        ASSERT_EQ(prompt.dialogs().size(), 2u);
        EXPECT_EQ(
            prompt.dialogs()[0].text,
            "If you do not see a view from inside a car you probably need to install a codec for the video");
        EXPECT_EQ(prompt.dialogs()[1].text, "Install codec now?");
        EXPECT_EQ(prompt.dialogs()[1].buttons, (QStringList{"&Yes", "&No"}));
    }
    // Clearing the setting keeps the codec question from coming at the next start, and with both
    // tasks done the timer stops itself.
    EXPECT_FALSE(Settings::read(Settings::kFirstStart));
    EXPECT_FALSE(timer->isActive());

    // During playback the timer keeps the visible logo at the corner every 5 s.
    w->logo->show();
    // Started again without a new interval, the timer would keep its old one; the 5000 checked
    // below is set by the handler.
    timer->start();
    f.openStageTimerFired();
    EXPECT_EQ(timer->interval(), 5000);
    EXPECT_TRUE(timer->isActive());
}

}  // namespace
}  // namespace ralvio::test
