// The notes' icons and menu item, bound through a recording host: each runs
// its own command, with its own hints and messages.
#include <gtest/gtest.h>

#include "common/SettingsKeys.h"
#include "notes/NoteCalls.h"
#include "notes/NotesCommands.h"
#include "notes/NotesWindow.h"
#include "session/AppState.h"
#include "support/RecordingHost.h"
#include "support/ScriptedClipPlayer.h"
#include "support/StageFixture.h"
#include "support/TestSupport.h"
#include "support/UiApplication.h"

namespace ralvio::test {
namespace {

// Slot and picture together name one icon, so the three pictures of the sound slot are clicked and
// checked separately.
constexpr BarIcon kShowNotes{Pictures::Icon::ShowNotes, IconPicture::Available};
constexpr BarIcon kNoNotes{Pictures::Icon::ShowNotes, IconPicture::NotAvailable};
constexpr BarIcon kPrintedNotes{Pictures::Icon::PrintedNotes, IconPicture::Available};
constexpr BarIcon kNoPrintedNotes{Pictures::Icon::PrintedNotes, IconPicture::NotAvailable};
constexpr BarIcon kSoundOn{Pictures::Icon::NotesSound, IconPicture::Available};
constexpr BarIcon kSoundOff{Pictures::Icon::NotesSound, IconPicture::NotAvailable};
constexpr BarIcon kSoundNotPresent{Pictures::Icon::NotesSound, IconPicture::NotPresent};

// Wires the commands to a recording host, so a test clicks an icon and then reads the hints,
// messages and view state left behind. Members are built in the order declared: host needs state,
// calls needs clips and parts of the host, and commands needs host, window and calls. Moving one
// above what it uses would pass on an object not yet built.
class NotesCommandsTest : public ::testing::Test {
protected:
    NotesCommandsTest() {
        // Keeps the path for the test instead of opening a document. This body runs after all
        // members are built, so opened exists although it is declared last.
        commands.setDocumentOpener([this](const std::string& path) {
            opened.push_back(path);
            return true;
        });
    }

    QApplication& application = uiApplication();  // before any widget
    IsolatedEnvironment env;
    AppState state;
    RecordingHost host{state};
    ScriptedClipPlayer clips;
    NotesWindow window{state};
    NoteCalls calls{state, clips, host.recordedView, host.recordedDialogs};
    NotesCommands commands{host, window, calls};
    std::vector<std::string> opened;
};

TEST_F(NotesCommandsTest, offersItsSixIconsTheNotPresentOneAndItsMenuItem) {
    for (BarIcon icon : {kShowNotes, kNoNotes, kPrintedNotes, kNoPrintedNotes, kSoundOn, kSoundOff})
        EXPECT_TRUE(host.runs(icon)) << static_cast<int>(icon.slot);
    // It only tells; a click does nothing.
    EXPECT_TRUE(host.offered(kSoundNotPresent));
    EXPECT_FALSE(host.runs(kSoundNotPresent));
    EXPECT_TRUE(host.runs(MenuItem::CheckForMissingSounds));
    // The totals catch an extra binding that the checks by name would pass over: six icons with a
    // command and one without make seven.
    EXPECT_EQ(host.offeredIcons(), 7u);
    EXPECT_EQ(host.offeredItems(), 1u);
}

TEST_F(NotesCommandsTest, theNotesIconOpensAndClosesTheWindowAndSaysWhatTheNextClickDoes) {
    host.click(kShowNotes);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(host.hint(kShowNotes), NotesCommands::kHideNotesHint);
    host.click(kShowNotes);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(host.hint(kShowNotes), "View notes from Torva Inertia Based Notes System for stage");
    // Two clicks, two calls: closing the window takes the focus just as opening it does.
    EXPECT_EQ(host.recordedView.eventCount("takeFocus"), 2);
    EXPECT_TRUE(host.recordedDialogs.messages.empty());
}

TEST_F(NotesCommandsTest, bothNotAvailableIconsSayThereAreNoNotes) {
    for (BarIcon icon : {kNoNotes, kNoPrintedNotes}) {
        // Cleared for each icon, so the comparison sees the message of this click alone.
        host.recordedDialogs.messages.clear();
        host.click(icon);
        EXPECT_EQ(host.recordedDialogs.messages, std::vector<std::string>{NotesCommands::kNoNotesMessage});
        EXPECT_FALSE(window.isVisible());
        EXPECT_TRUE(opened.empty());
    }
}

TEST_F(NotesCommandsTest, thePrintedNotesIconOpensTheStagesPdfUnderItsOwnName) {
    state.stage.record = simpleStage("SS1.avi");
    // The expected name keeps the stem of SS1.avi and changes only the extension.
    touch("SS1.pdf");
    host.click(kPrintedNotes);
    EXPECT_EQ(opened, std::vector<std::string>{"SS1.pdf"});
    EXPECT_FALSE(window.isVisible());
}

TEST_F(NotesCommandsTest, theSoundSwitchesTurnTheNoteSoundOnAndOff) {
    Settings::write(Settings::kIntroOrvar, 1);  // the introduction was heard
    host.click(kSoundOn);
    EXPECT_EQ(state.available.noteSound, NoteSound::On);
    EXPECT_EQ(host.recordedView.available.noteSound, NoteSound::On);
    // Zero is a value here, not the lack of one: an empty optional would fail this check, and
    // empty is what switching off must leave.
    EXPECT_EQ(host.recordedView.advanceBar, 0);
    host.click(kSoundOff);
    EXPECT_EQ(state.available.noteSound, NoteSound::Off);
    EXPECT_EQ(host.recordedView.available.noteSound, NoteSound::Off);
    EXPECT_EQ(host.recordedView.advanceBar, std::nullopt);
    EXPECT_TRUE(clips.plays.empty());
}

}  // namespace
}  // namespace ralvio::test
