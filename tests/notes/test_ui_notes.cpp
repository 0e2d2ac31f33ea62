// The notes window and the notes' icons and menu item on the main window, on
// the whole program with a scripted note-call player. Clicks go through the
// window as a user's do.
#include <QFontInfo>
#include <QLabel>

#include "common/ErrorLog.h"
#include "common/TextLines.h"
#include "notes/NotesCommands.h"
#include "shell/ShellFixture.h"
#include "support/MouseClicks.h"
#include "support/NotesBuilders.h"
#include "support/ScriptedClipPlayer.h"
#include "support/StageFixture.h"
#include "widgets/Fonts.h"
#include "widgets/PictureControl.h"

namespace ralvio::test {
namespace {

// The constructor only writes files and settings; program_ does not exist until startNotes, and
// form, slot and notesLabel all go through it, so a test must call startNotes before using them.
// Whatever a test wants different at start, such as another stage or a deleted sound file, it
// changes before that call.
class NotesUi : public ShellTest {
protected:
    // The program goes before the note-call player it was given.
    ~NotesUi() override { program_.reset(); }

    // SS1 with race-mode notes and printed notes; SS2 with neither. A complete
    // sound library and AscToAns.txt.
    NotesUi() {
        writeEventFile("Stages.def", "4\r\n14\r\nRally\r\n\r\n" +
                                         stageBlock("SS1.MPG", "Forest", 0, "2000000000") +
                                         stageBlock("SS2.MPG", "Coast"));
        giveData("SS1.MPG");
        giveData("SS2.MPG");
        // The three notes are chosen against the library below, which has a sound for code 2
        // "left" only: "120" and "crest" stay without one and are what the missing-sounds report
        // must list.
        NotesFileBuilder{{.code = 2, .text = " left", .noteTrip = 300, .wrcCallTrip = 1520},
                         {.code = 430, .text = "120", .noteTrip = 320, .wrcCallTrip = 1520},
                         {.code = 2, .text = " crest", .noteTrip = 900, .wrcCallTrip = 1600}}
            .write(root().file("event/SS1.twn"));
        writeEventFile("SS1.pdf", "%PDF-1.4");
        // The path comes back ending in a separator, as the tests append file names to it
        // directly.
        library_ = writeSoundLibrary(root().file("sounds"),
                                     SoundDefinitionsBuilder().add(2, "left", "left.wav"), systemWords());
        ProfileFile::writeString(kRalvioIni, "Sound", "SoundLib", library_);
        writeProgramFile("AscToAns.txt", "");
        setIni("Common", "first_start", 0);
    }

    AppWindows& startNotes() {
        ProgramOptions options;
        options.player.audioOutput = "null";
        options.player.audioOutputFromEnvironment = false;
        options.noteCallPlayer = &clips_;
        ModalAnswer noDialog = ModalAnswer::none();
        program_ = std::make_unique<Program>(state_, QStringList{}, options);
        AppWindows& w = program_->windows();
        w.main->show();
        return w;
    }
    MainWindow& form() { return program_->mainWindow(); }
    const IconSlot& slot(Pictures::Icon icon) { return form().controls().icons[static_cast<int>(icon)]; }
    // Asks for the widget's own hidden state within its parent, so it also tells a hidden label
    // from a shown one while the whole window is closed; isVisible would be false for both.
    static bool shown(const QWidget* w) { return w->isVisibleTo(w->parentWidget()); }
    QLabel* notesLabel(const char* name) { return program_->windows().notes->findChild<QLabel*>(name); }

