// "Insert new video" and "Import race mode notes from Rumi": the questions in
// their order, the stage appended to Stages.def, its files, and what the main
// window is asked to do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "RecorderFixture.h"
#include "common/SettingsKeys.h"
#include "import/recorder/StageImport.h"
#include "import/recorder/VideoFileFilter.h"

using namespace ralvio;
using namespace ralvio::Import;
using Strings = std::vector<std::string>;

namespace {

// Runs both imports of StageImport against scripted replies and checks what they leave behind. A
// test sets host.chosen to the file picked and queues the replies with answer(); the import then
// asks its questions, writes Stages.def and puts data and notes files beside the video. Results
// are read back from disk, from session.record and from the calls, questions and messages that
// host, dialogs and player have logged. Replies must be queued in the order of the questions, and
// which questions come depends on the earlier replies. One test calls storedVideoPath by itself.
class StageImportTest : public test::RecorderEventTest {
protected:
    // Works on the fixture's own objects, so a test can change them between two runs without
    // making a new import.
    StageImport import{session, host, dialogs, player, progress};

    // Read from disk at the call, so a copy taken before an import can be compared with the file
    // after it.
    std::string stagesDef() const { return env.root().read("event/Stages.def"); }
    // The lines of stage n in Stages.def.
    Strings stageLines(int n) const {
        const Strings lines = TextLines::split(stagesDef());
        const std::size_t from = 4 + 14 * static_cast<std::size_t>(n);
        // A stage that is not there gives an empty list. A comparison of the whole list then
        // fails, but indexing into it needs the stage to exist.
        if (lines.size() < from + 14) return {};
        return Strings(lines.begin() + static_cast<long>(from), lines.begin() + static_cast<long>(from) + 14);
    }
    // Both lists are assigned, not appended, so replies left from an earlier run are gone. A
    // nullopt input is a cancelled box.
    void answer(std::initializer_list<bool> confirms,
                std::initializer_list<std::optional<std::string>> inputs) {
        dialogs.confirmAnswers = confirms;
        dialogs.inputAnswers = inputs;
    }
};

}  // namespace

// The second no chooses miles, hence the unit factor 1.6093. Without measured data the calibration
// and the scale have to be asked for.
TEST_F(StageImportTest, videoOnlyInMilesAppendsTheStageWithoutData) {
    host.chosen = video();
    answer({false, false, false}, {"SS4 by hand", "10000", "1", "15"});
    import.insertNewVideo();

    EXPECT_EQ(dialogs.confirmations, (Strings{"Include measured data?", "Metric units for distance?",
                                              "Include last used pace notes from Rumi?"}));
    ASSERT_EQ(dialogs.inputBoxes.size(), 4u);
    // The name offered is the stage selected before.
    EXPECT_EQ(dialogs.inputBoxes[0].caption, "Name of video");
    EXPECT_EQ(dialogs.inputBoxes[0].prompt, "");
    EXPECT_EQ(dialogs.inputBoxes[0].defaultText, "Stage SS1.avi");
    EXPECT_EQ(dialogs.inputBoxes[1].caption, "Input trip calibration for data");
    EXPECT_EQ(dialogs.inputBoxes[1].defaultText, "10000");
    EXPECT_EQ(dialogs.inputBoxes[2].caption, "Input scale factor (dx)");
    EXPECT_EQ(dialogs.inputBoxes[2].defaultText, "1");
    EXPECT_EQ(dialogs.inputBoxes[3].caption, "Input % of lower part of video to hide");
    EXPECT_EQ(dialogs.inputBoxes[3].prompt, "(0-90)");
    EXPECT_EQ(dialogs.inputBoxes[3].defaultText, "0");

    EXPECT_EQ(stageLines(1),
              (Strings{video(), "SS4 by hand", "0", " 1.60930000000000E+0000", " 1.00000000000000E+0000", "0",
                       "0", "0", "0", "0", "0", "0", "1000000000", "15"}));
    EXPECT_FALSE(env.root().exists("event/videos/SS4.twV"));
    EXPECT_FALSE(env.root().exists("event/videos/SS4.twn"));
    // Without measured data the player is asked for nothing, not even to open the video.
    EXPECT_TRUE(player.calls().empty());

    EXPECT_EQ(host.calls, (Strings{"choose", "add SS4 by hand at 1", "reload", "Complete"}));
    // Stages count from 0, so 1 is the second one. The stored index and session.record both move
    // to the new stage.
    EXPECT_EQ(Settings::read(Settings::kItemIndex), 1);
    EXPECT_EQ(session.record.stageName, "SS4 by hand");
    EXPECT_EQ(dialogs.messages, (Strings{"Done"}));
    EXPECT_EQ(ProfileFile::readString("Skrivar.ini", "Video", "Default import video", ""), video());
}

