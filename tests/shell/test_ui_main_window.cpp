// The main window's controls, icon bar, menus, resize rule, help and closing.
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>

#include "ShellFixture.h"
#include "shell/ShellCommands.h"
#include "shell/WindowCommandHost.h"
#include "support/RecordingDialogs.h"
#include "widgets/PictureControl.h"

namespace ralvio::test {
namespace {

using MainWindowTest = ShellTest;

// Looks each control up by object name right after the start with one stage and compares its
// geometry, hint and shown state with a table row. A control that the resize rule moves, or that
// takes its size from its text, has a zero in that field, and the zero keeps the field from being
// compared.
TEST_F(MainWindowTest, controlsStandAtTheirDesignPlacesWithTheirHints) {
    AppWindows& w = startWithStages({"SS1"});
    struct Case {
        const char* name;
        QRect place;  // width/height 0: sized to its text
        const char* hint;
        bool shown;
    };
    const Case cases[] = {
        {"GBEstimatedSpeedOfaWRC", {8, 27, 169, 62}, "", false},
        {"LblThrottle", {8, 95, 0, 0}, "", false},
        {"ImgThrottleGreen", {20, 107, 30, 30}, "Green= Full, Yellow=Medium, Red=Brake", false},
        {"ImgThrottleYellow", {20, 107, 30, 30}, "Green= Full, Yellow=Medium, Red=Brake", false},
        {"ImgTrottleRed", {20, 107, 30, 30}, "Green= Full, Yellow=Medium, Red=Brake", false},
        {"LblAdvanceNoteCall", {82, 95, 0, 0}, "Time to advance call of note", false},
        {"ImgAdvance", {71, 114, 100, 25}, "", false},
        {"BtnSync", {8, 112, 169, 25}, "", false},
        {"LblTotTime1", {8, 143, 0, 0}, "", false},
        {"LblTotTime", {82, 143, 0, 0}, "Estimated time for a WRC", false},
        {"BtnSetOffset", {8, 143, 57, 34}, "", false},
        {"BtnSetLinearize", {97, 143, 80, 34}, "", false},
        {"ScrollBarSync", {8, 183, 169, 17}, "", false},
        {"LblSyncTime", {8, 206, 0, 0}, "", false},
        {"ListBox1", {183, 30, 391, 107}, "", false},
        {"ComboBox1", {0, 0, 313, 0}, "Select a stage", true},
        {"BtnGoToPos", {8, 0, 80, 25}, "Jump to any position", false},
        {"BtnGoToStart", {98, 0, 80, 25}, "Jump to start position", false},
        {"BtnMinus100", {8, 0, 42, 25}, "Jump position 100 back", false},
        {"BtnMinus10", {56, 0, 35, 25}, "Jump position 10 back", false},
        {"BtnPlus10", {98, 0, 32, 25}, "Jump position 10 ahead", false},
        {"BtnPlus100", {136, 0, 41, 25}, "Jump position 100 ahead", false},
        {"BtnReverse", {8, 0, 170, 21}, "", false},
        {"BtnPlay", {8, 0, 80, 25}, "", true},
        {"ImgWRCpaceIn", {97, 0, 80, 25}, "", false},
        {"ImgWRCpaceOut", {97, 0, 80, 25}, "", false},
        {"ImgStart", {0, 0, 134, 134}, "", false},
        {"ImgFF", {0, 0, 134, 134}, "", false},
        {"EdStep", {0, 0, 0, 0}, "", false},
        {"LblSpeedEstimate", {16, 22, 0, 0}, "Shows estimated speed at current location for a WRC", false},
    };
    // The row's name goes into each failure message, and a name that nobody carries ends the test
    // here, before the null pointer is used.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* control = w.main->findChild<QWidget*>(c.name);
        ASSERT_NE(control, nullptr);
        const QRect g = control->geometry();
        // A row with left and top both 0 has its position left unchecked. BtnPlay {8, 0, 80, 25}
        // is held to left 8, width 80 and height 25 but to no top, while ImgStart {0, 0, 134, 134}
        // is held to its size alone.
        if (c.place.left() || c.place.top()) {
            EXPECT_EQ(g.left(), c.place.left());
            if (c.place.top()) {
                EXPECT_EQ(g.top(), c.place.top());  // top 0: moved by the resize rule
            }
        }
        if (c.place.width()) {
            EXPECT_EQ(g.width(), c.place.width());
        }
        if (c.place.height()) {
            EXPECT_EQ(g.height(), c.place.height());
        }
        // Compared for rows with an empty hint too, so a control that gains a hint needs its row
        // changed.
        EXPECT_EQ(control->toolTip(), c.hint);
        // isHidden() reads the widget's own flag, so the result does not depend on whether the
        // window around it is on the screen.
        EXPECT_EQ(!control->isHidden(), c.shown);
    }
    const MainControls& u = w.main->controls();
    // The reading is a child of the group box, so its place (16, 22) in the table counts from the
    // corner of the box and not from that of the window.
    EXPECT_EQ(u.speedReading->parentWidget(), u.speedGroup);
    // text() returns the caption with its ampersand, which marks the Alt key letter, so these
    // lines fix the keyboard access as well as the wording.
    EXPECT_EQ(u.playButton->text(), "&Play");
    EXPECT_EQ(u.goToPositionButton->text(), "Go to &pos");
    EXPECT_EQ(u.back100Button->text(), "&-100");
    EXPECT_EQ(u.ahead100Button->text(), "&+100");
    EXPECT_EQ(u.stepField->text(), "1");
    EXPECT_EQ(u.stageList->maxVisibleItems(), 12);
    EXPECT_TRUE(u.stageList->isEditable());
    EXPECT_EQ(u.syncBar->minimum(), -10000);
    EXPECT_EQ(u.syncBar->maximum(), 10000);
    EXPECT_EQ(u.syncBar->singleStep(), 10);
    EXPECT_EQ(u.syncBar->pageStep(), 100);
    EXPECT_TRUE(u.playButton->font().bold());
    // pixelSize() gives -1 for a font sized in points, so these checks also require the size to be
    // set in pixels.
    EXPECT_EQ(u.speedReading->font().pixelSize(), 32);
    EXPECT_EQ(u.totalTimeValue->font().pixelSize(), 16);
    for (const char* timer : {"TimerUpdateRate", "TimerStartFF", "TimerPlaceTorvaLogga"})
        EXPECT_NE(w.main->findChild<QTimer*>(timer), nullptr) << timer;
    EXPECT_EQ(u.flagTimer->interval(), 100);
    EXPECT_FALSE(u.flagTimer->isActive());
    // Every label starts hidden.
    for (QLabel* label : w.main->findChildren<QLabel*>()) {
        // Both spellings are needed because startsWith() minds the case and the window has "lblX"
        // and "lblY" beside its "Lbl" names. Labels named otherwise are passed over.
        if (label->objectName().startsWith("Lbl") || label->objectName().startsWith("lbl")) {
            EXPECT_TRUE(label->isHidden()) << label->objectName().toStdString();
        }
    }
}

// Checks the icon bar in three steps: the places of the slots in the started program, then the
// hints before and after binding in a second window with no commands, and last the stacking of the
// two pictures of each slot.
TEST_F(MainWindowTest, iconBarSlotsStandTwoPixelsApartRightOfTheStageList) {
    AppWindows& w = startWithStages({"SS1"});
    const MainControls& u = w.main->controls();
    // The list starts at 0 and is 313 wide, which with the gap of 2 puts the first slot at 315.
    int expectedLeft = u.stageList->x() + u.stageList->width() + 2;
    EXPECT_EQ(expectedLeft, 315);
    // The order is that of the slots in u.icons, which later lines address by number: 0 is
    // OverView, 2 NotesSound, 9 Google and 10 GoToGoogle. The loop runs to kIconCount and indexes
    // this array unchecked, so a new icon needs its name here at the same position.
    const char* names[] = {"OverView", "StageMap", "NotesSound",       "ShowNotes",
                           "GPS",      "RoadBook", "ShowPrintedNotes", "SpeedProfile",
                           "Altplot",  "Google",   "GoToGoogle"};
    for (int i = 0; i < Pictures::kIconCount; ++i) {
        SCOPED_TRACE(names[i]);
        const IconSlot& slot = u.icons[i];
        EXPECT_EQ(slot.available->objectName(), QString("Img") + names[i]);
        EXPECT_EQ(slot.unavailable->objectName(), QString("Img") + names[i] + "No");
        // Both pictures of a slot share one place, so showing one instead of the other never
        // shifts the bar.
        EXPECT_EQ(slot.available->pos(), QPoint(expectedLeft, 2));
        EXPECT_EQ(slot.unavailable->pos(), QPoint(expectedLeft, 2));
        EXPECT_EQ(slot.available->size(), QSize(32, 32));
        // Slot i stands at 315 + 34 * i: the second at 349, the third at 383 and the eleventh at
        // 655.
        expectedLeft += 32 + 2;
    }
    // The notes sound slot has a third picture, which must cover the same place as the other two.
    EXPECT_EQ(u.notesSoundNotPresent->pos(), u.icons[2].available->pos());
    EXPECT_TRUE(u.icons[9].available->isHidden());
    EXPECT_TRUE(u.icons[10].available->isHidden());
    // An icon whose command is not there yet says so and takes no click; once
    // offered it has its own hint. (A main window without the program's commands.)
    RecordingDialogs dialogs;
    // Each of dialogs, bare and host is handed to the ones after it. Locals are destroyed in
    // reverse order, so declaring them this way round lets the host go before its window and the
    // window before its dialogs.
    ralvio::MainWindow bare(state_, dialogs);
    WindowCommandHost host(bare, state_, dialogs);
    const MainControls& b = bare.controls();
    for (PictureControl* icon : {b.icons[0].available, b.icons[9].unavailable, b.icons[10].unavailable}) {
        EXPECT_FALSE(icon->isEnabled());
        EXPECT_EQ(icon->toolTip(), "Not available yet");
    }
    // The second argument is empty: binding alone has to bring an icon its own hint, with no work
    // behind the command. These calls must come after the loop above, which needs the icons still
    // unbound.
    host.bind(BarIcon{Pictures::Icon::GoToGoogle, IconPicture::NotAvailable}, {});
    host.bind(BarIcon{Pictures::Icon::OverView, IconPicture::Available}, {});
    host.bind(BarIcon{Pictures::Icon::Google, IconPicture::NotAvailable}, {});
    EXPECT_EQ(b.icons[10].unavailable->toolTip(), "No Google Earth coordinates available");
    EXPECT_EQ(b.icons[0].available->toolTip(), "Over view map for all stages");
    // The two spaces before "available" belong to the expected text.
    EXPECT_EQ(b.icons[9].unavailable->toolTip(), "No Google Earth trace  available");
    EXPECT_TRUE(b.icons[0].available->isEnabled());
    // The available icon lies over the not-available one (later sibling = drawn on top).
    QWidget* client = w.main->centralWidget();
    // indexOf() gives -1 for a widget that is no direct child of the client area, so an available
    // icon moved to another parent fails here too.
    for (const IconSlot& slot : u.icons)
        EXPECT_GT(client->children().indexOf(slot.available), client->children().indexOf(slot.unavailable));
}

// The menu as the program must show it, item by item in menu order: the menu
// ("" for an item of the menu bar itself), the item's name, its caption as
// designed (the start-up rewrites some with the current values), its
// shortcut, whether it carries a tick, and its own hint.
struct MenuRow {
    const char* menu;
    const char* name;
    const char* caption;
    // The defaults let a row stop after its caption. {"Tools", "SetDx", "Set dx"} then demands an
    // item with no shortcut and no tick, and leaves its hint uncompared.
    const char* shortcut = "";
    bool tick = false;
    const char* hint = "";
};

// Rows are matched to the menu bar by position, not by name. An item added to a menu needs its row
// at the same place here, or the counts differ and the test stops before it compares anything.
const MenuRow kMenu[] = {
    {"File", "Exit1", "Exit", "F10"},
    {"Settings", "ReverseSpeed", "Reverse speed"},
    {"Settings", "UpdateInterval", "Update interval"},
    {"Settings", "SetFolderForSoundsDefinitions", "Set folder for sounds definitions"},
    {"Settings", "DistanceToAdvAnceNotesCall", "Distance to advance notes call"},
    {"Settings", "InstallCodecForVideo", "Install codec for video"},
    {"Settings", "ShowSecondCamera", "Show second camera if available", "", true},
    {"Tools", "InsertNewVideo", "Insert new video", "Ctrl+I"},
    {"Tools", "InsertNewVideoWithGpsLog", "Insert new video with GPS log"},
    {"Tools", "InsertNewDescription", "Insert new description"},
    {"Tools", "ImportRaceModeNotesFromRumi", "Import race mode notes from Rumi"},
    {"Tools", "EditNameOfEvent", "Edit name of event"},
    {"Tools", "Editnameofstage", "Edit name of stage"},
    {"Tools", "PosForSOM", "Pos for start of data"},
    {"Tools", "PosForStartSS", "Pos for start of SS"},
    {"Tools", "PosForFlyingFinish", "Pos for Flying finish"},
    {"Tools", "HideFFflag", "Hide FF flag", "", true},
    {"Tools", "HideStartFlag", "Hide Start flag", "", true},
    {"Tools", "SetDx", "Set dx"},
    {"Tools", "SetLowerPartOfVideoToHide", "Set % of lower part of video to hide"},
    {"Tools", "SyncDataToVideo", "Sync data to video"},
    {"Tools", "ResetSync", "Reset sync"},
    {"Tools", "MarkSyncPoint", "Mark sync point", "Ctrl+M"},
    {"Tools", "FitSyncToMarks", "Fit sync to marks"},
    {"Tools", "NoSyncOfDataToVideo", "No sync of data to video at import", "", true,
     "Will not align data to video at import of stage"},
    {"Tools", "SetCameraDelayAtStart", "Set camera delay at start"},
    {"Tools", "AlignGPSplotToStageMap", "Align GPS plot to stage map"},
    {"Tools", "ResetAlignmentGPSmap", "Reset alignment GPS/map"},
    {"Tools", "SetSoundVolume", "Set sound volume"},
    {"Tools", "CheckForMissingSounds", "Check for missing sound definitions"},
    {"Tools", "ExportAltitudeProfile", "Export altitude profile"},
    {"Tools", "ExportStageTrace", "Export stage trace"},
    {"Tools", "DeleteAllSearchPathsFromStageDefinitionFile",
     "Delete all search paths from stage definition file"},
    {"Tools", "AutomaticalyDeleteAllSearchPathsFromStageDefinitionFile",
     "Automaticaly delete all search paths from stage definition file", "", true},
    {"Tools", "EditStageDefinitionFile", "Edit stage definition file"},
    {"", "Help", "&Help", "F1"},
    {"", "About", "About"},
};

// Separators stand in the Tools menu after these items, and nowhere else.
const char* const kSeparatorsAfter[] = {"ImportRaceModeNotesFromRumi", "SetLowerPartOfVideoToHide",
                                        "SetCameraDelayAtStart", "ResetAlignmentGPSmap"};

// Flattens the menu bar into one list of items and one of separators, then compares the first with
// kMenu and the second with kSeparatorsAfter. The window is built by hand here instead of through
// the whole program.
TEST_F(MainWindowTest, menusShowEveryItemWithItsCaptionShortcutTickAndHint) {
    writeEventFile("Stages.def", stagesDef("E", {}));
    RecordingDialogs dialogs;
    ralvio::MainWindow form(state_, dialogs);  // captions as designed, before the start-up rewrites some
    WindowCommandHost host(form, state_, dialogs);
    ShellCommands shellCommands(host);  // Exit, Help, About and the import's tick, as the program binds them

    // What the menu bar shows, in order; a separator as the name of the item before it.
    struct Shown {
        QString menu;
        QAction* item;
    };
    std::vector<Shown> shown;
    std::vector<std::string> separatorsAfter;
    for (QAction* top : form.menuBar()->actions()) {
        QMenu* menu = top->menu();
        // Help and About sit in the bar itself and have no menu. They get a null QString, which Qt
        // treats as equal to the "" of their rows.
        if (!menu) {
            shown.push_back({QString(), top});
            continue;
        }
        EXPECT_TRUE(top->isVisible()) << menu->title().toStdString();
        for (QAction* item : menu->actions()) {
            if (!item->isSeparator()) {
                shown.push_back({menu->title(), item});
                continue;
            }
            EXPECT_EQ(menu->title(), "Tools");
            // The last item before the separator stands for it, even across menus. A separator at
            // the very top of Tools would be recorded as "ShowSecondCamera", the last item of
            // Settings, and so fail the comparison below. With no item before it the entry is an
            // empty string, which matches nothing in the list either.
            separatorsAfter.push_back(shown.empty() ? "" : shown.back().item->objectName().toStdString());
        }
    }

    // An assertion and not an expectation, because the loop uses the size of shown to index kMenu
    // and would run past its end if the menu had more items.
    ASSERT_EQ(shown.size(), std::size(kMenu));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const MenuRow& row = kMenu[i];
        QAction* item = shown[i].item;
        SCOPED_TRACE(std::to_string(i + 1) + ": " + row.name);
        EXPECT_EQ(shown[i].menu, row.menu);
        EXPECT_EQ(item->objectName(), row.name);
        EXPECT_EQ(item->text(), row.caption);
        // An empty string makes an empty key sequence, which is also what an action without a
        // shortcut returns. A row with no shortcut therefore forbids one.
        EXPECT_EQ(item->shortcut(), QKeySequence(row.shortcut));
        EXPECT_EQ(item->isCheckable(), row.tick);
        // Qt makes a tool tip from the text when an action has none, and waiting items say "Not
        // available yet", so a row without a hint makes no demand on it.
        if (*row.hint) {
            EXPECT_EQ(item->toolTip(), row.hint);
        }
    }
    EXPECT_EQ(separatorsAfter,
              std::vector<std::string>(std::begin(kSeparatorsAfter), std::end(kSeparatorsAfter)));

