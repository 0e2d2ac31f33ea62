#pragma once
// The words of the demo's pace notes and system sounds: the note code each
// carries, the word as the sound definitions name it, what espeak-ng says for
// it and which wav file of the sound library holds it.
#include <string>
#include <vector>

namespace demo {

// Note codes the demo uses. The notes window and the calls tell them apart:
// 126 hidden, 451 shown but silent, 426..450 numbers, 251 a joining word.
inline constexpr int kCodeCorner = 1;
inline constexpr int kCodeWord = 2;
inline constexpr int kCodeDistance = 430;
inline constexpr int kCodeJoin = 251;
inline constexpr int kCodeHidden = 126;
inline constexpr int kCodeSilent = 451;

struct VocabularyWord {
    int code;
    std::string word;    // the definition's word: the note text converted and trimmed
    std::string spoken;  // what the voice says
    std::string wavFile;
};

const std::vector<VocabularyWord>& notesVocabulary();
const std::vector<VocabularyWord>& systemVocabulary();  // code 0: "About", "Complete", "error"

// How the notes file writes a word: blanks where the notes window needs them,
// and the co-driver program's acute accent for an apostrophe (AscToAns.txt turns it back).
std::string noteTextFor(int code, const std::string& word);

// AscToAns.txt: pairs of lines, the replacement and then the character it replaces.
std::vector<std::string> ascToAnsLines();

bool isCalled(int noteCode);

}  // namespace demo