// The stored dx is scale * 10000 / calibration, as in 2 * 10000 / 5000 = 4. Characters that do not
// belong to a number are dropped: 12a00 counts as 1200, 1,250 as 1250 and x-5 as -5, which gives
// -5 * 10000 / 20000 = -2.5. A calibration without a digit counts as 999999.
TEST_F(StageImportTest, theCalibrationAndScaleAnswersAreReadLeniently) {
    struct Case {
        const char* calibration;
        const char* scale;
        double dx;
    };
    const Case cases[] = {
        {"10000", "1", 1.0},
        {"5000", "2", 4.0},
        {"12a00", "1", 10000.0 / 1200},
        {"abc", "1", 10000.0 / 999999},
        {"20000", "x-5", -2.5},
        {"1,250", "1", 8.0},
    };
    // Stage 0 comes with the fixture and the runs append to the same file, so the cases land on 1,
    // 2, 3 and so on.
    int stage = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calibration);
        host.chosen = video();
        // The box for the hidden share is cancelled here, which does not stop the import.
        answer({false, true, false}, {"SS4", c.calibration, c.scale, std::nullopt});
        import.insertNewVideo();
        StageRecord s;
        ASSERT_TRUE(StageFile::readStageRecord("", stage++, s).ok);
        EXPECT_DOUBLE_EQ(s.dx, c.dx);
        EXPECT_EQ(s.unitFactor, 1.0);
    }
}

// A calibration of 0 would be the divisor in dx. The refusal comes before the questions about the
// hidden share and the notes, so no replies are queued for them.
TEST_F(StageImportTest, aCalibrationOfZeroIsRefusedAndNothingIsAppended) {
    const std::string before = stagesDef();
    host.chosen = video();
    answer({false, true}, {"SS4", "0", "1"});
    import.insertNewVideo();
    EXPECT_EQ(dialogs.messages, (Strings{"Trip calibration must not be 0. Not saved"}));
    EXPECT_EQ(stagesDef(), before);
    // Only the file choice has reached the host: no stage was added and no reload asked for.
    EXPECT_EQ(host.calls, (Strings{"choose"}));

    // The recording program's own calibration constant of 0 likewise, before any data is written.
    dialogs = {};
    // The "0" is the calibration constant in the recorder's files, so this refusal does not depend
    // on an answer in a box.
    writeRecorder(test::rawRun(20), test::lastSourceLines(60000, "0"));
    answer({true}, {std::nullopt});
    import.insertNewVideo();
    EXPECT_EQ(dialogs.messages, (Strings{"Trip calibration must not be 0. Not saved"}));
    EXPECT_EQ(stagesDef(), before);
    EXPECT_FALSE(env.root().exists("event/videos/SS4.twV"));
}

