/*
 * Holds the words the demo can speak, each with a code, its text, the spoken phrase and the
 * definition file's clip name or sound file, and the text rules that go with them. The note words
 * are built by a loop over sides and numbers plus fixed entries, the system words are a plain
 * list. Both lists are made on first use and then shared.
 */
#include "Vocabulary.h"

namespace demo {
namespace {

const char* const kNumberWords[] = {"one", "two", "three", "four", "five", "six"};

std::vector<VocabularyWord> buildNotes() {
    std::vector<VocabularyWord> v;
    for (const char* side : {"left", "right"}) {
        v.push_back(
            {kCodeCorner, std::string("hairpin ") + side, std::string("hairpin ") + side, "Corners.wav"});
        // For s = 3 and left, the word is "3 left" and the spoken phrase "three left"; s - 1 is
        // the index into kNumberWords.
        for (int s = 1; s <= 6; ++s)
            v.push_back({kCodeCorner, std::to_string(s) + " " + side,
                         std::string(kNumberWords[s - 1]) + " " + side, "Corners.wav"});
    }
    for (int d : {30, 50, 70, 100, 150, 200, 250, 300})
        v.push_back({kCodeDistance, std::to_string(d), std::to_string(d), "Distances.wav"});
    // long distances come from the notes system with 900000 added
    v.push_back({kCodeDistance, "900400", "four hundred", "Distances.wav"});
    v.push_back({kCodeDistance, "900500", "five hundred", "Distances.wav"});
    v.push_back({kCodeWord, "long", "long", "Words.wav"});
    v.push_back({kCodeWord, "tightens", "tightens", "Words.wav"});
    v.push_back({kCodeWord, "don't cut", "don't cut", "Words.wav"});
    v.push_back({kCodeWord, "crest", "over crest", "Words.wav"});
    v.push_back({kCodeWord, "caution", "caution", "Words.wav"});
    v.push_back({kCodeWord, "finish", "flying finish", "Words.wav"});
    v.push_back({kCodeJoin, "into", "into", "Words.wav"});
    return v;
}

}  // namespace

const std::vector<VocabularyWord>& notesVocabulary() {
    // Built once, on the first call; the returned reference stays valid until the program ends.
    static const std::vector<VocabularyWord> words = buildNotes();
    return words;
}

const std::vector<VocabularyWord>& systemVocabulary() {
    static const std::vector<VocabularyWord> words = {
        {0, "About", "Ralvio demo event. Pace notes are called from the demo sound library.", "System.wav"},
        {0, "Complete", "Complete", "System.wav"},
        {0, "error", "error", "System.wav"},
    };
    return words;
}

// The blanks are part of the result: a join word "into" becomes " into ", other words get a
// leading blank only, and codes 426 to 450 return the word unchanged. Only that last group of
// other words has its apostrophes replaced by the byte B4.
std::string noteTextFor(int code, const std::string& word) {
    if (code >= 426 && code <= 450) return word;  // the window puts the blanks round numbers
    if (code == kCodeJoin) return " " + word + " ";
    std::string text = " " + word;
    for (char& c : text)
        if (c == '\'') c = '\xB4';
    return text;
}

std::vector<std::string> ascToAnsLines() {
    // The first two lines hold the same replacement that noteTextFor makes, so the two must change
    // together.
    return {"'", "\xB4", "-", "\x96"};
}

// Five codes are excluded; any other code, known or not, counts as called.
bool isCalled(int noteCode) {
    return noteCode != 126 && noteCode != 326 && noteCode != 451 && noteCode != 476 && noteCode != 477;
}

}  // namespace demo
