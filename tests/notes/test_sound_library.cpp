// The character conversion of note texts, the sound library check at stage
// load, and the report of notes without a sound definition.
#include <gtest/gtest.h>

#include <QFile>
#include <string>
#include <vector>

#include "NotesRig.h"
#include "common/ErrorLog.h"
#include "common/TextLines.h"
#include "notes/MissingSounds.h"
#include "notes/NoteText.h"

using namespace ralvio;
using namespace ralvio::test;

// The lines work in pairs: the first is what to put in, the second what to look for. Each pair
// runs over the result of the pair before it.
TEST(NoteText, appliesTheAscToAnsPairsInFileOrder) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
        std::string converted;
    };
    // Exactly as long as the rest kept after a replacement, so the "yz" behind it in the last case
    // is just what gets lost.
    const std::string hundred(100, 'x');
    // In the case of "aa", each pass puts two characters in place of one and finds an "a" again,
    // so the text grows by one each time: 2 + 100 = 102. In "aXYb" the whole "XY" is looked for,
    // but only the X is replaced and the Y stays.
    for (const Case& c : std::vector<Case>{
             {"don\xB4t cut", {"'", "\xB4"}, "don't cut"},
             {"a-b-c", {"+", "-"}, "a+b+c"},                // every occurrence
             {"ab", {"b", "a", "c", "b"}, "cc"},            // in order: a->b, then b->c
             {"a\x96z", {"-", "\x96", "odd line"}, "a-z"},  // an incomplete last pair changes nothing
             {"aXYb", {"_", "XY"}, "a_Yb"},                 // one character goes, whatever the line
             {"abc", {"Q", ""}, "abc"},                     // an empty line is found nowhere
             {"", {"x", "a"}, ""},
             {"aa", {"aa", "a"}, std::string(102, 'a')},           // at most 100 times per pair...
             {"x-" + hundred + "yz", {"+", "-"}, "x+" + hundred},  // ...each keeping 100 characters after
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NoteText::convert(c.text, c.lines), c.converted);
    }
}

TEST(NoteText, trimsBlanksAndA5AtBothEnds) {
    // Blanks and the A5 character go in whatever order they are mixed, while the blank between the
    // two words stays.
    EXPECT_EQ(NoteText::trimWord(" \xA5 left long \xA5"), "left long");
    EXPECT_EQ(NoteText::trimWord("\xA5 \xA5"), "");
    EXPECT_EQ(NoteText::trimWord("120"), "120");
}

// --- The check at stage load ------------------------------------------------------

namespace {

struct LibraryCheck : ::testing::Test {
    LibraryCheck() {
        EXPECT_TRUE(createErrorLog());
        // The system words in a file of their own name, so the fixed files stand alone.
        rig.setLibrary(NotesRig::words(2, {"left"}), SoundDefinitionsBuilder().add(0, "error", "System.wav"));
        rig.setNotesStage(NotesFileBuilder{{.text = "left"}});
        // Picking a stage runs the check through this hook. It uses the rig by way of this
        // fixture, which owns both the loader and the calls.
        rig.loader.setSoundLibraryCheck([this] { rig.calls.soundLibrary().checkSoundLibrary(); });
        rig.loader.loadStageRecord();
    }
    // The error log's lines after the start date and time.
    std::vector<std::string> logged() const {
        std::vector<std::string> lines;
        TextLines::readFile(errorLogPath(), lines);
        // The minimum keeps the start within the list: a log of one line gives an empty result
        // instead of a start past the end.
        return std::vector<std::string>(lines.begin() + std::min<std::size_t>(2, lines.size()), lines.end());
    }
    // The path ends with a separator, as the tests append file names directly to it.
    std::string library() const { return rig.app.notes.soundLibrary; }
    NotesRig rig;
};

}  // namespace

TEST_F(LibraryCheck, aCompleteLibraryOffersTheSoundSwitchedOff) {
    rig.loader.stagePicked();
    // Off means that the sound can be switched on; NotPresent means that it is not offered at all.
    EXPECT_EQ(rig.view.available.noteSound, NoteSound::Off);
    EXPECT_TRUE(logged().empty());
}

TEST_F(LibraryCheck, aMissingOrv6WritesOneLineAtEachStageLoadAndOffersNoSound) {
    QFile::remove(QString::fromStdString(library() + "Orv6.wav"));
    rig.loader.stagePicked();
    EXPECT_EQ(rig.view.available.noteSound, NoteSound::NotPresent);
    // The log gives the name in the check's own spelling, "Orv6.WAV", and not in that of the file
    // removed, "Orv6.wav".
    EXPECT_EQ(logged(), std::vector<std::string>{library() + "Orv6.WAV missing"});
    rig.loader.stagePicked();
    EXPECT_EQ(logged(), std::vector<std::string>(2, library() + "Orv6.WAV missing"));
}

TEST_F(LibraryCheck, everyMissingFileIsLoggedUnderItsNameInOrder) {
    // Removed in another order than the one expected below, so the lines must follow the order of
    // the check itself.
    for (const char* name : {"Ralvio.RND", "ERROR.WAV", "SNDSYS.RND"})
        QFile::remove(QString::fromStdString(library() + name));
    rig.calls.soundLibrary().checkSoundLibrary();
    EXPECT_EQ(logged(),
              (std::vector<std::string>{library() + "ERROR.WAV missing", library() + "Ralvio.RND missing",
                                        library() + "SndSys.RND missing"}));
    EXPECT_EQ(rig.app.available.noteSound, NoteSound::NotPresent);
}

