#pragma once
// Real spoken words for tests of the note-call player: espeak-ng says each
// word, and several words go into one wav file with silence between them.
#include <string>
#include <vector>

namespace ralvio::test {

struct SpokenClip {
    std::string word;
    int startMs, endMs;  // the word's range in its file
};

// Writes `path` (a 16-bit mono wav) with the words in order, `gapMs` of silence
// before each; returns each word's range. Throws when espeak-ng fails.
std::vector<SpokenClip> writeSpokenWords(const std::string& path, const std::vector<std::string>& words,
                                         int gapMs = 250);

// Length in milliseconds of a 16-bit PCM wav file's data; -1 when it is not one.
int wavLengthMs(const std::string& path);

}  // namespace ralvio::test
