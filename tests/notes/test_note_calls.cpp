// Note calls: one word looked up and played, the call pass with and without
// wait, the chains, the player's end report, and the calls as the playback
// runs and jumps.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <string>
#include <vector>

#include "NotesRig.h"
#include "notes/NoteCalls.h"
#include "notes/SoundLibrary.h"

using namespace ralvio;
using namespace ralvio::test;

namespace {

std::string without(const std::string& folder, const std::string& name) {
    QFile::remove(QString::fromStdString(folder + name));
    return folder + name;
}

// Notes due at -50 (noteTrip 0) ... as given, each its own call unless grouped.
NotesFileBuilder dueNotes(std::initializer_list<std::pair<const char*, int32_t>> wordAndDue) {
    NotesFileBuilder b;
    int32_t call = 0;
    for (auto [word, due] : wordAndDue)
        b.add({.code = 2, .text = word, .noteTrip = due + 50, .wrcCallTrip = ++call, .callGroup = call});
    return b;
}

}  // namespace

// --- One word ---------------------------------------------------------------------

TEST(CallNoteWord, playsTheFirstDefinitionOfTheCodeAndTheTrimmedConvertedWord) {
    NotesRig rig;
    SoundDefinitionsBuilder defs;
    defs.add(1, "left", "Corners.wav", 100, 400)
        .add(2, "left", "Words.wav", 500, 800)     // the same word under another code
        .add(1, "left", "Corners.wav", 900, 1200)  // a later definition is never used
        .add(2, "don't cut", "Words.wav", 1300, 1700);
    rig.setLibrary(defs);
    SoundLibrary& library = rig.calls.soundLibrary();
    const std::string folder = rig.app.notes.soundLibrary;

    library.callNoteWord(1, " left \xA5", Definitions::Notes, true);
    library.callNoteWord(2, "left", Definitions::Notes, false);
    // AscToAns.txt turns the notes system's accent into the apostrophe of the definition.
    library.callNoteWord(2, " don\xB4t cut ", Definitions::Notes, true);

    ASSERT_EQ(rig.clips.plays.size(), 3u);
    const auto& p = rig.clips.plays;
    EXPECT_EQ(p[0].path, folder + "Corners.wav");
    EXPECT_EQ(std::tie(p[0].startMs, p[0].endMs, p[0].wait), std::tuple(100, 400, true));
    EXPECT_EQ(p[1].path, folder + "Words.wav");
    EXPECT_EQ(std::tie(p[1].startMs, p[1].endMs, p[1].wait), std::tuple(500, 800, false));
    EXPECT_EQ(std::tie(p[2].startMs, p[2].endMs), std::tuple(1300, 1700));
    EXPECT_TRUE(rig.dialogs.messages.empty());
}