    // Items whose command is not there yet are disabled and say so.
    for (const char* waiting : {"InsertNewVideo", "SetDx", "SyncDataToVideo", "ExportAltitudeProfile"}) {
        EXPECT_FALSE(action(form, waiting)->isEnabled()) << waiting;
        EXPECT_EQ(action(form, waiting)->toolTip(), "Not available yet") << waiting;
    }
    // ShellCommands bound this one above, which sets it apart from the waiting items.
    EXPECT_TRUE(action(form, "Exit1")->isEnabled());
    // Building the window, its host and the shell commands must not ask or tell the user anything.
    EXPECT_TRUE(dialogs.messages.empty() && dialogs.inputBoxes.empty() && dialogs.confirmations.empty());
}

// The rule stacks the button rows upwards from the bottom edge, each 5 pixels above the one below.
// At height 700 that gives Play 670, Go to pos 640, the jumps 610, Reverse 584 and the curve
// origin 578.
TEST_F(MainWindowTest, resizeMovesThePlaybackButtonsAndSizesTheVideoArea) {
    AppWindows& w = startWithStages({"SS1"});
    ralvio::MainWindow& f = *w.main;
    const MainControls& u = f.controls();
    f.setClientSize(1000, 700);
    // Called directly, so the checks do not depend on when a resize event arrives.
    f.layOut();
    // All the numbers below are worked out from this size, so any other size ends the test here.
    ASSERT_EQ(f.clientSize(), QSize(1000, 700));
    EXPECT_EQ(u.playButton->y(), 700 - 25 - 5);
    EXPECT_EQ(u.wrcPaceOnSwitch->y(), 670);
    EXPECT_EQ(u.wrcPaceOffSwitch->y(), 670);
    EXPECT_EQ(u.goToPositionButton->y(), 670 - 25 - 5);
    EXPECT_EQ(u.goToStartButton->y(), 640);
    for (QPushButton* b : {u.back100Button, u.back10Button, u.ahead10Button, u.ahead100Button})
        EXPECT_EQ(b->y(), 610);
    EXPECT_EQ(u.reverseButton->y(), 610 - 21 - 5);
    // Halfway between the right edge of the -100 button (8 + 42 = 50) and the left edge of the
    // +100 button (136), which is 93.
    EXPECT_EQ(state_.layout.curveOriginX, (8 + 42 + 136) / 2);
    EXPECT_EQ(state_.layout.curveOriginY, 584 - 6);
    EXPECT_EQ(u.videoArea->geometry(), QRect(180, 30, 1000 - 185, 700 - 35));
    // Centres the 134 pixel flag on the video area and adds the corner of that area. Whole-number
    // division drops the half: (815 - 134) / 2 + 180 = 520 and (665 - 134) / 2 + 30 = 295.
    EXPECT_EQ(u.startFlag->pos(), QPoint((815 - 134) / 2 + 180, (665 - 134) / 2 + 30));
    EXPECT_EQ(u.flyingFinishFlag->pos(), u.startFlag->pos());
}

