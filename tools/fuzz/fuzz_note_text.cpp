// AscToAns.txt and the note texts it converts.
// Input: AscToAns.txt's bytes, "\n--text--\n", then the note text.
// Properties: nothing crashes or hangs; without pairs the text stays as it
// is; a pair whose line is found nowhere changes nothing; each replacement
// keeps at most 100 characters after it, so the text stays bounded; the word
// made of it has no blank or 0xA5 at either end and lies inside the text.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "FuzzCheck.h"
#include "common/TextLines.h"
#include "notes/NoteText.h"
#include "notes/SoundLibrary.h"
#include "support/RecordingDialogs.h"
#include "support/ScriptedClipPlayer.h"
#include "support/StageFixture.h"
#include "support/TestSupport.h"

using namespace ralvio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find("\n--text--\n");
    const std::string file(input.substr(0, std::min<std::size_t>(split, 4096)));
    const std::string text(split == std::string_view::npos ? std::string_view()
                                                           : input.substr(split + 10, 255));
    const std::vector<std::string> lines = TextLines::split(file);

    const std::string converted = NoteText::convert(text, lines);
    FUZZ_CHECK(NoteText::convert(text, {}) == text);
    std::size_t longestReplacement = 0, pairs = 0;
    bool anyFound = false;
    for (std::size_t p = 0; p + 1 < lines.size(); p += 2, ++pairs) {
        longestReplacement = std::max(longestReplacement, lines[p].size());
        anyFound = anyFound || (!lines[p + 1].empty() && text.find(lines[p + 1]) != std::string::npos);
    }
    // The first pair that applies sees the text as it came.
    if (!anyFound && lines.size() >= 2 && lines.size() <= 3) FUZZ_CHECK(converted == text);
    if (pairs > 0)
        FUZZ_CHECK(converted.size() <= std::max(text.size(), longestReplacement + 100 + text.size()) +
                                           pairs * 100 * (longestReplacement + 1));

    const std::string word = NoteText::trimWord(converted);
    FUZZ_CHECK(converted.find(word) != std::string::npos);
    if (!word.empty()) {
        for (char end : {word.front(), word.back()}) FUZZ_CHECK(end != ' ' && end != '\xA5');
    }

    // The same through the file of the program folder, as the calls read it.
    test::IsolatedEnvironment env;
    test::touch(env.programFolder() + "/AscToAns.txt", file);
    AppState state;
    test::ScriptedClipPlayer clips;
    test::RecordingDialogs dialogs;
    SoundLibrary library(state, clips, dialogs);
    FUZZ_CHECK(library.convertNoteText(text) == converted);
    FUZZ_CHECK(dialogs.messages.empty());
    return 0;
}
