// The notes file as the playback follows it: the notes window's cursor and
// running line, and the calls, through play, ticks, jumps and the sound switch
// on a scripted clip player.
// Input: the notes file's bytes, then "\n--play--\n" and one byte per action.
// Properties: nothing crashes or hangs; both cursors stay within the file (or
// at 0 when it has no records); a call pass never runs past the file's end;
// the running line always ends within 10 pixels of the window's right edge.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "FuzzCheck.h"
#include "notes/NoteCalls.h"
#include "notes/NotesFollower.h"
#include "support/NotesBuilders.h"
#include "support/PlaybackRig.h"
#include "support/ScriptedClipPlayer.h"

using namespace ralvio;

namespace {

class Ticker : public TickerView {
public:
    int width = 300;
    std::string caption;
    int tickerLeft() const override { return 8; }
    int clientWidth() const override { return width; }
    int captionWidth(std::string_view c) const override { return static_cast<int>(c.size()) * 7; }
    void showCaption(const std::string& c) override { caption = c; }
    void repaintNow() override {}
};

constexpr std::size_t kMaxNotesBytes = NoteRecord::kSize * 400;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find("\n--play--\n");
    std::string_view notes = input.substr(0, split);
    const std::string_view actions =
        split == std::string_view::npos ? std::string_view() : input.substr(split + 10, 300);
    if (notes.size() > kMaxNotesBytes) notes = notes.substr(0, kMaxNotesBytes);

    test::PlaybackRig rig;
    test::ScriptedClipPlayer clips;
    Ticker ticker;
    if (!actions.empty()) ticker.width = 20 + 3 * static_cast<unsigned char>(actions[0]);
    NotesFollower follower(rig.app, ticker);
    NoteCalls calls(rig.app, clips, rig.view, rig.dialogs);
    rig.instruments.add(follower);
    rig.instruments.add(calls);
    rig.app.ready.notes = true;
    rig.app.notes.soundLibrary = rig.env.root().path() + "/sounds/";
    test::writeSoundLibrary(rig.app.notes.soundLibrary,
                            test::SoundDefinitionsBuilder().add(2, "left", "w.wav"), test::systemWords());
    test::touch(rig.env.programFolder() + "/AscToAns.txt", "'\r\n\xB4\r\n");
    StageRecord stage = test::simpleStage();
    stage.stageFlags = "2000000000";
    rig.setStage(stage, test::evenData(600));
    test::touch(rig.file("SS1.twn"), std::string(notes));
    rig.controller.startStageVideo();

    const int32_t records = static_cast<int32_t>(notes.size() / NoteRecord::kSize);
    auto cursorsInFile = [&] {
        const NoteCursors& c = rig.app.notes;
        const int32_t last = std::max<int32_t>(records - 1, 0);
        // The call cursor may stand one past the last note once it was called.
        return c.notesShownIndex >= 0 && c.notesShownIndex <= last && c.noteCallIndex >= 0 &&
               c.noteCallIndex <= last + 1;
    };
    auto lineFits = [&] {
        return ticker.caption.empty() ||
               8 + static_cast<int>(ticker.caption.size()) * 7 <= ticker.width - NotesTicker::kRightMargin;
    };
    for (const char action : actions) {
        const auto a = static_cast<unsigned char>(action);
        switch (a % 12) {
            case 0:
            case 1:
            case 2:
            case 3:
                rig.tick(20 + 4 * a);
                break;
            case 4:
                rig.controller.playPauseResume();
                break;
            case 5:
                rig.controller.goToPosition(static_cast<int32_t>(a) * 5 - 200);
                break;
            case 6:
                rig.controller.goToStart();
                break;
            case 7:
                rig.app.available.noteSound =
                    rig.app.available.noteSoundOn() ? NoteSound::Off : NoteSound::On;
                follower.restartCursors();
                break;
            case 8:
                rig.app.shell.shown.notes = !rig.app.shell.shown.notes;
                follower.openTicker();
                break;
            case 9:
                clips.finish();
                break;
            case 10:
                rig.controller.setWrcPace(!rig.app.transport.wrcPaceOn);
                break;
            case 11:
                rig.app.notes.noteAdvanceDistance = a - 100;
                break;
        }
        FUZZ_CHECK(cursorsInFile());
        FUZZ_CHECK(lineFits());
        FUZZ_CHECK(clips.plays.size() <= static_cast<std::size_t>(records) * 40 + 40);
    }
    return 0;
}