// The area grows until the share to hide lies below the window's edge. At 50 percent it is 970
// high, of which the window still shows the upper 485.
TEST_F(MainWindowTest, hiddenLowerShareMakesTheVideoAreaReachBelowTheWindow) {
    AppWindows& w = startWithStages({"SS1"});
    ralvio::MainWindow& f = *w.main;
    f.setClientSize(836, 520);
    struct Case {
        int percent;
        int height;
    };
    // (520 - 35) / (1 - p/100), rounded halves to even; beyond 90 taken as 90.
    for (const Case c :
         {Case{0, 485}, Case{50, 970}, Case{25, 647}, Case{90, 4850}, Case{95, 4850}, Case{-5, 485}}) {
        // 25 percent gives 485 / 0.75 = 646.67, so 647. A negative share counts as 0: -5 leaves
        // 485, where the bare formula would give 462.
        state_.stage.record.hideLowerPercent = c.percent;
        f.layOut();
        EXPECT_EQ(f.controls().videoArea->height(), c.height) << c.percent;
    }
}

// Takes the places as copies before closing starts, then resizes. Had the rule still run, Play
// would have moved to 900 - 25 - 5 = 870.
TEST_F(MainWindowTest, resizeDoesNothingOnceTheCaptionIsQuit) {
    AppWindows& w = startWithStages({"SS1"});
    ralvio::MainWindow& f = *w.main;
    const QPoint before = f.controls().playButton->pos();
    const QRect area = f.controls().videoArea->geometry();
    f.prepareToClose();  // the caption is "Quit" now
    ASSERT_EQ(f.windowTitle(), "Quit");
    f.setClientSize(1200, 900);
    f.layOut();
    EXPECT_EQ(f.controls().playButton->pos(), before);
    EXPECT_EQ(f.controls().videoArea->geometry(), area);
}

