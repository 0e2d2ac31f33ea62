/*
 * Finds a word's clip in the sound library and hands it to the player, and decides at stage load
 * whether note sound is available. A note's text is converted and trimmed, matched with its code
 * against a definition file, and the record found names the wav file and the part to play. A word
 * that cannot be resolved leads to one attempt at the system word "error". Paths are built from
 * the folder in AppState, so that must be set before any lookup.
 */
#include "notes/SoundLibrary.h"

#include <algorithm>
#include <fstream>

#include "common/CompanionFiles.h"
#include "common/ErrorLog.h"
#include "common/EventFiles.h"
#include "common/TextLines.h"
#include "notes/NoteText.h"
#include "platform/Folders.h"
#include "platform/SoundClipPlayer.h"
#include "platform/UserDialogs.h"
#include "session/AppState.h"

namespace ralvio {

namespace {

// The files a complete library holds, as the check looks for them and as the
// error log names them.
struct LibraryFile {
    // Passed to libraryFile; the other spelling appears only in the log line.
    const char* lookedFor;
    const char* logged;
};
constexpr LibraryFile kLibraryFiles[] = {
    {"ERROR.WAV", "ERROR.WAV"},
    {SoundLibrary::kNotesDefinitions, SoundLibrary::kNotesDefinitions},
    {"Orv6.wav", "Orv6.WAV"},
    {"SndSys.rnd", "SndSys.RND"},
};

std::string withSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

}  // namespace

SoundLibrary::SoundLibrary(AppState& state, SoundClipPlayer& player, UserDialogs& dialogs)
    : state_(state), player_(player), dialogs_(dialogs) {}

std::string SoundLibrary::libraryFile(const std::string& name) const {
    // Without this an empty name would look up the bare folder. A definition with no wav name
    // therefore counts as having no file, and callWord falls back. The folder and name are joined
    // as they are, so the folder must end with its separator.
    if (name.empty()) return {};
    // The folder is the settings' text; names from the definition files are Windows-1252.
    return Companion::findExisting(withSlashes(folder()) + Companion::localPath(name));
}

std::string SoundLibrary::definitionsName(Definitions which) const {
    return which == Definitions::Notes ? kNotesDefinitions : kSystemDefinitions;
}

std::string SoundLibrary::convertNoteText(const std::string& text) {
    // The table is located and read again at each call, so nothing is cached between words.
    const std::string path = EventFiles::existing(Folders::programFolder(), EventFiles::kAscToAns);
    std::vector<std::string> lines;
    if (path.empty() || !TextLines::readFile(path, lines)) {
        dialogs_.showMessage(kAscToAnsMissing);
        return text;
    }
    return NoteText::convert(text, lines);
}

std::string SoundLibrary::soundWordOf(const std::string& noteText) {
    // Trimming comes after conversion, so blanks that the conversion leaves at the ends go too.
    return NoteText::trimWord(convertNoteText(noteText));
}

std::optional<SoundDefinitionRecord> SoundLibrary::findDefinition(const std::string& path, int32_t code,
                                                                  const std::string& word) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(SoundDefinitionRecord::kSize, '\0');
    // A read that comes up short ends the loop: a file of 1100 bytes yields two records of 524,
    // and the last 52 bytes are not examined.
    while (in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        // The buffer is exactly kSize long, and decode gives nullopt only for fewer bytes, so the
        // dereference holds.
        const SoundDefinitionRecord d = *SoundDefinitionRecord::decode(bytes);
        if (d.soundCode == code && d.soundWord() == word) return d;
    }
    return std::nullopt;
}

void SoundLibrary::callNoteWord(int32_t code, const std::string& text, Definitions which, bool wait) {
    callWord(code, soundWordOf(text), which, wait, false);
}

// A missing definition file ends the call with a message and no fallback. A missing definition or
// wav file instead calls this again with code 0 and "error" from the system file; isFallback is
// then true, which stops the recursion after that one extra call.
void SoundLibrary::callWord(int32_t code, const std::string& word, Definitions which, bool wait,
                            bool isFallback) {
    const std::string name = definitionsName(which);
    const std::string definitions = libraryFile(name);
    if (definitions.empty()) {
        dialogs_.showMessage("File " + folder() + name + " is missing");
        return;
    }
    if (const std::optional<SoundDefinitionRecord> d = findDefinition(definitions, code, word)) {
        const std::string wav = libraryFile(d->wavFile());
        if (!wav.empty()) {
            playSoundClip(wav, d->clipStartMs, d->clipEndMs, wait);
            return;
        }
    }
    // "error" itself not playable: nothing is played.
    if (!isFallback) callWord(0, soundWordOf(kError), Definitions::System, false, true);
}

void SoundLibrary::playSoundClip(const std::string& path, int32_t startMs, int32_t endMs, bool wait) {
    // Tries the given path, then the fallback wav looked up with the event folder. If both fail,
    // the last step passes on a constructed path without checking that it exists.
    std::string file = Companion::findExisting(path);
    if (file.empty()) file = Companion::locate(kPlayerFallback, state_.stage.eventFolder);
    if (file.empty()) file = Companion::localPath(kPlayerFallback, state_.stage.eventFolder);
    player_.play(file, startMs, endMs, wait);
}

bool SoundLibrary::stageHasRaceNotes() const {
    const std::string& flags = state_.stage.record.stageFlags;
    // Only the first character counts: "20" passes, "02" does not. The empty test must come first.
    return !flags.empty() && flags[0] == '2';
}

void SoundLibrary::checkSoundLibrary() {
    bool complete = true;
    // Once one file is missing, && skips the remaining lookups, so the loop that writes the log
    // has to check each file again.
    for (const LibraryFile& f : kLibraryFiles) complete = complete && !libraryFile(f.lookedFor).empty();
    // Sound is offered only for a stage that has notes to call.
    const bool hasNotes =
        !Companion::locate(Companion::companionFile(state_.stage.record.videoFile, Companion::kNotes),
                           state_.stage.eventFolder)
             .empty();
    if (complete && stageHasRaceNotes() && hasNotes) {
        state_.available.noteSound = NoteSound::Off;
        return;
    }
    // Logs nothing when the library is complete and only the stage's flag or notes file ruled the
    // sound out.
    for (const LibraryFile& f : kLibraryFiles)
        if (libraryFile(f.lookedFor).empty()) AppendErrorLog(folder() + f.logged + " missing");
    state_.available.noteSound = NoteSound::NotPresent;
}

}  // namespace ralvio