// Stricter than the calibration: the answer must be a whole number throughout, so 12a gives 0,
// while blanks around the number are accepted. A number outside 0 to 90 moves to the nearer limit,
// 95 to 90 and -5 to 0.
TEST_F(StageImportTest, theHiddenShareIsAWholeNumberLimitedToNinety) {
    struct Case {
        std::optional<std::string> answer;
        int32_t stored;
    };
    const Case cases[] = {{"95", 90},   {"-5", 0},  {"abc", 0},       {"40", 40},
                          {" 12 ", 12}, {"12a", 0}, {std::nullopt, 0}};
    int stage = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.value_or("(cancelled)"));
        host.chosen = video();
        answer({false, true, false}, {"SS4", "10000", "1", c.answer});
        import.insertNewVideo();
        StageRecord s;
        ASSERT_TRUE(StageFile::readStageRecord("", stage++, s).ok);
        EXPECT_EQ(s.hideLowerPercent, c.stored);
    }
}

// With data there is no question about units and no box for calibration or scale, which leaves two
// questions and two boxes. Cancelling the name box keeps the name it offered.
TEST_F(StageImportTest, withMeasuredDataTheRecordersValuesAndItsDataMakeTheStage) {
    host.chosen = video();
    // Name: the recorder's; notes from Rumi: yes.
    answer({true, true}, {std::nullopt, "25"});
    import.insertNewVideo();

    EXPECT_EQ(dialogs.confirmations,
              (Strings{"Include measured data?", "Include last used pace notes from Rumi?"}));
    ASSERT_EQ(dialogs.inputBoxes.size(), 2u);
    EXPECT_EQ(dialogs.inputBoxes[0].caption, "Name of video");
    EXPECT_EQ(dialogs.inputBoxes[0].defaultText, "SS4 Forest");
    // The leading 2 of the flags tells that race mode notes were copied for this stage.
    EXPECT_EQ(stageLines(1),
              (Strings{video(), "SS4 Forest", "5200", " 1.00000000000000E+0000", " 1.00000000000000E+0000",
                       "-80", "120", "0", "0", "0", "0", "0", "2000000000", "25"}));
    // The data file and the notes beside the video.
    EXPECT_EQ(env.root().read("event/videos/SS4.twV").size(), 100 * MeasuredDataRecord::kSize);
    EXPECT_EQ(env.root().read("event/videos/SS4.twn"), std::string(64, 'n'));
    // Only the first call is pinned down; whatever else the player is asked for is left open.
    EXPECT_EQ(player.calls().front(), "open " + video());
    // Playback stops before the new video goes into the player.
    EXPECT_EQ(host.calls, (Strings{"choose", "reset", "add SS4 Forest at 1", "reload", "Complete"}));
    EXPECT_EQ(dialogs.messages, (Strings{"Done"}));
}

TEST_F(StageImportTest, withoutRawDataTheStageIsStillAppended) {
    // Points to a folder without rnd.tw. The import reports the missing file and goes on without
    // data, so "Done" still follows.
    test::writeSetting(RecorderSettings::kProgramPath, recorder() + "elsewhere/");
    host.chosen = video();
    answer({true, false}, {"SS4 no data"});
    import.insertNewVideo();
    EXPECT_EQ(dialogs.messages,
              (Strings{"Measured data file " + recorder() + "elsewhere/rnd.tw from Kadex3 missing", "Done"}));
    EXPECT_EQ(stageLines(1)[1], "SS4 no data");
    EXPECT_EQ(stageLines(1)[12], "1000000000");
    EXPECT_FALSE(env.root().exists("event/videos/SS4.twV"));
}

TEST_F(StageImportTest, aCancelledConversionLeavesNeitherAStageNorADataFile) {
    writeRecorder(test::rawRun(9000), test::lastSourceLines(360000));
    const std::string before = stagesDef();
    // With 9000 raw records the conversion is still under way at 4096, so the cancel falls in the
    // middle of it.
    progress.cancelAt = 4096;
    host.chosen = video();
    // The second yes is never used: the question about the notes comes after the conversion.
    answer({true, true}, {std::nullopt, "0"});
    import.insertNewVideo();
    EXPECT_EQ(stagesDef(), before);
    EXPECT_FALSE(env.root().exists("event/videos/SS4.twV"));
    EXPECT_FALSE(env.root().exists("event/videos/SS4.twn"));
    EXPECT_EQ(dialogs.confirmations, (Strings{"Include measured data?"})) << "no question after the cancel";
    EXPECT_TRUE(dialogs.messages.empty());
    // Playback has already been reset by then, but the host hears of no new stage, no reload and
    // no "Complete".
    EXPECT_EQ(host.calls, (Strings{"choose", "reset"}));
}

