// The note-call player on libmpv with real spoken words (espeak-ng), several
// to a wav file, played on the null audio output, which runs in real time.
// Bounds are generous: these tests say that a clip plays for about its length
// and that a chain waits for each end, not how fast the machine is.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <string>
#include <vector>

#include "notes/NoteCalls.h"
#include "platform/MpvClipPlayer.h"
#include "session/AppState.h"
#include "support/NotesBuilders.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingView.h"
#include "support/StageFixture.h"
#include "support/TestMedia.h"
#include "support/TestSounds.h"
#include "support/TestSupport.h"

using namespace ralvio;
using namespace ralvio::test;

namespace {

// The players in these tests are built with these options, so the tests need no sound device; the
// other options keep their defaults.
MpvPlayerOptions silent() {
    MpvPlayerOptions o;
    o.audioOutput = "null";
    return o;
}

// Passes the plays on to the real player and writes, with the time, each play
// and each end report into one list.
class TimedClips : public SoundClipPlayer {
public:
    struct Event {
        std::string what;  // "play <start ms>" or "end"
        qint64 atMs;
    };
    // The clock starts here and times every event, so only the difference between two entries says
    // how long something took. The player is held by reference and must outlive this object.
    explicit TimedClips(SoundClipPlayer& player) : player_(player) { clock_.start(); }

    std::vector<Event> events;
    int ends = 0;

    // The entry is made before the play is passed on, so an end reported from inside a play would
    // still stand behind it, and the time measured includes the start-up. A play that the player
    // refuses leaves an entry too.
    bool play(const std::string& path, int32_t startMs, int32_t endMs, bool wait) override {
        events.push_back({"play " + std::to_string(startMs), clock_.elapsed()});
        return player_.play(path, startMs, endMs, wait);
    }
    bool playing() override { return player_.playing(); }
    // The end is written down and counted before the caller's handler runs, because that handler
    // may start the next play itself; its entry then follows the end it waited for. An empty
    // handler is allowed. The wrapper keeps this object's address, so this object must exist
    // whenever an end can be reported.
    void setFinishedHandler(std::function<void()> finished) override {
        player_.setFinishedHandler([this, finished] {
            events.push_back({"end", clock_.elapsed()});
            ++ends;
            if (finished) finished();
        });
    }

private:
    SoundClipPlayer& player_;
    QElapsedTimer clock_;
};

class RealSound : public ::testing::Test {
protected:
    RealSound() { ensureApplication(); }
    // Three words in one file.
    std::vector<SpokenClip> words(const std::string& name = "Words.wav") {
        // One clip comes back for each word, in this order, with its start and end within the
        // file; the tests pick words by index.
        return writeSpokenWords(folder.file(name), {"three left", "crest", "into hairpin right"});
    }
    // Declared before the player and so destroyed after it: the player is gone before the folder
    // with its files is.
    TempFolder folder;
    MpvClipPlayer player{silent()};
};

}  // namespace

TEST_F(RealSound, aBlockingPlayLastsAboutItsClipsLength) {
    const std::vector<SpokenClip> clips = words();
    ASSERT_EQ(clips.size(), 3u);
    for (const SpokenClip& clip : {clips[0], clips[2]}) {
        SCOPED_TRACE(clip.word);
        const int length = clip.endMs - clip.startMs;
        // The floor gives the lower bound below its meaning: a clip of 301 ms must take at least
        // 261 ms, so a play that returned at once could not pass.
        ASSERT_GT(length, 300);
        QElapsedTimer t;
        t.start();
        EXPECT_TRUE(player.play(folder.file("Words.wav"), clip.startMs, clip.endMs, true))
            << player.errorText();
        const qint64 took = t.elapsed();
        // For a clip of 700 ms this accepts 660 to 2200 ms. The small allowance below covers
        // rounding at the ends, the large one above covers opening the file and a slow machine.
        EXPECT_GE(took, length - 40);
        EXPECT_LE(took, length + 1500);
        EXPECT_FALSE(player.playing());
    }
}

TEST_F(RealSound, anAsynchronousPlayReturnsAtOnceAndReportsItsEndOnTheUiThread) {
    const std::vector<SpokenClip> clips = words();
    const SpokenClip& crest = clips[1];
    bool ended = false;
    player.setFinishedHandler([&] { ended = true; });
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(player.play(folder.file("Words.wav"), crest.startMs, crest.endMs, false));
    EXPECT_LT(t.elapsed(), 200);
    EXPECT_TRUE(player.playing());
    EXPECT_FALSE(ended);  // never from inside the play
    // The timeout is the clip's length plus three seconds, so an end report that never comes fails
    // the test instead of hanging it. It also serves as the upper bound, which is why only the
    // lower one is checked next.
    EXPECT_TRUE(waitUntil([&] { return ended; }, crest.endMs - crest.startMs + 3000));
    EXPECT_GE(t.elapsed(), crest.endMs - crest.startMs - 40);
    EXPECT_FALSE(player.playing());
}

