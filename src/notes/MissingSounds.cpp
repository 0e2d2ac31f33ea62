/*
 * Compares the stage's notes with the notes definitions and writes the notes that have none to a
 * report. Every way out of check shows one message: no notes, a file that fails to open or to be
 * written, or the outcome. The words come from the same SoundLibrary that the note calls use, so
 * the report looks for what would be spoken.
 */
#include "notes/MissingSounds.h"

#include <vector>

#include "commands/IconBar.h"
#include "common/CompanionFiles.h"
#include "common/EventFiles.h"
#include "common/TextLines.h"
#include "data/NotesFile.h"
#include "notes/SoundLibrary.h"
#include "platform/UserDialogs.h"
#include "session/AppState.h"

namespace ralvio::MissingSounds {

void check(const AppState& state, SoundLibrary& library, UserDialogs& dialogs) {
    const StageSession& stage = state.stage;
    const std::string notesPath = Companion::locate(
        Companion::companionFile(stage.record.videoFile, Companion::kNotes), stage.eventFolder);
    // Race notes are marked by a '2' as the first stage flag, the same test as in
    // NoteCalls::callsWanted.
    const bool raceNotes = !stage.record.stageFlags.empty() && stage.record.stageFlags[0] == '2';
    NotesFile notes;
    std::string error;
    if (!raceNotes || notesPath.empty()) {
        dialogs.showMessage(kNoNotesText);
        return;
    }
    if (!notes.open(notesPath, &error)) {
        dialogs.showMessage(error);
        return;
    }

    // Only the notes definitions, never the system words.
    const std::string definitions = library.libraryFile(SoundLibrary::kNotesDefinitions);
    std::vector<std::string> lines;
    NoteRecord note;
    // The loop ends at the first index that read refuses.
    for (int32_t i = 0; notes.read(i, note); ++i) {
        const std::string word = library.soundWordOf(note.noteText());
        // With no definitions path, every note is listed.
        if (!definitions.empty() && SoundLibrary::findDefinition(definitions, note.noteCode, word)) continue;
        lines.push_back(std::to_string(note.wrcCallTrip) + " " + std::to_string(note.noteCode) + " <" + word +
                        ">");
    }

    // An existing report is written under its own name.
    const std::string report = EventFiles::path(stage.eventFolder, EventFiles::kMissingSounds);
    if (const IoResult written = TextLines::writeFile(report, lines); !written) {
        dialogs.showMessage(written.message);
        return;
    }
    dialogs.showMessage(lines.empty() ? kNoneMissingMessage : kSomeMissingMessage);
}

}  // namespace ralvio::MissingSounds