// The first flag digit becomes 2 only if the notes were both wanted and found. Missing notes do
// not stop the import; the stage is appended with a 1.
TEST_F(StageImportTest, raceModeNotesAreCopiedOnlyWhenAskedForAndPresent) {
    struct Case {
        const char* what;
        bool yes;
        bool present;
        const char* flags;
    };
    const Case cases[] = {{"asked for and present", true, true, "2000000000"},
                          {"not asked for", false, true, "1000000000"},
                          {"asked for but missing", true, false, "1000000000"}};
    int stage = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases use the same video, so the notes copied in the first one would otherwise still
        // be there and fail the second.
        std::remove((env.eventFolder() + "/videos/SS4.twn").c_str());
        test::writeSetting(RecorderSettings::kRaceModeNotes,
                           env.root().path() + (c.present ? "/rumi/RaceNotes.twn" : "/rumi/gone.twn"));
        host.chosen = video();
        answer({false, true, c.yes}, {"SS4", "10000", "1", "0"});
        import.insertNewVideo();
        EXPECT_EQ(stageLines(stage++)[12], c.flags);
        EXPECT_EQ(env.root().exists("event/videos/SS4.twn"), c.yes && c.present);
    }
}

TEST_F(StageImportTest, cancellingTheFileDialogChangesNothing) {
    const std::string before = stagesDef();
    // No chosen file stands for a cancelled dialog.
    host.chosen.reset();
    import.insertNewVideo();
    EXPECT_EQ(stagesDef(), before);
    EXPECT_TRUE(dialogs.confirmations.empty());
    EXPECT_TRUE(dialogs.inputBoxes.empty());
    // The fallback "unset" comes back only if the key is missing, which shows that no video was
    // remembered.
    EXPECT_EQ(ProfileFile::readString("Skrivar.ini", "Video", "Default import video", "unset"), "unset");
}

TEST_F(StageImportTest, aLeftOverBackupRefusesTheImportBeforeAnyQuestion) {
    // The text lets the last check see that the back-up was neither rewritten nor removed.
    test::touch(event("Stages.bak"), "the only good copy");
    const std::string before = stagesDef();
    host.chosen = video();
    import.insertNewVideo();
    EXPECT_EQ(dialogs.messages, (Strings{"A back-up file (Stages.bak) is present. Must be deleted first"}));
    EXPECT_TRUE(dialogs.confirmations.empty());
    EXPECT_EQ(stagesDef(), before);
    EXPECT_EQ(env.root().read("event/Stages.bak"), "the only good copy");
}

TEST_F(StageImportTest, theTickDeletesEverySearchPathAndTheNewStageStaysSelected) {
    // One path has backslashes and the other slashes; the folder has to go from both.
    test::writeStagesDef(env.eventFolder(),
                         {test::simpleStage("C:\\Rally\\SS1.avi"), test::simpleStage("/media/crew/SS2.avi")});
    host.selected = 0;
    // The session starts on stage 0, so the name SS4 found at the end can only come from the
    // import.
    StageFile::readStageRecord("", 0, session.record);
    host.deletePaths = true;
    host.chosen = video();
    answer({false, true, false}, {"SS4", "10000", "1", "0"});
    import.insertNewVideo();
    for (auto [n, name] : {std::pair{0, "SS1.avi"}, std::pair{1, "SS2.avi"}, std::pair{2, "SS4.avi"}})
        EXPECT_EQ(stageLines(n)[0], name);
    // The new stage is added and loaded first. The second reload comes after the paths have been
    // removed, with playback reset before it.
    EXPECT_EQ(host.calls, (Strings{"choose", "add SS4 at 2", "reload", "reset", "reload", "Complete"}));
    // The current stage is the new one, read again after the paths went.
    EXPECT_EQ(session.record.stageName, "SS4");
    EXPECT_EQ(session.record.videoFile, "SS4.avi");
}

