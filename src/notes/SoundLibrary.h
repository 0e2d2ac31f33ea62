#pragma once
// The sound library: the folder of recorded words (setting Sound/SoundLib),
// its two definition files and its wav files, all found whatever their letter
// case. It speaks one word at a time through the note-call player and checks
// at stage load whether the library is complete.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "notes/SoundDefinitionRecord.h"
#include "session/AppState.h"

namespace ralvio {

struct AppState;

class SoundClipPlayer;
class UserDialogs;

// Which definition file a word is looked up in.
enum class Definitions { Notes, System };

class SoundLibrary {
public:
    // Names as the notes window's hidden labels hold them.
    static constexpr const char* kNotesDefinitions = "Ralvio.RND";
    static constexpr const char* kSystemDefinitions = "SNDSYS.RND";
    // The system words.
    static constexpr const char* kAbout = "About";
    static constexpr const char* kComplete = "Complete";
    static constexpr const char* kError = "error";
    // What the player plays, from the working folder, when a clip's file is gone.
    static constexpr const char* kPlayerFallback = "Error.wav";
    static constexpr const char* kAscToAnsMissing = "File AscToAns.txt missing";

    SoundLibrary(AppState& state, SoundClipPlayer& player, UserDialogs& dialogs);

    // The folder as set, always ending with a separator when set.
    const std::string& folder() const { return state_.notes.soundLibrary; }
    // Folder + name as a path to open here ("" when no such file, whatever the case).
    std::string libraryFile(const std::string& name) const;
    std::string definitionsName(Definitions which) const;

    // The note text through AscToAns.txt of the program folder. While that file
    // is missing every call warns and the text stays as it is.
    std::string convertNoteText(const std::string& text);
    // Converted and trimmed: the word a definition must name.
    std::string soundWordOf(const std::string& noteText);

    // Plays the first definition of this code and word; a word without a
    // definition or wav file plays the system word "error" instead, without wait.
    void callNoteWord(int32_t code, const std::string& text, Definitions which, bool wait);
    void playSoundClip(const std::string& path, int32_t startMs, int32_t endMs, bool wait);

    // At stage load: whether the note sound can be switched on (it is then Off),
    // or not (NotPresent, each missing library file written to the error log).
    void checkSoundLibrary();

    // The first definition in the file with this code and word, read record by
    // record; nullopt when none or the file cannot be read.
    static std::optional<SoundDefinitionRecord> findDefinition(const std::string& path, int32_t code,
                                                               const std::string& word);

private:
    // callNoteWord after conversion and trimming; the fallback calls it once more.
    void callWord(int32_t code, const std::string& word, Definitions which, bool wait, bool isFallback);
    bool stageHasRaceNotes() const;

    AppState& state_;
    SoundClipPlayer& player_;
    UserDialogs& dialogs_;
};

}  // namespace ralvio