TEST_F(LibraryCheck, filesCountWhateverTheirLetterCase) {
    // Each rename changes nothing but the letter case. A rename that fails ends the test, as the
    // check would then pass on the old names.
    for (auto [from, to] :
         {std::pair{"Orv6.wav", "ORV6.WAV"}, {"SNDSYS.RND", "SndSys.rnd"}, {"ERROR.WAV", "error.wav"}})
        ASSERT_TRUE(
            QFile::rename(QString::fromStdString(library() + from), QString::fromStdString(library() + to)));
    rig.calls.soundLibrary().checkSoundLibrary();
    EXPECT_EQ(rig.app.available.noteSound, NoteSound::Off);
    EXPECT_TRUE(logged().empty());
}

TEST_F(LibraryCheck, notesThatAreNotRaceModeNotesAreNotCalled) {
    // Only the first character differs from the flags of race mode notes, which begin with 2.
    rig.app.stage.record.stageFlags = "1000000000";
    rig.calls.soundLibrary().checkSoundLibrary();
    EXPECT_EQ(rig.app.available.noteSound, NoteSound::NotPresent);
    EXPECT_TRUE(logged().empty());  // the library itself is complete
}

// --- Check for missing sound definitions -------------------------------------------

TEST_F(LibraryCheck, theReportListsExactlyTheNotesWithoutADefinition) {
    // The word is defined with a plain apostrophe while the note below has the B4 character, so it
    // is found only after the conversion.
    SoundDefinitionsBuilder defs = NotesRig::words(2, {"left", "don't cut"});
    defs.add(430, "120", "120.wav");
    rig.setLibrary(defs, SoundDefinitionsBuilder().add(430, "150", "150.wav"));  // never looked in
    // Three notes must be reported: 150 is defined only among the system words, the second 120 has
    // code 2 where the definition has 430, and #SS1 has no definition.
    rig.setNotesStage(
        NotesFileBuilder{{.code = 2, .text = " left", .wrcCallTrip = 1400},
                         {.code = 430, .text = "120", .wrcCallTrip = 1520},
                         {.code = 430, .text = "150", .wrcCallTrip = 1530},
                         {.code = 2, .text = "120", .wrcCallTrip = 1540},       // another code
                         {.code = 126, .text = " #SS1 ", .wrcCallTrip = 1550},  // whatever its code
                         {.code = 2, .text = " don\xB4t cut", .wrcCallTrip = 1560}});
    // The library and the notes were replaced after the fixture had loaded the stage, so it is
    // loaded again before the check.
    rig.loader.loadStageRecord();
    MissingSounds::check(rig.app, rig.calls.soundLibrary(), rig.dialogs);
    EXPECT_EQ(rig.dialogs.messages,
              std::vector<std::string>{"Check file \"MissingSounds.txt\" for missing items"});
    std::string report;
    ASSERT_TRUE(TextLines::readBytes(rig.file("MissingSounds.txt"), report));
    // A line holds the WRC call trip, the code and the trimmed text. The lines keep the order of
    // the notes and end with CR LF.
    EXPECT_EQ(report, "1530 430 <150>\r\n1540 2 <120>\r\n1550 126 <#SS1>\r\n");
}

TEST_F(LibraryCheck, aCompleteStageSaysNoMissingItemsAndReplacesAnOldReport) {
    // The old report has another letter case. The new one must go into this same file, with no
    // second file beside it.
    touch(rig.file("missingsounds.TXT"), "old\r\n");
    rig.loader.loadStageRecord();
    MissingSounds::check(rig.app, rig.calls.soundLibrary(), rig.dialogs);
    EXPECT_EQ(rig.dialogs.messages, std::vector<std::string>{"No missing items"});
    // Starts as something other than empty, so the comparison below shows that an empty file was
    // really read.
    std::string report = "?";
    ASSERT_TRUE(TextLines::readBytes(rig.file("missingsounds.TXT"), report));
    EXPECT_EQ(report, "");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(rig.file("MissingSounds.txt"))));
}

TEST_F(LibraryCheck, withoutRaceModeNotesThereIsNothingToCheck) {
    rig.loader.loadStageRecord();
    // First the notes file is there but the flags are wrong, then the flags are right but the file
    // is gone. The case that deletes the file has to come last, as nothing restores it.
    for (auto [flags, notes] : {std::pair{"1000000000", true}, {"2000000000", false}}) {
        SCOPED_TRACE(flags);
        rig.app.stage.record.stageFlags = flags;
        if (!notes) QFile::remove(QString::fromStdString(rig.file("SS1.twn")));
        // The recorder keeps its messages, so without this the second case would also see the
        // message of the first.
        rig.dialogs.messages.clear();
        MissingSounds::check(rig.app, rig.calls.soundLibrary(), rig.dialogs);
        EXPECT_EQ(rig.dialogs.messages, std::vector<std::string>{"No notes available for this stage"});
    }
    // Neither case may leave a report behind, not even an empty one.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(rig.file("MissingSounds.txt"))));
}
