/*
 * Connects the notes' icons and menu item to the notes window, the note calls and the desktop. The
 * constructor binds a handler to each icon state, and from then on the host drives everything
 * through those handlers. The sound switches work through the shared AppState: they change
 * available.noteSound, which NoteCalls reads before it calls a note, and then have the view show
 * the new state.
 */
#include "notes/NotesCommands.h"

#include "commands/IconBar.h"
#include "common/CompanionFiles.h"
#include "common/SettingsKeys.h"
#include "notes/MissingSounds.h"
#include "notes/NoteCalls.h"
#include "notes/NotesWindow.h"
#include "platform/Shell.h"
#include "platform/UserDialogs.h"
#include "playback/MainWindowView.h"
#include "playback/StageOpening.h"
#include "session/AppState.h"

namespace ralvio {

namespace {

// Variants of one icon share its slot and differ in the picture, so each state can have its own
// handler.
constexpr BarIcon kShowNotes{Pictures::Icon::ShowNotes};
constexpr BarIcon kNoNotes{Pictures::Icon::ShowNotes, IconPicture::NotAvailable};
constexpr BarIcon kPrintedNotes{Pictures::Icon::PrintedNotes};
constexpr BarIcon kNoPrintedNotes{Pictures::Icon::PrintedNotes, IconPicture::NotAvailable};
constexpr BarIcon kSoundOn{Pictures::Icon::NotesSound};
constexpr BarIcon kSoundOff{Pictures::Icon::NotesSound, IconPicture::NotAvailable};
constexpr BarIcon kSoundNotPresent{Pictures::Icon::NotesSound, IconPicture::NotPresent};

}  // namespace

NotesCommands::NotesCommands(CommandHost& host, NotesWindow& notes, NoteCalls& calls)
    : host_(host), state_(host.state()), notes_(notes), calls_(calls), openDocument_(&Shell::open) {
    // The handlers capture this, so the object must live as long as the host may call them.
    host.bind(kShowNotes, [this] { showNotes(); });
    host.bind(kNoNotes, [this] { noNotes(); });
    host.bind(kPrintedNotes, [this] { showPrintedNotes(); });
    host.bind(kNoPrintedNotes, [this] { noNotes(); });
    host.bind(kSoundOn, [this] { switchSoundOn(); });
    host.bind(kSoundOff, [this] { switchSoundOff(); });
    // Shown when neither switch is; it only tells.
    host.bind(kSoundNotPresent, {});
    host.bind(MenuItem::CheckForMissingSounds, [this] { checkForMissingSounds(); });
}

void NotesCommands::showNotes() {
    if (state_.shell.shown.notes) {
        notes_.hide();
        // Puts back the slot's standard hint, which opening the window had replaced.
        host_.setHint(kShowNotes, iconSlot(Pictures::Icon::ShowNotes).hint);
    } else {
        host_.setHint(kShowNotes, kHideNotesHint);
        notes_.show();
        notes_.follower().openTicker();
    }
    host_.view().takeFocus();
}

void NotesCommands::noNotes() {
    host_.dialogs().showMessage(kNoNotesMessage);
}

void NotesCommands::showPrintedNotes() {
    const std::string path = locateStageFile(
        state_.stage, Companion::companionFile(state_.stage.record.videoFile, Companion::kPrintedNotes));
    // Nothing is reported when the desktop cannot open it.
    if (!path.empty() && openDocument_) openDocument_(path);
}

void NotesCommands::switchSoundOn() {
    // The introduction is heard once per installation, to its end.
    if (Settings::read(Settings::kIntroOrvar) == 0) {
        // Waits for the end of the word, and the setting is written only after that.
        calls_.soundLibrary().callNoteWord(0, SoundLibrary::kAbout, Definitions::System, true);
        Settings::write(Settings::kIntroOrvar, 1);
    }
    // Must be set before the cursors restart, because NoteCalls::callsWanted answers false while
    // the sound is off.
    state_.available.noteSound = NoteSound::On;
    host_.view().showAvailability(state_.available);
    notes_.follower().restartCursors();
    host_.view().showAdvanceBar(0);
}

// Once the state is Off, callsWanted is false and ticks start no further calls.
void NotesCommands::switchSoundOff() {
    // A word that is sounding plays on.
    state_.available.noteSound = NoteSound::Off;
    host_.view().showAvailability(state_.available);
    // No width at all, unlike the 0 given when the sound is switched on.
    host_.view().showAdvanceBar(std::nullopt);
}

void NotesCommands::checkForMissingSounds() {
    // Borrows the library that NoteCalls owns.
    MissingSounds::check(state_, calls_.soundLibrary(), host_.dialogs());
}

}  // namespace ralvio
