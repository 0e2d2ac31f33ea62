// The notes while a real stage video plays: the notes window open, the sound
// on, the ticker filling and the calls coming, through the program's own
// controls. The note-call player is scripted; its clips end when the test says.
#include "notes/NotesWindow.h"
#include "shell/PlayingStageFixture.h"
#include "support/NotesBuilders.h"
#include "support/ScriptedClipPlayer.h"

namespace ralvio::test {
namespace {

class NotesPlaying : public PlayingStageTest {
protected:
    // The program goes before the note-call player it was given.
    ~NotesPlaying() override { program_.reset(); }

    NotesPlaying() {
        StageRecord stage = simpleStage("SS1.avi");
        stage.stageFlags = "2000000000";
        setStages({stage});
        // Due (50 before each place) at 10, 20, 30, 40 m of the 100 m stage.
        NotesFileBuilder{{.code = 2, .text = " three left", .noteTrip = 60, .wrcCallTrip = 1, .callGroup = 1},
                         {.code = 430, .text = "900150", .noteTrip = 70, .wrcCallTrip = 2, .callGroup = 2},
                         {.code = 451, .text = " caution", .noteTrip = 80, .wrcCallTrip = 3, .callGroup = 3},
                         {.code = 2, .text = " crest", .noteTrip = 90, .wrcCallTrip = 4, .callGroup = 4},
                         {.code = 2, .text = " finish", .noteTrip = 140, .wrcCallTrip = 5, .callGroup = 5}}
            .write(eventFile("SS1.twn"));
        SoundDefinitionsBuilder defs;
        defs.add(2, "three left", "Corners.wav", 0, 400).add(430, "900150", "Distances.wav", 0, 400);
        defs.add(2, "crest", "Words.wav", 0, 400).add(2, "finish", "Words.wav", 500, 900);
        const std::string library = writeSoundLibrary(env_.root().file("sounds"), defs, systemWords());
        ProfileFile::writeString(kRalvioIni, "Sound", "SoundLib", library);
        ProfileFile::writeInt(kRalvioIni, "Sound", "IntroOrvar", 1);
        ProfileFile::writeInt(kRalvioIni, "Common", "first_start", 0);
        touch(env_.programFolder() + "/AscToAns.txt", "");
    }

    void start() {
        ModalAnswer noDialog = ModalAnswer::none();
        ProgramOptions options;
        options.player.audioOutput = "null";
        options.player.audioOutputFromEnvironment = false;
        options.noteCallPlayer = &clips_;
        program_ = std::make_unique<Program>(state_, QStringList{}, options);
        form().show();
        openStage();
    }
    // Runs the program until `done`, each clip ending as soon as the next poll comes.
    bool runUntil(const std::function<bool()>& done, int ms = 8000) {
        return waitUntil(
            [&] {
                clips_.finish();
                return done();
            },
            ms);
    }
    NotesWindow& notesWindow() { return *program_->windows().notes; }
    QString ticker() { return notesWindow().notesLine()->text(); }

    ScriptedClipPlayer clips_;
};

TEST_F(NotesPlaying, withTheWindowOpenAndTheSoundOnTheNotesShowAndAreCalledAsTheCarComes) {
    start();
    click("ImgShowNotes");
    click("ImgNotesSound");
    ASSERT_TRUE(state_.available.noteSoundOn());
    click("BtnPlay");
    ASSERT_TRUE(runUntil([&] { return index() >= 60; }));
    EXPECT_EQ(ticker().toStdString(), " three left 150  caution crest");
    // The notes window has read to the last note; the calls kept their own way.
    EXPECT_EQ(clips_.files(), (std::vector<std::string>{"Corners.wav", "Distances.wav", "Words.wav"}));
    for (const auto& p : clips_.plays) EXPECT_FALSE(p.wait);
    EXPECT_TRUE(runUntil([&] { return clips_.plays.size() == 4; }));
    EXPECT_EQ(clips_.plays.back().startMs, 500);  // "finish", the file's last note
    EXPECT_TRUE(shown("ImgAdvance"));
}

TEST_F(NotesPlaying, goingBackToTheStartEmptiesTheLineAndCallsTheNotesAgain) {
    start();
    click("ImgShowNotes");
    click("ImgNotesSound");
    click("BtnPlay");
    ASSERT_TRUE(runUntil([&] { return clips_.plays.size() >= 3; }));
    ModalAnswer noDialog = ModalAnswer::none();
    click("BtnGoToStart");
    EXPECT_EQ(ticker().toStdString(), "");
    EXPECT_EQ(state_.notes.noteCallIndex, 0);
    clips_.plays.clear();
    ASSERT_TRUE(runUntil([&] { return clips_.plays.size() >= 2; }))
        << index() << " " << state_.notes.noteCallIndex << " " << state_.notes.noteCallTrip << " "
        << playCaption().toStdString() << " " << clips_.playing();
    EXPECT_EQ(clips_.files()[0], "Corners.wav");
    EXPECT_TRUE(ticker().startsWith(" three left"));
}

}  // namespace
}  // namespace ralvio::test
