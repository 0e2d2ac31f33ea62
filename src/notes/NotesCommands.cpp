/*
 * Connects the notes icons and the menu item to their commands and carries these out. The commands
 * act on shared state: the sound switches set state_.available.noteSound, which the note calls
 * test, and then have the window show it. The notes window's open state is only read here.
 */
#include "notes/NotesCommands.h"

#include <QAction>

#include "common/CompanionFiles.h"
#include "common/SettingsKeys.h"
#include "notes/MissingSounds.h"
#include "notes/NoteCalls.h"
#include "notes/NotesWindow.h"
#include "platform/Shell.h"
#include "platform/UserDialogs.h"
#include "session/AppState.h"
#include "shell/MainWindow.h"
#include "widgets/PictureControl.h"

namespace ralvio {

// The main window is the QObject parent and deletes this object with itself; the other references
// must stay valid as long as commands can arrive.
NotesCommands::NotesCommands(AppState& state, MainWindow& window, NotesWindow& notes, NoteCalls& calls,
                             UserDialogs& dialogs)
    : QObject(&window),
      state_(state),
      window_(window),
      notes_(notes),
      calls_(calls),
      dialogs_(dialogs),
      openDocument_(&Shell::open) {
    const MainControls& u = window.controls();
    const IconSlot& show = u.icons[static_cast<int>(Pictures::Icon::ShowNotes)];
    const IconSlot& printed = u.icons[static_cast<int>(Pictures::Icon::PrintedNotes)];
    const IconSlot& sound = u.icons[static_cast<int>(Pictures::Icon::NotesSound)];
    // Both unavailable notes icons only give the message, but the sound pair is a switch: its
    // available icon turns the sound on, its unavailable icon turns it off.
    const std::pair<PictureControl*, void (NotesCommands::*)()> icons[] = {
        {show.available, &NotesCommands::showNotes},
        {show.unavailable, &NotesCommands::noNotes},
        {printed.available, &NotesCommands::showPrintedNotes},
        {printed.unavailable, &NotesCommands::noNotes},
        {sound.available, &NotesCommands::switchSoundOn},
        {sound.unavailable, &NotesCommands::switchSoundOff},
    };
    for (auto [icon, command] : icons) {
        // Connecting by member pointer works without the Q_OBJECT macro, which this class does not
        // have.
        connect(icon, &PictureControl::clicked, this, command);
        window.offerIcon(icon);
    }
    // Shown when neither switch is; it only tells.
    window.offerIcon(u.imgNotesSoundNotPresent);

    QAction* check = window.menu().checkForMissingSounds;
    connect(check, &QAction::triggered, this, &NotesCommands::checkForMissingSounds);
    window.offerCommand(check);
}

void NotesCommands::showNotes() {
    PictureControl* icon = window_.controls().icons[static_cast<int>(Pictures::Icon::ShowNotes)].available;
    if (state_.shell.shown.notes) {
        notes_.hide();
        icon->setToolTip(kShowNotesHint);
    } else {
        icon->setToolTip(kHideNotesHint);
        notes_.show();
        // Comes after show, because the follower adds no notes until state_.ready.notes is set.
        notes_.follower().openTicker();
    }
    window_.takeFocus();
}

void NotesCommands::noNotes() {
    dialogs_.showMessage(kNoNotesMessage);
}

void NotesCommands::showPrintedNotes() {
    const std::string path =
        Companion::locate(Companion::companionFile(state_.stage.record.videoFile, Companion::kPrintedNotes),
                          state_.stage.eventFolder);
    // Nothing is reported when the desktop cannot open it.
    if (!path.empty() && openDocument_) openDocument_(path);
}

void NotesCommands::switchSoundOn() {
    // The introduction is heard once per installation, to its end.
    if (Settings::read(Settings::kIntroOrvar) == 0) {
        // The last argument makes the call wait, so the setting is written only after the call
        // returns.
        calls_.soundLibrary().callNoteWord(0, SoundLibrary::kAbout, Definitions::System, true);
        Settings::write(Settings::kIntroOrvar, 1);
    }
    state_.available.noteSound = NoteSound::On;
    window_.showAvailability(state_.available);
    // Ticks call nothing while the sound is off, so the call cursor may lie far behind; without
    // this, the missed notes would be called one after another. It also empties the ticker line.
    notes_.follower().restartCursors();
    window_.showAdvanceBar(0);
}

void NotesCommands::switchSoundOff() {
    // A word that is sounding plays on.
    state_.available.noteSound = NoteSound::Off;
    window_.showAvailability(state_.available);
    window_.showAdvanceBar(std::nullopt);
}

void NotesCommands::checkForMissingSounds() {
    MissingSounds::check(state_, calls_.soundLibrary(), dialogs_);
}

}  // namespace ralvio