    // Belongs to this class and so is destroyed before the inherited program_, which was given its
    // address through the options; hence the reset in the destructor.
    ScriptedClipPlayer clips_;
    std::string library_;
};

TEST_F(NotesUi, theNotesWindowCarriesItsHiddenLabelsAndItsPlace) {
    AppWindows& w = startNotes();
    NotesWindow& notes = *w.notes;
    EXPECT_EQ(notes.windowTitle(), "Notes");
    EXPECT_FALSE(notes.isVisible());
    EXPECT_EQ(notes.pos(), QPoint(0, 573));
    EXPECT_EQ(notes.size(), QSize(836, 28));
    const std::pair<const char*, QString> hidden[] = {{"LblMode", "Running"},
                                                      {"LblSoundLib", QString::fromStdString(library_)},
                                                      {"LblNotesSoundsFile", "Ralvio.RND"},
                                                      {"LblSystemSoundsFile", "SNDSYS.RND"}};
    for (auto [name, caption] : hidden) {
        SCOPED_TRACE(name);
        ASSERT_NE(notesLabel(name), nullptr);
        EXPECT_EQ(notesLabel(name)->text(), caption);
        EXPECT_FALSE(shown(notesLabel(name)));
    }
    QLabel* ticker = notes.notesLine();
    EXPECT_EQ(ticker->objectName(), "LblNotes");
    EXPECT_TRUE(ticker->font().bold());
    EXPECT_EQ(ticker->font().family(), "Tahoma");
    // The font's family() only repeats the name asked for, while QFontInfo names the font really
    // matched, so this part runs only where the install reports success.
    if (Fonts::install()) {
        EXPECT_EQ(QFontInfo(ticker->font()).family(), "Tahoma");  // Wine's, not a stand-in
        EXPECT_TRUE(QFontInfo(ticker->font()).bold());
    }
    // Place and size all differ from the starting values 0, 573, 836 and 28, so the ini entries
    // read after close must come from this move and resize.
    notes.show();
    notes.move(12, 400);
    notes.resize(700, 40);
    notes.close();
    EXPECT_EQ(iniInt("FrmNotes", "Left"), 12);
    EXPECT_EQ(iniInt("FrmNotes", "Top"), 400);
    EXPECT_EQ(iniInt("FrmNotes", "Width"), 700);
    EXPECT_EQ(iniInt("FrmNotes", "Height"), 40);
}

// The text size is 80 % of the previous height and the top a tenth of it, rounded: going from 28
// to 50 gives 22 (22.4) and 3 (2.8), from 50 to 60 gives 40 and 5. Each row starts from the height
// the row before left, so the order of the rows matters.
TEST_F(NotesUi, theTickerFontFollowsTheHeightTheWindowHadBeforeEachResize) {
    NotesWindow& notes = *startNotes().notes;
    notes.show();
    // The window must be up before the first row, or its own first resize could count as one of
    // the steps.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&notes));
    EXPECT_EQ(notes.notesLine()->font().pixelSize(), 22);  // 80 % of the design height 28
    // A resize of the width alone goes by the height too.
    for (auto [width, height, size, top] :
         {std::tuple{836, 50, 22, 3}, {836, 60, 40, 5}, {836, 20, 48, 6}, {700, 20, 16, 2}}) {
        SCOPED_TRACE(height);
        notes.resize(width, height);
        QCoreApplication::processEvents();
        EXPECT_EQ(notes.notesLine()->font().pixelSize(), size);
        EXPECT_EQ(notes.notesLine()->y(), top);
    }
}

TEST_F(NotesUi, theNotesIconOpensAndClosesTheWindowAndSaysWhichItWillDo) {
    AppWindows& w = startNotes();
    // The same picture serves both states: the stage keeps its notes, so only the hint changes and
    // the pointer stays good for the second click.
    PictureControl* icon = slot(Pictures::Icon::ShowNotes).available;
    ASSERT_TRUE(shown(icon));
    EXPECT_EQ(icon->toolTip(), "View notes from Torva Inertia Based Notes System for stage");
    clickAt(icon);
    EXPECT_TRUE(w.notes->isVisible());
    EXPECT_TRUE(state_.shell.shown.notes);
    EXPECT_EQ(icon->toolTip(), "Hide notes for stage");
    // Before playback has started the line stays empty.
    EXPECT_EQ(w.notes->notesLine()->text(), "");
    clickAt(icon);
    EXPECT_FALSE(w.notes->isVisible());
    EXPECT_EQ(icon->toolTip(), "View notes from Torva Inertia Based Notes System for stage");
}

TEST_F(NotesUi, thePrintedNotesOpenWithTheDesktopsViewer) {
    startNotes();
    std::vector<std::string> opened;
    // Takes the place of the desktop's viewer, so no outside program starts and the path can be
    // read back.
    program_->notesCommands().setDocumentOpener([&](const std::string& path) {
        opened.push_back(path);
        return false;  // nothing associated: nothing is said
    });
    ModalAnswer noDialog = ModalAnswer::none();
    clickAt(slot(Pictures::Icon::PrintedNotes).available);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(QFileInfo(QString::fromStdString(opened[0])).absoluteFilePath().toStdString(),
              env_.eventFolder() + "/SS1.pdf");
}

TEST_F(NotesUi, aStageWithoutNotesSaysSoAtBothNotesIcons) {
    // Index 1 is the second stage in Stages.def, SS2, which has no notes files; it must be set
    // before the start loads a stage.
    setIni("Video", "ItemIndex", 1);
    startNotes();
    for (Pictures::Icon icon : {Pictures::Icon::ShowNotes, Pictures::Icon::PrintedNotes}) {
        PictureControl* no = slot(icon).unavailable;
        EXPECT_FALSE(shown(slot(icon).available));
        EXPECT_EQ(no->toolTip(), "No notes available for this stage");
        ModalAnswer answer(ModalAnswer::ok());
        clickAt(no);
        EXPECT_TRUE(answer.waitUntilDone());
        EXPECT_EQ(answer.last().text, "No notes from Torva Inertia Based Notes System available");
    }
    // Neither sound switch: "No notes sound present" is what is seen.
    EXPECT_FALSE(shown(slot(Pictures::Icon::NotesSound).available));
    EXPECT_FALSE(shown(slot(Pictures::Icon::NotesSound).unavailable));
    EXPECT_TRUE(shown(form().controls().notesSoundNotPresent));
}

TEST_F(NotesUi, switchingTheSoundOnTheFirstTimePlaysAboutToItsEndFirst) {
    startNotes();
    const MainControls& u = form().controls();
    PictureControl* on = slot(Pictures::Icon::NotesSound).available;
    PictureControl* off = slot(Pictures::Icon::NotesSound).unavailable;
    ASSERT_TRUE(shown(on));
    EXPECT_EQ(on->toolTip(), "Toggle sound for notes ON");
    // What the switch showed when "About" sounded.
    std::vector<std::string> log;
    clips_.log = &log;
    clickAt(on);
    ASSERT_EQ(clips_.plays.size(), 1u);
    EXPECT_EQ(clips_.plays[0].path, library_ + "About.wav");
    EXPECT_TRUE(clips_.plays[0].wait);
    // This entry is what keeps the clip from sounding again: the second switch-on below finds it
    // at 1 and adds no play.
    EXPECT_EQ(iniInt("Sound", "IntroOrvar"), 1);
    EXPECT_TRUE(state_.available.noteSoundOn());
    EXPECT_FALSE(shown(on));
    EXPECT_TRUE(shown(off));
    EXPECT_EQ(off->toolTip(), "Toggle sound for notes OFF");
    EXPECT_TRUE(shown(u.advanceCallCaption));
    EXPECT_TRUE(shown(u.advanceBar));
    EXPECT_EQ(u.advanceBar->width(), 0);

    clickAt(off);
    EXPECT_FALSE(state_.available.noteSoundOn());
    EXPECT_TRUE(shown(on));
    EXPECT_FALSE(shown(u.advanceCallCaption));
    EXPECT_FALSE(shown(u.advanceBar));
    // Heard once per installation.
    clickAt(on);
    EXPECT_EQ(clips_.plays.size(), 1u);
    // One entry for the whole test, so neither switching off nor the second switch-on asked the
    // player for another clip.
    EXPECT_EQ(log, std::vector<std::string>{"play About.wav wait"});
}

TEST_F(NotesUi, everyNotesIconAndTheMissingSoundsItemAreOfferedWithTheirHints) {
    startNotes();
    const MainControls& u = form().controls();
    // Hints are checked on pictures that are hidden at the moment too, since SS1 has its notes.
    // The double space in the second one is part of the expected text.
    const std::pair<PictureControl*, const char*> icons[] = {
        {slot(Pictures::Icon::ShowNotes).unavailable, "No notes available for this stage"},
        {slot(Pictures::Icon::PrintedNotes).available, "View notes  from Torva Inertia Based Notes System"},
        {slot(Pictures::Icon::PrintedNotes).unavailable, "No notes available for this stage"},
        {slot(Pictures::Icon::NotesSound).unavailable, "Toggle sound for notes OFF"},
        {u.notesSoundNotPresent, "No notes sound present"},
    };
    for (auto [icon, hint] : icons) {
        SCOPED_TRACE(icon->objectName().toStdString());
        EXPECT_TRUE(icon->isEnabled());
        EXPECT_EQ(icon->toolTip(), hint);
    }
    EXPECT_TRUE(action(form(), "CheckForMissingSounds")->isEnabled());
}

TEST_F(NotesUi, checkForMissingSoundsWritesTheReportAndSaysSo) {
    startNotes();
    ModalAnswer answer(ModalAnswer::ok());
    action(form(), "CheckForMissingSounds")->trigger();
    EXPECT_EQ(answer.last().text, "Check file \"MissingSounds.txt\" for missing items");
    // Each line is the note's call trip, its code and its text without the leading space: the
    // third note gives 1600, 2 and crest. "left" has a sound and does not appear.
    EXPECT_EQ(readEventFile("MissingSounds.txt"), "1520 430 <120>\r\n1600 2 <crest>\r\n");
}

TEST_F(NotesUi, aMissingOrv6IsLoggedOnceAtEachStageLoadAndLeavesNoSoundSwitch) {
    // Removed before the start, because the library is checked while the first stage loads.
    QFile::remove(QString::fromStdString(library_ + "Orv6.wav"));
    startNotes();
    auto logged = [] {
        std::vector<std::string> lines;
        TextLines::readFile(errorLogPath(), lines);
        // Skips the log's first two lines, which are no entries of this test; the log must hold at
        // least those two, or the range would begin past its end.
        return std::vector<std::string>(lines.begin() + 2, lines.end());
    };
    const std::string line = library_ + "Orv6.WAV missing";
    EXPECT_EQ(logged(), std::vector<std::string>{line});
    EXPECT_FALSE(shown(slot(Pictures::Icon::NotesSound).available));
    EXPECT_FALSE(shown(slot(Pictures::Icon::NotesSound).unavailable));
    EXPECT_TRUE(shown(form().controls().notesSoundNotPresent));
    ModalAnswer noVideo(ModalAnswer::ok());  // the stage's video is not there
    // Loading the same stage a second time must add the same line again, so two copies are
    // expected below.
    program_->loader().stagePicked();
    EXPECT_EQ(noVideo.last().text, "No video recording present");
    EXPECT_EQ(logged(), std::vector<std::string>(2, line));
}

}  // namespace
}  // namespace ralvio::test