TEST_F(StageImportTest, theFileDialogOffersTheVideosPlayedHereAndOpensInTheSettingsFolder) {
    // A cancelled choice still leaves the request behind, which is what the checks look at.
    host.chosen.reset();
    import.insertNewVideo();
    ASSERT_TRUE(host.request);
    EXPECT_EQ(host.request->defaultSuffix, "MPG");
    EXPECT_EQ(host.request->initialFolder, "") << "the default xxx.MPG names no folder";
    // Blanks at both ends and in place of the parentheses turn the patterns into separate words,
    // so a pattern is not found as part of a longer one.
    std::string patterns = " " + host.request->filter + " ";
    std::replace(patterns.begin(), patterns.end(), '(', ' ');
    std::replace(patterns.begin(), patterns.end(), ')', ' ');
    for (const char* pattern : {"*.MPG", "*.mpg", "*.AVI", "*.avi", "*.MP4", "*.mp4", "*.MOV", "*.mov",
                                "*.MKV", "*.MTS", "*.m2ts", "*.webm"})
        EXPECT_NE(patterns.find(std::string(" ") + pattern + " "), std::string::npos) << pattern;
    EXPECT_EQ(host.request->filter.rfind("Video files (*.MPG *.mpg *.AVI *.avi ", 0), 0u)
        << host.request->filter;

    struct Case {
        const char* setting;
        const char* folder;
    };
    // The folder is the part up to the last separator, with backslashes turned into slashes. A
    // bare file name gives no folder, and a relative folder stays relative.
    for (const Case& c : {Case{"/home/crew/videos/SS1.MPG", "/home/crew/videos/"},
                          Case{"C:\\Rally\\Videos\\SS1.MPG", "C:/Rally/Videos/"}, Case{"xxx.MPG", ""},
                          Case{"clips/SS1.mp4", "clips/"}}) {
        ASSERT_TRUE(Settings::write(Settings::kDefaultImportVideo, c.setting));
        import.insertNewVideo();
        EXPECT_EQ(host.request->initialFolder, c.folder) << c.setting;
    }
    // The import's own choice goes to Skrivar.ini, not to the folder it opens in.
    host.chosen = video();
    answer({false, true, false}, {"SS4", "10000", "1", "0"});
    import.insertNewVideo();
    EXPECT_EQ(Settings::read(Settings::kDefaultImportVideo), "clips/SS1.mp4");
}

// Stages.def takes a path in Windows-1252 and of at most 100 characters. A path that cannot be
// written so gives nullopt and a message, but one that is too long and lies in the event folder is
// kept by leaving that folder out.
TEST(StoredVideoPath, aPathStageDefCannotHoldIsRefusedOrMadeRelative) {
    test::TempFolder folder;
    // Without the folder 85 + 8 = 93 characters remain, which fits. The check after it makes sure
    // that the full path is over 100, as the length of the temporary folder is not known here.
    const std::string inside = folder.path() + "/" + std::string(85, 'd') + "/SS4.avi";
    ASSERT_GT(inside.size(), 100u);
    struct Case {
        std::string chosen;
        std::optional<std::string> stored;
    };
    const Case cases[] = {
        {"/videos/SS4.avi", "/videos/SS4.avi"},
        {"/videos/\xc3\x85re \xc3\xa9tape.avi", "/videos/\xc5re \xe9tape.avi"},  // to Windows-1252
        {"/videos/\xd0\xa1\xd0\xa1\x31.avi", std::nullopt},                      // Cyrillic: no Windows-1252
        {"/" + std::string(120, 'x') + "/SS4.avi", std::nullopt},
        {inside, std::string(85, 'd') + "/SS4.avi"},
    };
    for (const Case& c : cases) {
        std::string message;
        EXPECT_EQ(StageImport::storedVideoPath(c.chosen, folder.path(), &message), c.stored) << c.chosen;
        // There is a message exactly when no path is returned.
        EXPECT_EQ(message.empty(), c.stored.has_value()) << message;
    }
    // The event folder is the working folder.
    {
        test::IsolatedEnvironment env;
        const std::string deep = env.eventFolder() + "/" + std::string(90, 'e') + "/SS4.avi";
        // An empty event folder means the working folder, and the message pointer may be null. The
        // relative path has 90 + 8 = 98 characters, just within the limit.
        EXPECT_EQ(StageImport::storedVideoPath(deep, "", nullptr), std::string(90, 'e') + "/SS4.avi");
    }
    std::string message;
    StageImport::storedVideoPath("/" + std::string(120, 'x') + "/SS4.avi", folder.path(), &message);
    EXPECT_NE(message.find("longer than 100 characters"), std::string::npos) << message;
}

