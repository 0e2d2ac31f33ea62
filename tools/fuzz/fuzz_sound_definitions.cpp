// The sound definition files: one word looked up and played.
// Input: the notes definitions' bytes, "\n--system--\n", the system
// definitions' bytes, "\n--word--\n", then the note code (decimal, one line)
// and the note text.
// Properties: nothing crashes; at most one clip is played; a clip played is of
// an existing file with the range of the first definition of that code and
// trimmed word, or else of the system word "error"; without any definition
// file nothing is played and the user is told.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>

#include "FuzzCheck.h"
#include "common/CompanionFiles.h"
#include "notes/NoteText.h"
#include "notes/SoundLibrary.h"
#include "support/NotesBuilders.h"
#include "support/RecordingDialogs.h"
#include "support/ScriptedClipPlayer.h"
#include "support/StageFixture.h"
#include "support/TestSupport.h"

using namespace ralvio;

namespace {

// The first definition of this code and word, read the plain way.
std::optional<SoundDefinitionRecord> firstDefinition(const std::string& path, int32_t code,
                                                     const std::string& word) {
    std::vector<SoundDefinitionRecord> all;
    readSoundDefinitions(path, all);
    for (const SoundDefinitionRecord& d : all)
        if (d.soundCode == code && d.soundWord() == word) return d;
    return std::nullopt;
}

constexpr std::size_t kMaxFileBytes = SoundDefinitionRecord::kSize * 200;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view afterNotes, afterSystem;
    const std::string notes(fuzz::before(input, "\n--system--\n", &afterNotes).substr(0, kMaxFileBytes));
    const std::string system(fuzz::before(afterNotes, "\n--word--\n", &afterSystem).substr(0, kMaxFileBytes));
    const std::size_t eol = afterSystem.find('\n');
    const int32_t code =
        static_cast<int32_t>(std::strtol(std::string(afterSystem.substr(0, eol)).c_str(), nullptr, 10));
    const std::string text(eol == std::string_view::npos ? std::string_view()
                                                         : afterSystem.substr(eol + 1, 255));

    test::IsolatedEnvironment env;
    test::touch(env.programFolder() + "/AscToAns.txt", "");
    AppState state;
    const std::string folder = env.root().path() + "/sounds/";
    test::writeSoundLibrary(folder, {}, {});
    test::touch(folder + "Ralvio.RND", notes);
    test::touch(folder + "SNDSYS.RND", system);
    // Every wav file a definition names is there, unless its name cannot be a file here.
    for (const std::string* file : {&notes, &system}) {
        std::vector<SoundDefinitionRecord> defs;
        readSoundDefinitions(folder + (file == &notes ? "Ralvio.RND" : "SNDSYS.RND"), defs);
        for (const SoundDefinitionRecord& d : defs) {
            const std::string name = d.wavFile();
            if (!name.empty() && name.find('/') == std::string::npos &&
                name.find('\\') == std::string::npos && name.find('\0') == std::string::npos && name != "." &&
                name != "..")
                std::ofstream(folder + Companion::localPath(name), std::ios::binary) << "RIFF";
        }
    }
    const bool noDefinitions = (code & 1) != 0;
    if (noDefinitions) std::remove((folder + "Ralvio.RND").c_str());
    state.notes.soundLibrary = folder;
    test::ScriptedClipPlayer clips;
    test::RecordingDialogs dialogs;
    SoundLibrary library(state, clips, dialogs);

    library.callNoteWord(code, text, Definitions::Notes, (code & 2) != 0);

    FUZZ_CHECK(clips.plays.size() <= 1);
    if (noDefinitions) {
        FUZZ_CHECK(clips.plays.empty());
        FUZZ_CHECK(dialogs.messages.size() == 1);
        return 0;
    }
    if (clips.plays.empty()) return 0;
    const test::ScriptedClipPlayer::Play& played = clips.plays[0];
    const std::string word = NoteText::trimWord(NoteText::convert(text, {}));
    const std::optional<SoundDefinitionRecord> wanted = firstDefinition(folder + "Ralvio.RND", code, word);
    const std::optional<SoundDefinitionRecord> error = firstDefinition(folder + "SNDSYS.RND", 0, "error");
    const bool asWanted =
        wanted && played.startMs == wanted->clipStartMs && played.endMs == wanted->clipEndMs;
    const bool asError =
        error && played.startMs == error->clipStartMs && played.endMs == error->clipEndMs && !played.wait;
    FUZZ_CHECK(asWanted || asError);
    // A definition whose file is there is played as asked.
    if (wanted && !library.libraryFile(wanted->wavFile()).empty())
        FUZZ_CHECK(asWanted && played.wait == ((code & 2) != 0));
    return 0;
}