TEST(CallNoteWord, aWordThatCannotBePlayedPlaysTheSystemWordErrorWithoutWait) {
    struct Case {
        const char* what;
        const char* word;  // "left" is defined, "right" is not
        std::function<void(const std::string& folder)> breakIt;
        std::vector<std::string> played;
        const char* message;  // "" for none; the library folder comes first
    };
    const std::vector<Case> cases = {
        {"no definition of the word", "right", [](const std::string&) {}, {"error.wav"}, ""},
        {"its wav file missing",
         "left",
         [](const std::string& f) { without(f, "left.wav"); },
         {"error.wav"},
         ""},
        {"an empty definition file",
         "left",
         [](const std::string& f) { touch(f + "Ralvio.RND", ""); },
         {"error.wav"},
         ""},
        {"no definition of \"error\" either",
         "right",
         [](const std::string& f) {
             SoundDefinitionsBuilder().add(0, "About", "About.wav").write(f + "SNDSYS.RND");
         },
         {},
         ""},
        {"no notes definitions",
         "left",
         [](const std::string& f) { without(f, "Ralvio.RND"); },
         {},
         "Ralvio.RND is missing"},
        {"no system definitions",
         "right",
         [](const std::string& f) { without(f, "SNDSYS.RND"); },
         {},
         "SNDSYS.RND is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NotesRig rig;
        rig.setLibrary(NotesRig::words(1, {"left"}));
        const std::string folder = rig.app.notes.soundLibrary;
        c.breakIt(folder);
        rig.calls.soundLibrary().callNoteWord(1, c.word, Definitions::Notes, true);
        EXPECT_EQ(rig.clips.files(), c.played);
        for (const ScriptedClipPlayer::Play& p : rig.clips.plays) EXPECT_FALSE(p.wait);
        if (*c.message)
            EXPECT_EQ(rig.dialogs.messages, std::vector<std::string>{"File " + folder + c.message});
        else
            EXPECT_TRUE(rig.dialogs.messages.empty());
    }
}

TEST(CallNoteWord, findsTheLibrarysFilesWhateverTheirLetterCase) {
    NotesRig rig;
    rig.setLibrary(NotesRig::words(1, {"left"}));
    const std::string folder = rig.app.notes.soundLibrary;
    ASSERT_TRUE(QFile::rename(QString::fromStdString(folder + "Ralvio.RND"),
                              QString::fromStdString(folder + "ralvio.rnd")));
    ASSERT_TRUE(QFile::rename(QString::fromStdString(folder + "left.wav"),
                              QString::fromStdString(folder + "LEFT.WAV")));
    rig.calls.soundLibrary().callNoteWord(1, "left", Definitions::Notes, false);
    EXPECT_EQ(rig.clips.files(), std::vector<std::string>{"LEFT.WAV"});
}

TEST(CallNoteWord, warnsAtEveryCallWhileAscToAnsIsMissingAndUsesTheTextAsItIs) {
    NotesRig rig;
    rig.setLibrary(NotesRig::words(2, {"left", "don't"}));
    without(rig.env.programFolder() + "/", "AscToAns.txt");
    SoundLibrary& library = rig.calls.soundLibrary();
    library.callNoteWord(2, "left", Definitions::Notes, true);
    library.callNoteWord(2, "left", Definitions::Notes, true);
    EXPECT_EQ(rig.dialogs.messages, std::vector<std::string>(2, "File AscToAns.txt missing"));
    EXPECT_EQ(rig.clips.files(), std::vector<std::string>(2, "left.wav"));
    // Unconverted, the accent names no word: "error" follows, itself converted (and warned about).
    rig.dialogs.messages.clear();
    library.callNoteWord(2, "don\xB4t", Definitions::Notes, true);
    EXPECT_EQ(rig.dialogs.messages.size(), 2u);
    EXPECT_EQ(rig.clips.files().back(), "error.wav");
    EXPECT_EQ(library.convertNoteText(""), "");
    EXPECT_EQ(rig.dialogs.messages.size(), 3u);
}

TEST(PlaySoundClip, aFileGoneMeanwhilePlaysErrorWavOfTheWorkingFolder) {
    NotesRig rig;
    touch(rig.file("ERROR.wav"), "RIFF");
    rig.calls.soundLibrary().playSoundClip(rig.app.notes.soundLibrary + "gone.wav", 10, 20, false);
    ASSERT_EQ(rig.clips.plays.size(), 1u);
    EXPECT_EQ(QFileInfo(QString::fromStdString(rig.clips.plays[0].path)).absoluteFilePath().toStdString(),
              rig.file("ERROR.wav"));
    EXPECT_EQ(rig.clips.plays[0].startMs, 10);
}

// --- The call pass ----------------------------------------------------------------

struct CallPass : ::testing::Test {
    void open(const NotesFileBuilder& notes) {
        notes.write(rig.file("SS1.twn"));
        ASSERT_TRUE(rig.app.stage.notes.open(rig.file("SS1.twn")));
        rig.app.stage.record.stageFlags = "2000000000";
        rig.soundOn();
        rig.app.transport.playState = PlayState::Pause;
        NoteCursors& c = rig.app.notes;
        c.noteCallIndex = 0;
        c.noteCallTrip = -1000;
    }
    NotesRig rig;
};

TEST_F(CallPass, withoutWaitCallsOneNoteAPassAndNeverTheSilentCodes) {
    rig.setLibrary(NotesRig::words(2, {"a", "c", "d"}));
    NotesFileBuilder notes;
    notes.add({.code = 2, .text = "a", .noteTrip = 110});
    int32_t trip = 110;
    for (int32_t code : {451, 326, 126, 476, 477})
        notes.add({.code = code, .text = "b", .noteTrip = trip += 10});
    notes.add({.code = 2, .text = "c", .noteTrip = 170}).add({.code = 2, .text = "d", .noteTrip = 900});
    open(notes);

    rig.calls.callDueNotes(300, false);
    EXPECT_EQ(rig.clips.take(), std::vector<std::string>{"a.wav"});
    EXPECT_EQ(rig.app.notes.noteCallIndex, 1);
    EXPECT_TRUE(rig.view.tickTimer);
    // While the word sounds the pass returns at once and leaves the timer alone.
    rig.view.tickTimer = false;
    rig.calls.callDueNotes(300, false);
    EXPECT_EQ(rig.app.notes.noteCallIndex, 1);
    EXPECT_FALSE(rig.view.tickTimer);
    rig.clips.finish();  // the end report comes while the trip stands below the next note
    // The silent notes are passed one a pass, without a sound.
    for (int pass = 0; pass < 6; ++pass) rig.calls.callDueNotes(300, false);
    EXPECT_EQ(rig.clips.take(), std::vector<std::string>{"c.wav"});
    EXPECT_EQ(rig.app.notes.noteCallIndex, 7);
    EXPECT_EQ(rig.app.notes.noteCallTrip, 850);
}

TEST_F(CallPass, withWaitCallsEveryDueNoteAndTheRestOfTheirCallGroup) {
    rig.setLibrary(NotesRig::words(2, {"a", "b", "c", "d"}));
    open(NotesFileBuilder{{.text = "a", .noteTrip = 100, .callGroup = 5},
                          {.text = "b", .noteTrip = 100, .callGroup = 5},
                          {.text = "c", .noteTrip = 300, .callGroup = 5},  // ahead, but of the chain
                          {.text = "d", .noteTrip = 310, .callGroup = 6},
                          {.text = "e", .noteTrip = 900, .callGroup = 7}});
    rig.calls.callDueNotes(120, true);
    EXPECT_EQ(rig.clips.files(), (std::vector<std::string>{"a.wav", "b.wav", "c.wav"}));
    for (const auto& p : rig.clips.plays) EXPECT_TRUE(p.wait);
    EXPECT_EQ(rig.app.notes.noteCallIndex, 3);
    EXPECT_EQ(rig.app.notes.noteCallTrip, 260);
}

TEST_F(CallPass, theChainKeyStartsAtZero) {
    rig.setLibrary(NotesRig::words(2, {"a", "b", "c"}));
    // b lies far ahead, but its group 0 is the key a pass starts with.
    open(NotesFileBuilder{{.text = "a", .noteTrip = 100, .callGroup = 7},
                          {.text = "b", .noteTrip = 950, .callGroup = 0},
                          {.text = "c", .noteTrip = 990, .callGroup = 3}});
    rig.calls.callDueNotes(120, true);
    EXPECT_EQ(rig.clips.files(), (std::vector<std::string>{"a.wav", "b.wav"}));
}

TEST_F(CallPass, afterTheLastNoteNothingIsDueUntilTheCursorsArePlacedAgain) {
    rig.setLibrary(NotesRig::words(2, {"a", "b"}));
    open(dueNotes({{"a", 50}, {"b", 60}}));
    rig.calls.callDueNotes(100, true);
    EXPECT_EQ(rig.clips.take(), (std::vector<std::string>{"a.wav", "b.wav"}));
    EXPECT_EQ(rig.app.notes.noteCallTrip, NoteCursors::kNothingFurther);
    rig.calls.callDueNotes(NoteCursors::kNothingFurther - 1, true);
    EXPECT_TRUE(rig.clips.take().empty());
    rig.app.trip.currentTrip = 0;
    rig.follower.restartCursors();
    rig.calls.callDueNotes(100, true);
    EXPECT_EQ(rig.clips.take(), (std::vector<std::string>{"a.wav", "b.wav"}));
}

TEST_F(CallPass, theEndReportCallsTheNextDueNoteOnceThePlaybackHasStarted) {
    rig.setLibrary(NotesRig::words(2, {"a", "b", "c"}));
    open(dueNotes({{"a", 10}, {"b", 20}, {"c", 30}, {"end", 900}}));
    rig.app.trip.currentTrip = 100;
    rig.calls.callDueNotes(100, false);
    rig.clips.finish();  // -> b
    rig.clips.finish();  // -> c
    EXPECT_EQ(rig.clips.take(), (std::vector<std::string>{"a.wav", "b.wav", "c.wav"}));
    rig.clips.finish();  // nothing more is due
    EXPECT_TRUE(rig.clips.take().empty());
    // Before Play the report calls nothing; after, it looks at neither the switch nor the flags.
    open(dueNotes({{"a", 10}, {"b", 20}}));
    rig.app.trip.currentTrip = 100;
    rig.calls.callDueNotes(100, false);
    rig.app.transport.playState = PlayState::Play;
    rig.clips.finish();
    EXPECT_EQ(rig.clips.take(), std::vector<std::string>{"a.wav"});
    rig.app.transport.playState = PlayState::Resume;
    rig.app.available.noteSound = NoteSound::Off;
    rig.app.stage.record.stageFlags = "1000000000";
    rig.calls.playerFinished();
    EXPECT_EQ(rig.clips.files(), std::vector<std::string>{"b.wav"});
}

TEST(AdvanceBar, widthIsTheLeadBeyondOneSecondInFiftiethsCappedAtAHundred) {
    for (auto [ms, width] : {std::pair{-5000, 0},
                             {500, 0},
                             {1000, 0},
                             {1049, 0},
                             {1050, 1},
                             {3500, 50},
                             {5999, 99},
                             {6000, 100},
                             {60000, 100},
                             {INT32_MIN, 0},
                             {INT32_MAX, 100}}) {
        SCOPED_TRACE(ms);
        EXPECT_EQ(NoteCalls::advanceBarWidth(ms), width);
    }
}

TEST_F(CallPass, theBarShowsTheLeadOfTheNoteCalledWhileTheSoundIsOn) {
    rig.setLibrary(NotesRig::words(2, {"a", "b"}));
    open(NotesFileBuilder{{.text = "a", .advanceTimeMs = 3500}, {.text = "b", .advanceTimeMs = 6500}, {}});
    rig.calls.callDueNotes(100, false);
    EXPECT_EQ(rig.view.advanceBar, 50);
    // A word called after the switch went off (the end report) leaves the hidden bar alone.
    rig.app.available.noteSound = NoteSound::Off;
    rig.view.advanceBar.reset();
    rig.clips.finish();
    EXPECT_EQ(rig.clips.files().back(), "b.wav");
    EXPECT_FALSE(rig.view.advanceBar.has_value());
}

// --- As the playback runs -----------------------------------------------------------

namespace {
// Called notes around a stage of 400 m, the first two one call, due before the start.
NotesFileBuilder stageNotes() {
    return NotesFileBuilder{
        {.code = 2, .text = " start", .noteTrip = 0, .wrcCallTrip = 0, .callGroup = 1},
        {.code = 430, .text = "100", .noteTrip = 40, .wrcCallTrip = 0, .callGroup = 1},
        {.code = 2, .text = " left", .noteTrip = 300, .wrcCallTrip = 200, .callGroup = 2},
        {.code = 2, .text = " right", .noteTrip = 400, .wrcCallTrip = 300, .callGroup = 3},
        {.code = 2, .text = " finish", .noteTrip = 600, .wrcCallTrip = 500, .callGroup = 4}};
}
SoundDefinitionsBuilder stageWords() {
    SoundDefinitionsBuilder b = NotesRig::words(2, {"start", "left", "right", "finish"});
    b.add(430, "100", "100.wav");
    return b;
}
}  // namespace

TEST(NoteCallsPlaying, playCallsEveryNoteUpToTheStartWaitingThenOneAtATimeAsTheTripComes) {
    NotesRig rig;
    rig.setLibrary(stageWords());
    rig.setNotesStage(stageNotes());
    rig.controller.startStageVideo();
    rig.soundOn();
    rig.log.clear();
    rig.controller.playPauseResume();
    // Before the video is even started.
    EXPECT_EQ(rig.take("play"), (std::vector<std::string>{"play start.wav wait", "play 100.wav wait"}));
    // "left" is due at 250: one call, and "right" (due 350) waits for its end.
    rig.run(40 * 360);
    EXPECT_GE(rig.app.trip.currentTrip, 350);
    EXPECT_EQ(rig.take("play"), std::vector<std::string>{"play left.wav"});
    rig.clips.finish();
    EXPECT_EQ(rig.take("play"), std::vector<std::string>{"play right.wav"});
}

TEST(NoteCallsPlaying, aJumpCallsEveryNoteUpToTheNewPlaceBackToBackBeforeTheTick) {
    NotesRig rig;
    rig.setLibrary(stageWords());
    rig.setNotesStage(stageNotes());
    rig.startAndPlay();
    rig.soundOn();
    rig.log.clear();
    rig.controller.goToPosition(380);
    // The cursors restart two records before the last call passed ("right"),
    // and everything from there up to the place is called, each to its end.
    const std::vector<std::string> log = rig.take();
    std::vector<std::string> afterRestart;
    bool restarted = false;
    for (const std::string& line : log) {
        if (line.rfind("map cursorsRestarted", 0) == 0)
            restarted = true;
        else if (restarted && (line.rfind("play", 0) == 0 || line.rfind("map ticked", 0) == 0))
            afterRestart.push_back(line.substr(0, line.rfind("map ticked", 0) == 0 ? 10 : std::string::npos));
    }
    EXPECT_EQ(afterRestart, (std::vector<std::string>{"play 100.wav wait", "play left.wav wait",
                                                      "play right.wav wait", "map ticked"}));
    EXPECT_EQ(rig.app.notes.noteCallIndex, 4);
}

TEST(NoteCallsPlaying, jumpingBackToTheStartPutsBothCursorsAtRecordZeroWithTheDueTripOfRecordOne) {
    NotesRig rig;
    rig.setLibrary(stageWords());
    rig.setNotesStage(stageNotes());
    rig.startAndPlay();
    rig.run(40 * 300);
    rig.controller.goToStart();
    const NoteCursors& c = rig.app.notes;
    EXPECT_EQ(c.notesShownIndex, 0);
    EXPECT_EQ(c.noteCallIndex, 0);
    EXPECT_EQ(c.notesShownTrip, -10);
    EXPECT_EQ(c.noteCallTrip, -10);
    EXPECT_TRUE(rig.clips.plays.empty());  // the sound is off
}

TEST(NoteCallsPlaying, callsNeedRaceModeNotesAndTheSoundOn) {
    for (auto [flags, on] : {std::pair{"1000000000", true}, {"2000000000", false}}) {
        SCOPED_TRACE(flags);
        NotesRig rig;
        rig.setLibrary(stageWords());
        StageRecord stage = simpleStage();
        stage.stageFlags = flags;
        rig.setStage(stage, evenData(400));
        stageNotes().write(rig.file("SS1.twn"));
        rig.controller.startStageVideo();
        if (on) rig.soundOn();
        rig.controller.playPauseResume();
        rig.run(40 * 300);
        rig.controller.goToPosition(200);
        EXPECT_TRUE(rig.clips.plays.empty());
    }
}

// The calls keep their own cursor: the notes window reading to the end of
// the file does not stop the calls still to come.
TEST(NoteCallsPlaying, callsGoOnWhileTheNotesWindowIsOpenAndHasShownTheLastNote) {
    NotesRig rig;
    rig.setLibrary(NotesRig::words(2, {"a", "b", "c", "d"}));
    rig.setNotesStage(dueNotes({{"a", 50}, {"b", 60}, {"c", 70}, {"d", 80}}));
    rig.windowShown();
    rig.controller.startStageVideo();
    rig.soundOn();
    rig.controller.playPauseResume();
    // "a" falls due and sounds on while the trip passes every other note.
    rig.run(40 * 200);
    EXPECT_EQ(rig.ticker.caption, "abc");  // the last record of the file is never shown
    EXPECT_EQ(rig.app.notes.notesShownIndex, 3);
    for (int word = 0; word < 4; ++word) rig.clips.finish();
    EXPECT_EQ(rig.clips.files(), (std::vector<std::string>{"a.wav", "b.wav", "c.wav", "d.wav"}));
}

TEST(NoteCallsPlaying, badNotesAndDefinitionsPlayErrorOrNothingAndThePlaybackGoesOn) {
    NotesRig rig;
    rig.setLibrary(SoundDefinitionsBuilder{});  // an empty notes definition file
    std::string bytes = dueNotes({{"a", 50}, {"b", 60}}).bytes();
    bytes[12 + 304] = static_cast<char>(255);  // b's length byte beyond its text
    rig.setNotesStage(NotesFileBuilder{});
    touch(rig.file("SS1.twn"), bytes + std::string(100, '\x7f'));  // and a partial record
    rig.controller.startStageVideo();
    rig.soundOn();
    rig.controller.playPauseResume();
    rig.run(40 * 100);
    rig.clips.finish();
    rig.run(40 * 100);
    EXPECT_EQ(rig.clips.files(), (std::vector<std::string>{"error.wav", "error.wav"}));
    EXPECT_GT(rig.index(), 190);
    // Not even "error" left: nothing is played, and still the playback runs.
    writeSoundLibrary(rig.app.notes.soundLibrary, SoundDefinitionsBuilder{}, SoundDefinitionsBuilder{});
    rig.clips.plays.clear();
    rig.clips.finish();
    rig.controller.goToStart();
    rig.run(40 * 100);
    EXPECT_TRUE(rig.clips.plays.empty());
    EXPECT_TRUE(rig.dialogs.messages.empty());
    EXPECT_GT(rig.index(), 90);
}