// The notes take their name from the stage's video, SS2.avi giving SS2.twn. Only the first flag
// digit changes, and the other stage keeps its flags.
TEST_F(StageImportTest, importingRaceModeNotesMarksTheSelectedStage) {
    test::writeStagesDef(env.eventFolder(), {test::simpleStage("SS1.avi"), test::simpleStage("SS2.avi")});
    host.selected = 1;
    StageFile::readStageRecord("", 1, session.record);
    // Changed in memory only. That the second and third digit reach the file shows that
    // session.record is what gets saved.
    session.record.stageFlags = "1110000000";
    import.importRaceModeNotesFromRumi();
    EXPECT_EQ(env.root().read("event/SS2.twn"), std::string(64, 'n'));
    EXPECT_EQ(stageLines(1)[12], "2110000000");
    EXPECT_EQ(stageLines(0)[12], "1000000000");
    EXPECT_EQ(host.calls, (Strings{"Complete"}));
    EXPECT_EQ(dialogs.messages, (Strings{"Done"}));

    // An existing notes file is replaced.
    test::touch(env.root().path() + "/rumi/RaceNotes.twn", "newer notes");
    import.importRaceModeNotesFromRumi();
    EXPECT_EQ(env.root().read("event/SS2.twn"), "newer notes");
}

// Missing notes end the import without a word, while the two refusals each give a message.
TEST_F(StageImportTest, importingRaceModeNotesDoesNothingWithoutThemAndIsRefusedLikeASave) {
    const std::string before = stagesDef();
    test::writeSetting(RecorderSettings::kRaceModeNotes, env.root().path() + "/rumi/gone.twn");
    import.importRaceModeNotesFromRumi();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(stagesDef(), before);

    // The notes are present again, so the refusals below cannot be put down to missing notes.
    test::writeSetting(RecorderSettings::kRaceModeNotes, env.root().path() + "/rumi/RaceNotes.twn");
    struct Case {
        const char* what;
        int selected;
        bool backup;
        const char* message;
    };
    for (const Case& c : {Case{"a left-over back-up", 0, true, StageFile::kBackupPresentMessage},
                          Case{"no stage selected", -1, false, "No stage is selected. Not saved"}}) {
        SCOPED_TRACE(c.what);
        dialogs.messages.clear();
        host.selected = c.selected;
        if (c.backup) test::touch(event("Stages.bak"), "left over");
        import.importRaceModeNotesFromRumi();
        // Otherwise the second case would meet the back-up of the first. With no file there the
        // call merely fails, which does not matter.
        std::remove(event("Stages.bak").c_str());
        EXPECT_EQ(dialogs.messages, (Strings{c.message}));
        // The checks must come before the copy, or a refused import would leave notes that the
        // stage's flags do not announce.
        EXPECT_FALSE(env.root().exists("event/SS1.twn")) << "nothing copied";
        EXPECT_EQ(stagesDef(), before);
    }
}
