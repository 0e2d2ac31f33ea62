#pragma once
// Notes files and sound libraries for tests, written by hand: a notes file from
// a list of notes, definition files from a list of words, and a sound library
// folder holding them with the fixed files a complete library has.
#include <cstdint>
#include <string>
#include <vector>

#include "data/NoteRecord.h"
#include "notes/SoundDefinitionRecord.h"

namespace ralvio::test {

struct Note {
    int32_t code = 2;
    std::string text;
    int32_t noteTrip = 0;
    int32_t wrcCallTrip = 0;
    int32_t callGroup = 0;
    int32_t advanceTimeMs = 0;
};

class NotesFileBuilder {
public:
    NotesFileBuilder() = default;
    NotesFileBuilder(std::initializer_list<Note> notes);
    NotesFileBuilder& add(const Note& note);
    std::vector<NoteRecord> records() const { return records_; }
    std::string bytes() const;
    void write(const std::string& path) const;

private:
    std::vector<NoteRecord> records_;
};

class SoundDefinitionsBuilder {
public:
    SoundDefinitionsBuilder& add(int32_t code, const std::string& word, const std::string& wavFile,
                                 int32_t startMs = 0, int32_t endMs = 300);
    std::vector<SoundDefinitionRecord> records() const { return records_; }
    void write(const std::string& path) const;

private:
    std::vector<SoundDefinitionRecord> records_;
};

// A sound library in `folder` (created): "Ralvio.RND" and "SNDSYS.RND" from the
// builders, the fixed "ERROR.WAV" and "Orv6.wav", and a stand-in file for each
// wav file a definition names (unless it exists). Returns the folder with its '/'.
std::string writeSoundLibrary(const std::string& folder, const SoundDefinitionsBuilder& notes,
                              const SoundDefinitionsBuilder& system);

// System words with the file "<word>.wav" each: "About", "Complete" and "error".
SoundDefinitionsBuilder systemWords();

}  // namespace ralvio::test