// Runs the layout twice with only the play state changed between, so the logo's appearance can
// come from nothing else.
TEST_F(MainWindowTest, logoIsPlacedAtTheLowerRightCornerWhilePlaying) {
    AppWindows& w = startWithStages({"SS1"});
    ralvio::MainWindow& f = *w.main;
    f.move(100, 50);
    f.setClientSize(836, 520);
    f.layOut();
    EXPECT_FALSE(w.logo->isVisible());  // not while the play button reads "&Play"
    // Set directly, so no video has to run. PlayState::Pause is the value for which the logo is
    // expected.
    state_.transport.playState = PlayState::Pause;
    f.layOut();
    EXPECT_TRUE(w.logo->isVisible());
    // The frame includes the title bar and borders, and its corner is in screen coordinates. The
    // sums below use left() + width() because QRect::right() lies one pixel short of that.
    const QRect frame = f.frameGeometry();
    EXPECT_EQ(w.logo->pos(),
              QPoint(frame.left() + frame.width() - 109 - 5, frame.top() + frame.height() - 57 - 5));
    EXPECT_EQ(w.logo->size(), QSize(109, 57));
    EXPECT_TRUE(w.logo->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.logo->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(w.logo->toolTip().contains("+46 31 555 01 00"));
}

// Triggers Help twice, before and after Read Me.txt is written. The list appears only the second
// time, but the item for a new description is switched off both times.
TEST_F(MainWindowTest, helpShowsReadMeInTheDescriptionListOrHidesIt) {
    AppWindows& w = startWithStages({"SS1"});
    ralvio::MainWindow& f = *w.main;
    const MainControls& u = f.controls();
    // An item without a command is disabled anyway, so unless this one is bound first, finding it
    // disabled after Help could prove nothing.
    program_->commandHost().bind(MenuItem::InsertNewDescription, {});
    action(f, "Help")->trigger();
    EXPECT_TRUE(u.descriptionList->isHidden());
    EXPECT_FALSE(action(f, "InsertNewDescription")->isEnabled());

    // The first Help switched the item off. It is switched on again so that the last check sees
    // the second Help do it.
    action(f, "InsertNewDescription")->setEnabled(true);
    // The final bytes are åäö in a single-byte encoding and not UTF-8, so the reader has to
    // convert them. The last line has no line end and must still count as the third item.
    writeEventFile("Read Me.txt", "Ralvio\r\nStart with a stage\nLast line \xe5\xe4\xf6");
    action(f, "Help")->trigger();
    ASSERT_FALSE(u.descriptionList->isHidden());
    // item() returns null beyond the end, so a wrong count has to stop the test before the texts
    // are read.
    ASSERT_EQ(u.descriptionList->count(), 3);
    EXPECT_EQ(u.descriptionList->item(0)->text(), "Ralvio");
    EXPECT_EQ(u.descriptionList->item(1)->text(), "Start with a stage");
    EXPECT_EQ(u.descriptionList->item(2)->text(), QString::fromUtf8("Last line åäö"));
    // The list reaches from its own top down to the bottom of the client area.
    EXPECT_EQ(u.descriptionList->height(), f.clientSize().height() - u.descriptionList->y());
    EXPECT_FALSE(action(f, "InsertNewDescription")->isEnabled());
}

// QDir() means the current folder, so the test relies on Help looking for Read Me.txt there. The
// item is bound first, as in the test above, so that it starts enabled and its staying so shows
// that Help went no further.
TEST_F(MainWindowTest, helpReportsAReadMeThatCannotBeRead) {
    AppWindows& w = startWithStages({"SS1"});
    ralvio::MainWindow& f = *w.main;
    // A folder of that name: there, but no file can be read from it (even as root).
    ASSERT_TRUE(QDir().mkdir("Read Me.txt"));
    program_->commandHost().bind(MenuItem::InsertNewDescription, {});
    // Has to stand ready before trigger(), which does not return until the modal box is answered.
    ModalAnswer answer(ModalAnswer::ok());
    action(f, "Help")->trigger();
    EXPECT_TRUE(answer.last().text.contains("Read Me.txt"));
    EXPECT_TRUE(f.controls().descriptionList->isHidden());
    // The command stopped at the error.
    EXPECT_TRUE(action(f, "InsertNewDescription")->isEnabled());
}

// The window keeps one dialog object for all picks, so whatever one pick sets is still there at
// the next. The test makes two picks in a row to show that the second starts afresh.
TEST_F(MainWindowTest, theOpenDialogPicksWithTheFilterFolderAndExtensionAsked) {
    AppWindows& w = startWithStages({"SS1"});
    const std::string folder = root().path() + "/videos";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    root().write("videos/SS9.mpg", "x");
    CommandHost& host = program_->commandHost();
    QFileDialog* dialog = w.main->controls().openDialog;

    ModalAnswer answer(ModalAnswer::input(QString::fromStdString(folder + "/SS9.mpg")));
    EXPECT_EQ(host.pickFile({folder, "Video (*.mpg *.avi)", "mpg"}), folder + "/SS9.mpg");
    ASSERT_EQ(answer.dialogs().size(), 1u);
    EXPECT_EQ(answer.dialogs()[0].kind, "file");
    // For a file dialog the recorded text is the folder it opened in.
    EXPECT_EQ(answer.dialogs()[0].text.toStdString(), folder);
    EXPECT_EQ(dialog->nameFilters(), QStringList{"Video (*.mpg *.avi)"});
    EXPECT_EQ(dialog->defaultSuffix(), "mpg");

    // The next pick without a filter lists every file again; cancelled, it picks nothing.
    ModalAnswer cancel(ModalAnswer::cancel());
    EXPECT_EQ(host.pickFile({folder, "", ""}), std::nullopt);
    EXPECT_EQ(dialog->nameFilters(), QStringList{"All files (*)"});
    // Had the second pick not reset it, the "mpg" of the first would still be set here.
    EXPECT_EQ(dialog->defaultSuffix(), "");
}

// The box is modal, so its answer is prepared before the item is triggered.
TEST_F(MainWindowTest, aboutNamesTheMaker) {
    AppWindows& w = startWithStages({"SS1"});
    ModalAnswer answer(ModalAnswer::ok());
    action(*w.main, "About")->trigger();
    EXPECT_TRUE(answer.last().text.contains("www.ralvio.example"));
}

}  // namespace
}  // namespace ralvio::test