TEST_F(RealSound, aChainWithoutWaitCallsEveryDueWordInOrderEachAfterTheLastOnesEnd) {
    // Two files of several words; the definitions name each word's part.
    const std::string lib = folder.file("lib");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(lib)));
    const std::vector<SpokenClip> a = writeSpokenWords(lib + "/Corners.wav", {"three left", "hairpin right"});
    const std::vector<SpokenClip> b = writeSpokenWords(lib + "/Words.wav", {"crest", "long", "finish"});
    SoundDefinitionsBuilder defs;
    // A definition is found by code and word together and names the file and the part to play. The
    // words here have no leading blank while the note texts below do, so the match relies on the
    // texts being trimmed.
    defs.add(1, a[0].word, "Corners.wav", a[0].startMs, a[0].endMs)
        .add(1, a[1].word, "Corners.wav", a[1].startMs, a[1].endMs);
    for (const SpokenClip& c : b) defs.add(2, c.word, "Words.wav", c.startMs, c.endMs);
    const std::string library = writeSoundLibrary(lib, defs, systemWords());
    // The codes alternate, so most steps of the chain change the file as well as the position. All
    // five trips lie far below the trip of 1000 used in the call, which makes every note due at
    // once.
    NotesFileBuilder{{.code = 1, .text = " three left", .noteTrip = 100},
                     {.code = 2, .text = " crest", .noteTrip = 110},
                     {.code = 1, .text = " hairpin right", .noteTrip = 120},
                     {.code = 2, .text = " long", .noteTrip = 130},
                     {.code = 2, .text = " finish", .noteTrip = 140}}
        .write(folder.file("SS1.twn"));

    IsolatedEnvironment env;
    // An empty conversion table holds no pairs, so the note texts are looked up with their
    // characters unchanged.
    touch(env.programFolder() + "/AscToAns.txt", "");
    AppState state;
    state.notes.soundLibrary = library;
    state.stage.record.stageFlags = "2000000000";
    state.available.noteSound = NoteSound::On;
    state.transport.playState = PlayState::Pause;
    state.trip.currentTrip = 1000;
    ASSERT_TRUE(state.stage.notes.open(folder.file("SS1.twn")));
    state.notes.noteCallIndex = 0;
    state.notes.noteCallTrip = 50;
    RecordingView view;
    RecordingDialogs dialogs;
    // The calls get the recorder and not the player itself, so no play can pass unrecorded.
    TimedClips clips(player);
    NoteCalls calls(state, clips, view, dialogs);

    // This is the only call made. The four words after the first must be started by the chain
    // itself, while the test waits.
    calls.callDueNotes(1000, false);
    ASSERT_TRUE(waitUntil([&] { return clips.ends == 5; }, 20000)) << clips.ends << " of 5 words ended";
    EXPECT_TRUE(dialogs.messages.empty());
    // The expected order is that of the notes, which switches between the two files, and not the
    // order within either file.
    const int starts[] = {a[0].startMs, b[0].startMs, a[1].startMs, b[1].startMs, b[2].startMs};
    const int lengths[] = {a[0].endMs - a[0].startMs, b[0].endMs - b[0].startMs, a[1].endMs - a[1].startMs,
                           b[1].endMs - b[1].startMs, b[2].endMs - b[2].startMs};
    // Stops the test here if the count is off, as the loop reads up to index 9. Word i has its
    // play at 2i and its end at 2i + 1, for word 2 at 4 and 5; this strict alternation shows that
    // no word began before the one before it ended.
    ASSERT_EQ(clips.events.size(), 10u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const TimedClips::Event& play = clips.events[2 * i];
        const TimedClips::Event& end = clips.events[2 * i + 1];
        EXPECT_EQ(play.what, "play " + std::to_string(starts[i]));
        EXPECT_EQ(end.what, "end");
        EXPECT_GE(end.atMs - play.atMs, lengths[i] - 40);
        EXPECT_LE(end.atMs - play.atMs, lengths[i] + 1500);
    }
    EXPECT_EQ(state.notes.noteCallTrip, NoteCursors::kNothingFurther);
}

TEST_F(RealSound, aFileThatIsNoWavAndARangePastTheEndDoNotHang) {
    touch(folder.file("text.wav"), "this is not a wav file at all\n");
    QElapsedTimer t;
    t.start();
    // A blocking play must give up on a file it cannot read, since no end of a clip would ever
    // release it.
    EXPECT_FALSE(player.play(folder.file("text.wav"), 0, 1000, true));
    EXPECT_LT(t.elapsed(), 3000);
    bool ended = false;
    player.setFinishedHandler([&] { ended = true; });
    player.play(folder.file("text.wav"), 0, 1000, false);
    EXPECT_TRUE(waitUntil([&] { return !player.playing(); }, 3000));
    // A range reaching far past the end of the file stops at its end.
    const std::vector<SpokenClip> clips = words();
    const int length = wavLengthMs(folder.file("Words.wav"));
    t.restart();
    EXPECT_TRUE(player.play(folder.file("Words.wav"), clips[2].startMs, 600000, true));
    // The time allowed runs from the clip's start to the end of the file: with a file of 3000 ms
    // and a start at 2000 that is 2500 ms, far from the ten minutes asked for.
    EXPECT_LE(t.elapsed(), length - clips[2].startMs + 1500);
    // A range that ends before it starts plays nothing at all.
    EXPECT_FALSE(player.play(folder.file("Words.wav"), 500, 400, true));
    EXPECT_FALSE(player.play(folder.file("none.wav"), 0, 400, false));
}
