/*
 * Checks reading, saving, creating and converting Stages.def, an event's text file of stages. Its
 * first line counts the lines before the first stage, its second the lines of each stage; the
 * event name and free lines follow, then one block per stage. The tests write such a file into a
 * temporary folder, call StageFile, and compare the result, the file's exact bytes and whether a
 * Stages.bak was left. Failures are provoked by bad lines, missing rights and a limit on file
 * size, and must leave the old file as it was.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QFileInfo>

#include <string>
#include <vector>

#include "catalogue/StageFile.h"
#include "common/Numbers.h"
#include "common/TextLines.h"
#include "support/ChildProcess.h"
#include "support/TestSupport.h"

using namespace ralvio;
using ralvio::test::inChildWithFileSizeLimit;
using ralvio::test::TempFolder;
using ralvio::test::withoutRootRights;

namespace {

// One stage block as a hand-written file would hold it.
std::vector<std::string> block(const std::string& video, const std::string& name,
                               const std::string& tripAtFF) {
    // Tests change single lines by their place here: 0 video, 1 name, 2 tripAtFF, 3 unit factor, 4
    // dx, 5 tripAtSOM, 6 tripAtStartOfStage, 7 to 11 the map alignment, 12 the flags, 13
    // hideLowerPercent.
    return {video,   name,  tripAtFF,     "1",    " 1.00000000000000E+0000",
            "-120",  "40",  "18.0",       "59.0", "0.001",
            "0.002", "0.0", "2010000000", "25"};
}

std::string crlf(const std::vector<std::string>& lines) {
    // Input and expected files go through the same join, so a comparison of whole files also fixes
    // the line ends that a save writes.
    return TextLines::join(lines);
}

std::vector<std::string> threeStageLines() {
    // Four header lines, then 14 lines per stage: the stages begin at indexes 4, 18 and 32, which
    // the tests below use to reach a field.
    std::vector<std::string> lines = {"4", "14", "Rally Sweden", "free text"};
    for (const auto& b :
         {block("SS1.MPG", "Stage one", "9000"), block("C:\\Rally\\SS2.avi", "Stage two", "8000"),
          block("SS3.mpg", "Stage three", "7000")})
        lines.insert(lines.end(), b.begin(), b.end());
    return lines;
}

// The values differ from those of block(), so a test can tell a record that was kept or saved from
// one freshly read. Negative and very small numbers are among them to show how signs and exponents
// are written.
StageRecord sampleRecord() {
    StageRecord s;
    s.videoFile = "new/SS1.MPG";
    s.stageName = "Renamed";
    s.tripAtFF = 12345;
    s.unitFactor = 1.6093;
    s.dx = 0.5;
    s.tripAtSOM = -7;
    s.tripAtStartOfStage = 100;
    s.mapOffsetX = 18.5;
    s.mapOffsetY = -59.25;
    s.mapScaleX = 1e-5;
    s.mapScaleY = 2e-5;
    s.mapRotation = -0.125;
    s.stageFlags = "2110000000";
    s.hideLowerPercent = 30;
    return s;
}

class StageFileTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no Stages.def or Stages.bak carries over
    // from one test to the next.
    TempFolder dir;
    std::string folder() const { return dir.path(); }
};

}  // namespace

// The header length 4 includes the two count lines, so a new file has exactly four lines: both
// counts, the name and an empty one.
TEST_F(StageFileTest, newFileHoldsCountsEventNameAndAnEmptyLine) {
    ASSERT_TRUE(StageFile::createStageFile(folder(), "Rally").ok);
    EXPECT_EQ(dir.read("Stages.def"), "4\r\n14\r\nRally\r\n\r\n");

    StageFile::Catalogue c;
    ASSERT_TRUE(StageFile::readCatalogue(folder(), c).ok);
    EXPECT_EQ(c.eventName, "Rally");
    EXPECT_TRUE(c.stageNames.empty());
    // A file just created must not ask for conversion.
    EXPECT_FALSE(StageFile::needsNormalising(folder()));

    // An existing file is never overwritten by a new one.
    EXPECT_FALSE(StageFile::createStageFile(folder(), "Other").ok);
    EXPECT_EQ(dir.read("Stages.def"), "4\r\n14\r\nRally\r\n\r\n");
}

TEST_F(StageFileTest, catalogueListsTheStageNamesInFileOrder) {
    dir.write("Stages.def", crlf(threeStageLines()));
    StageFile::Catalogue c;
    ASSERT_TRUE(StageFile::readCatalogue(folder(), c).ok);
    EXPECT_EQ(c.eventName, "Rally Sweden");
    EXPECT_EQ(c.stageNames, (std::vector<std::string>{"Stage one", "Stage two", "Stage three"}));

    // LF line ends and no final line end read the same.
    std::string lf;
    for (const auto& l : threeStageLines()) lf += l + "\n";
    // Drops the last line feed, so the final "25" ends with the file; the third stage must still
    // count as whole.
    lf.pop_back();
    dir.write("Stages.def", lf);
    ASSERT_TRUE(StageFile::readCatalogue(folder(), c).ok);
    EXPECT_EQ(c.stageNames.size(), 3u);
    EXPECT_EQ(c.stageNames.back(), "Stage three");
}

// Stage indexes start at 0, so index 1 reads the block at lines[18] to lines[31]. Each
// neighbouring field has a different value where it matters, except the unit factor and dx, which
// are both 1.
TEST_F(StageFileTest, readsEveryFieldOfTheChosenStage) {
    dir.write("Stages.def", crlf(threeStageLines()));
    StageRecord s;
    ASSERT_TRUE(StageFile::readStageRecord(folder(), 1, s).ok);
    EXPECT_EQ(s.videoFile, "C:\\Rally\\SS2.avi");
    EXPECT_EQ(s.stageName, "Stage two");
    EXPECT_EQ(s.tripAtFF, 8000);
    EXPECT_EQ(s.unitFactor, 1.0);
    EXPECT_EQ(s.dx, 1.0);
    EXPECT_EQ(s.tripAtSOM, -120);
    EXPECT_EQ(s.tripAtStartOfStage, 40);
    EXPECT_EQ(s.mapOffsetX, 18.0);
    EXPECT_EQ(s.mapOffsetY, 59.0);
    EXPECT_EQ(s.mapScaleX, 0.001);
    EXPECT_EQ(s.mapScaleY, 0.002);
    EXPECT_EQ(s.mapRotation, 0.0);
    EXPECT_EQ(s.stageFlags, "2010000000");
    EXPECT_EQ(s.hideLowerPercent, 25);
}

TEST_F(StageFileTest, readingCutsStringsIgnoresTextAfterNumbersAndRepairsFlags) {
    std::vector<std::string> lines = {"4", "14", "Event", ""};
    // Both strings are cut to 100 characters: the video from 120, the name from 101, just one over
    // the limit. The number is found between leading blanks and trailing text, so "  9000 m" gives
    // 9000.
    std::vector<std::string> b = block(std::string(120, 'v'), std::string(101, 'n'), "  9000 m");
    b[3] = "1.6093 miles";
    b[4] = "  2.5E-0001";
    for (int i = 7; i <= 11; ++i) b[i] = "0";  // the import writes the alignment as "0"
    b[12] = "21";                              // flags of the wrong length
    b[13] = "40%";
    lines.insert(lines.end(), b.begin(), b.end());
    dir.write("Stages.def", crlf(lines));

    StageRecord s;
    ASSERT_TRUE(StageFile::readStageRecord(folder(), 0, s).ok);
    EXPECT_EQ(s.videoFile, std::string(100, 'v'));
    EXPECT_EQ(s.stageName, std::string(100, 'n'));
    EXPECT_EQ(s.tripAtFF, 9000);
    EXPECT_EQ(s.unitFactor, 1.6093);
    EXPECT_EQ(s.dx, 0.25);
    EXPECT_EQ(s.mapOffsetX, 0.0);
    EXPECT_EQ(s.mapOffsetY, 0.0);
    EXPECT_EQ(s.mapScaleX, 0.0);
    EXPECT_EQ(s.mapScaleY, 0.0);
    EXPECT_EQ(s.mapRotation, 0.0);
    EXPECT_EQ(s.stageFlags, "1000000000");
    EXPECT_EQ(s.hideLowerPercent, 40);

    // Lengths 0 and 11, with the 2 tried above, lie on both sides of the ten characters that flags
    // must have. lines[4 + 12] is the flags line of the first stage, behind the four header lines.
    for (const char* flags : {"", "12345678901"}) {
        lines[4 + 12] = flags;
        dir.write("Stages.def", crlf(lines));
        ASSERT_TRUE(StageFile::readStageRecord(folder(), 0, s).ok);
        EXPECT_EQ(s.stageFlags, "1000000000") << '"' << flags << '"';
    }
}

// Reading does not fail for an index outside the file: a negative one leaves the caller's record
// alone, one past the end clears it. Saving refuses both, as
// saveWithAnIndexThatNamesNoStageWritesNothing shows.
TEST_F(StageFileTest, indexPastTheEndGivesAnEmptyRecordAndNegativeKeepsTheOld) {
    dir.write("Stages.def", crlf(threeStageLines()));
    StageRecord s = sampleRecord();
    ASSERT_TRUE(StageFile::readStageRecord(folder(), -1, s).ok);
    EXPECT_EQ(s.stageName, "Renamed");
    EXPECT_EQ(s.tripAtFF, 12345);

    ASSERT_TRUE(StageFile::readStageRecord(folder(), 5, s).ok);
    EXPECT_EQ(s.videoFile, "");
    EXPECT_EQ(s.stageName, "");
    EXPECT_EQ(s.tripAtFF, 0);
    EXPECT_EQ(s.unitFactor, 0.0);
    EXPECT_EQ(s.dx, 0.0);
    EXPECT_EQ(s.mapRotation, 0.0);
    // Even an empty record gets flags of full length, the same default that replaces flags of a
    // wrong length.
    EXPECT_EQ(s.stageFlags, "1000000000");
    EXPECT_EQ(s.hideLowerPercent, 0);
}

TEST_F(StageFileTest, headerLengthDecidesWhereStagesStart) {
    // Three header lines after the counts: the event name and two free lines.
    std::vector<std::string> lines = {"5", "14", "Event", "", "more"};
    const auto b = block("SS9.avi", "Nine", "900");
    lines.insert(lines.end(), b.begin(), b.end());
    dir.write("Stages.def", crlf(lines));
    StageRecord s;
    ASSERT_TRUE(StageFile::readStageRecord(folder(), 0, s).ok);
    EXPECT_EQ(s.stageName, "Nine");
    StageFile::Catalogue c;
    ASSERT_TRUE(StageFile::readCatalogue(folder(), c).ok);
    EXPECT_EQ(c.stageNames, std::vector<std::string>{"Nine"});
}

TEST_F(StageFileTest, numberLineWithTextFailsNamingFileAndLineAndKeepsTheRecord) {
    auto lines = threeStageLines();
    lines[4 + 14 + 4] = "abc";  // dx of stage 1, line 23
    dir.write("Stages.def", crlf(lines));
    StageRecord s = sampleRecord();
    const auto r = StageFile::readStageRecord(folder(), 1, s);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("Stages.def"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("line 23"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("abc"), std::string::npos) << r.message;
    // The name stands three lines before the bad dx, so a reader that filled the record as it went
    // would have left "Stage two" here. A failed read must change nothing.
    EXPECT_EQ(s.stageName, "Renamed");

    // Other stages still read, and a save of the broken stage is refused
    // without touching the file.
    EXPECT_TRUE(StageFile::readStageRecord(folder(), 0, s).ok);
    const std::string before = dir.read("Stages.def");
    // Now the header length itself cannot be read, so the place of stage 0 is unknown and the save
    // has to give up.
    lines[0] = "x4";
    dir.write("Stages.def", crlf(lines));
    const auto save = StageFile::saveStageRecord(folder(), 0, sampleRecord());
    EXPECT_FALSE(save.ok);
    EXPECT_NE(save.message.find("line 1"), std::string::npos) << save.message;
    EXPECT_EQ(dir.read("Stages.def"), crlf(lines));
    EXPECT_FALSE(dir.exists("Stages.bak"));
}

TEST_F(StageFileTest, missingFileFailsWithAMessage) {
    // The four calls run while the list is built, and each must name the file it did not find.
    StageRecord s;
    StageFile::Catalogue c;
    for (const auto& r :
         {StageFile::readStageRecord(folder(), 0, s), StageFile::readCatalogue(folder(), c),
          StageFile::saveStageRecord(folder(), 0, s), StageFile::normaliseStageFile(folder())}) {
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find("Stages.def"), std::string::npos) << r.message;
    }
    StageFile::Result r;
    // The answer false alone could mean a file in good order; the result passed by pointer tells
    // that the file could not be read.
    EXPECT_FALSE(StageFile::needsNormalising(folder(), &r));
    EXPECT_FALSE(r.ok);
    // None of the calls may create the file as a side effect, not even the save or the conversion.
    EXPECT_FALSE(dir.exists("Stages.def"));
}

TEST_F(StageFileTest, savingStageZeroRewritesOnlyItsLinesAndTheCounts) {
    auto lines = threeStageLines();
    // Both counts still read as 4 and 14, since text after a number is ignored, and the save
    // writes them back as "4" and "14".
    lines[0] = " 4 header";  // counts are rewritten as plain integers
    lines[1] = "14.0";
    dir.write("Stages.def", crlf(lines));

    const StageRecord s = sampleRecord();
    ASSERT_TRUE(StageFile::saveStageRecord(folder(), 0, s).ok);
    EXPECT_FALSE(dir.exists("Stages.bak"));

    auto expected = threeStageLines();
    // Integers are written plainly. Other numbers get one digit before the point and 14 after, a
    // four-digit exponent, and a blank in place of a plus sign: 18.5 becomes "
    // 1.85000000000000E+0001", and -0.125 becomes "-1.25000000000000E-0001".
    const std::vector<std::string> written = {"new/SS1.MPG",
                                              "Renamed",
                                              "12345",
                                              " 1.60930000000000E+0000",
                                              " 5.00000000000000E-0001",
                                              "-7",
                                              "100",
                                              " 1.85000000000000E+0001",
                                              "-5.92500000000000E+0001",
                                              " 1.00000000000000E-0005",
                                              " 2.00000000000000E-0005",
                                              "-1.25000000000000E-0001",
                                              "2110000000",
                                              "30"};
    // Only indexes 4 to 17 change; the comparison of the whole file then proves that the event
    // name, the free line and the other two stages stayed as they were.
    std::copy(written.begin(), written.end(), expected.begin() + 4);
    EXPECT_EQ(dir.read("Stages.def"), crlf(expected));

    StageRecord back;
    ASSERT_TRUE(StageFile::readStageRecord(folder(), 0, back).ok);
    // Comparing the lines made from the record read back covers all 14 fields at once, to the
    // precision of the file.
    EXPECT_EQ(StageFile::stageLines(back), written);
}

TEST_F(StageFileTest, savingTheLastStageKeepsTheStagesBefore) {
    dir.write("Stages.def", crlf(threeStageLines()));
    ASSERT_TRUE(StageFile::saveStageRecord(folder(), 2, sampleRecord()).ok);
    auto expected = threeStageLines();
    const auto written = StageFile::stageLines(sampleRecord());
    // Behind the four header lines stand two stages of 14 lines, so the last stage starts at index
    // 32.
    std::copy(written.begin(), written.end(), expected.begin() + 4 + 28);
    EXPECT_EQ(dir.read("Stages.def"), crlf(expected));
}

TEST_F(StageFileTest, saveWithAnIndexThatNamesNoStageWritesNothing) {
    const std::string original = crlf(threeStageLines());
    // With three stages 2 is the last valid index, so 3 is the first that must be refused: a save
    // never appends a stage.
    for (int n : {-1, 3, 4, 1000}) {
        dir.write("Stages.def", original);
        EXPECT_FALSE(StageFile::saveStageRecord(folder(), n, sampleRecord()).ok) << n;
        EXPECT_EQ(dir.read("Stages.def"), original) << n;
        EXPECT_FALSE(dir.exists("Stages.bak")) << n;
    }
    // In a file without stages even index 0 names nothing, and the header must stay untouched.
    TempFolder empty;
    ASSERT_TRUE(StageFile::createStageFile(empty.path(), "Rally").ok);
    EXPECT_FALSE(StageFile::saveStageRecord(empty.path(), 0, sampleRecord()).ok);
    EXPECT_EQ(empty.read("Stages.def"), "4\r\n14\r\nRally\r\n\r\n");
}

TEST_F(StageFileTest, leftOverBackupRefusesTheSave) {
    const std::string original = crlf(threeStageLines());
    dir.write("Stages.def", original);
    // A back-up may be the only good copy from an earlier save, so the save must neither replace
    // nor delete it.
    dir.write("Stages.bak", "old");
    const auto r = StageFile::saveStageRecord(folder(), 0, sampleRecord());
    EXPECT_FALSE(r.ok);
    // The text is spelled out here, while later tests compare with kBackupPresentMessage; a change
    // of the wording shows up in this place.
    EXPECT_EQ(r.message, "A back-up file (Stages.bak) is present. Must be deleted first");
    EXPECT_EQ(dir.read("Stages.def"), original);
    EXPECT_EQ(dir.read("Stages.bak"), "old");
}

TEST_F(StageFileTest, convertsThirteenLineStagesToFourteen) {
    std::vector<std::string> lines = {"4", "13", "Old event", ""};
    for (const char* name : {"A", "B"}) {
        auto b = block(std::string(name) + ".avi", name, "100");
        // Takes off the fourteenth line, hideLowerPercent, which leaves a stage of 13 lines as the
        // second count says.
        b.pop_back();
        lines.insert(lines.end(), b.begin(), b.end());
    }
    dir.write("Stages.def", crlf(lines));
    ASSERT_TRUE(StageFile::needsNormalising(folder()));
    ASSERT_TRUE(StageFile::normaliseStageFile(folder()).ok);
    EXPECT_FALSE(dir.exists("Stages.bak"));

    std::vector<std::string> expected = {"4", "14", "Old event", ""};
    for (const char* name : {"A", "B"}) {
        auto b = block(std::string(name) + ".avi", name, "100");
        // The conversion adds "0" as the missing last line of each stage, so hideLowerPercent
        // reads as 0 and not as the 25 of block().
        b.back() = "0";
        expected.insert(expected.end(), b.begin(), b.end());
    }
    EXPECT_EQ(dir.read("Stages.def"), crlf(expected));
    EXPECT_FALSE(StageFile::needsNormalising(folder()));
    StageRecord s;
    ASSERT_TRUE(StageFile::readStageRecord(folder(), 1, s).ok);
    EXPECT_EQ(s.stageName, "B");
    EXPECT_EQ(s.hideLowerPercent, 0);
}

TEST_F(StageFileTest, conversionKeepsHeaderLinesAndTheirCount) {
    // A header of three lines is filled up to four with an empty line and its count follows. One
    // of six lines keeps its length and its free lines; only the lines per stage change.
    const struct {
        std::vector<std::string> header;
        std::vector<std::string> convertedHeader;
    } cases[] = {
        {{"3", "14", "Short"}, {"4", "14", "Short", ""}},
        {{"6", "12", "Long", "", "keep me", "and me"}, {"6", "14", "Long", "", "keep me", "and me"}},
    };
    for (const auto& c : cases) {
        auto lines = c.header;
        auto b = block("S.avi", "Only", "5");
        const int l = std::stoi(c.header[1]);
        // Cuts the block to the length its header gives: 14 leaves it whole, 12 drops the flags
        // and hideLowerPercent.
        b.resize(l);
        lines.insert(lines.end(), b.begin(), b.end());
        dir.write("Stages.def", crlf(lines));
        ASSERT_TRUE(StageFile::normaliseStageFile(folder()).ok);

        auto expected = c.convertedHeader;
        // Each missing line is expected as "0", so the stage of 12 lines gains two of them.
        b.resize(14, "0");
        expected.insert(expected.end(), b.begin(), b.end());
        EXPECT_EQ(dir.read("Stages.def"), crlf(expected)) << c.header[0];
        StageRecord s;
        ASSERT_TRUE(StageFile::readStageRecord(folder(), 0, s).ok);
        EXPECT_EQ(s.stageName, "Only");
    }
}

TEST_F(StageFileTest, conversionRefusesStagesWhoseCountsItCannotMatch) {
    const std::string stage = crlf(block("S.avi", "Only", "5"));
    // Stage lines are present in each case, but the counts do not fit them: 15 or 0 lines per
    // stage, an empty or a negative header length, and 14 lines where stages of 13 are announced.
    // A guess could move values into the wrong fields, so the file must stay byte for byte.
    for (const std::string& original :
         {"4\r\n15\r\nE\r\n\r\n" + stage, "4\r\n0\r\nE\r\n\r\n" + stage, "\r\n14\r\nE\r\n\r\n" + stage,
          "-2\r\n14\r\nE\r\n\r\n" + stage, "2\r\n13\r\n" + stage}) {
        dir.write("Stages.def", original);
        const auto r = StageFile::normaliseStageFile(folder());
        EXPECT_FALSE(r.ok) << original;
        EXPECT_NE(r.message.find("Stages.def"), std::string::npos) << r.message;
        EXPECT_EQ(dir.read("Stages.def"), original);
        EXPECT_FALSE(dir.exists("Stages.bak"));
    }
}

// A file without stage lines holds nothing the counts could spoil: it becomes
// the usual header and start-up goes on.
TEST_F(StageFileTest, aFileThatIsEmptyOrOnlyAHeaderIsConverted) {
    // Counts that would be refused beside stage lines are replaced here: header lengths of -1 and
    // 999999999 become 4, and 15 or 0 lines per stage become 14. Surplus empty lines at the end
    // go, as in the fourth case. A header whose six lines are really there keeps its 6.
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"", "4\r\n14\r\n\r\n\r\n"},
        {"\r\n\r\n\r\n", "4\r\n14\r\n\r\n\r\n"},
        {"4\r\n13\r\nE\r\n", "4\r\n14\r\nE\r\n\r\n"},
        {"4\r\n15\r\nE\r\n\r\n\r\n\r\n", "4\r\n14\r\nE\r\n\r\n"},
        {"-1\r\n14\r\nRally", "4\r\n14\r\nRally\r\n\r\n"},
        {"999999999\r\n13\r\nE\r\n", "4\r\n14\r\nE\r\n\r\n"},
        {"6\r\n0\r\nLong\r\n\r\nkeep\r\nme\r\n", "6\r\n14\r\nLong\r\n\r\nkeep\r\nme\r\n"},
    };
    for (const auto& c : cases) {
        dir.write("Stages.def", c.before);
        ASSERT_TRUE(StageFile::needsNormalising(folder())) << c.before;
        const auto r = StageFile::normaliseStageFile(folder());
        ASSERT_TRUE(r.ok) << c.before << ": " << r.message;
        EXPECT_EQ(dir.read("Stages.def"), c.after) << c.before;
        EXPECT_FALSE(dir.exists("Stages.bak"));
        StageFile::Catalogue catalogue;
        // The converted header must also read as an event without stages, not only match as text.
        ASSERT_TRUE(StageFile::readCatalogue(folder(), catalogue).ok);
        EXPECT_TRUE(catalogue.stageNames.empty()) << c.before;
    }
}

TEST_F(StageFileTest, aFileAlreadyInItsConvertedFormIsNotRewritten) {
    auto lines = std::vector<std::string>{"6", "14", "Long", "", "keep me", "and me"};
    const auto b = block("S.avi", "Only", "5");
    lines.insert(lines.end(), b.begin(), b.end());
    dir.write("Stages.def", crlf(lines));
    struct stat before {
    }, after{};
    ASSERT_EQ(::stat(dir.file("Stages.def").c_str(), &before), 0);
    // The header length 6 is enough for needsNormalising to answer true, although the stages
    // already have 14 lines. The conversion then succeeds without writing, so asking again would
    // give the same answer.
    ASSERT_TRUE(StageFile::needsNormalising(folder()));
    ASSERT_TRUE(StageFile::normaliseStageFile(folder()).ok);
    ASSERT_EQ(::stat(dir.file("Stages.def").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);  // a replaced file would be a new one
    EXPECT_EQ(dir.read("Stages.def"), crlf(lines));
}

TEST_F(StageFileTest, conversionRefusesWhileABackupIsPresentAndChangesNothing) {
    // With 13 lines per stage this file does need converting, so the refusal can only come from
    // the back-up.
    dir.write("Stages.def", "4\r\n13\r\nE\r\n\r\n");
    dir.write("Stages.bak", "the only good copy");
    const auto r = StageFile::normaliseStageFile(folder());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, StageFile::kBackupPresentMessage);
    EXPECT_EQ(dir.read("Stages.def"), "4\r\n13\r\nE\r\n\r\n");
    EXPECT_EQ(dir.read("Stages.bak"), "the only good copy");
}

TEST_F(StageFileTest, aConversionOrCreationThatFailsHalfWayLeavesTheOldFileAndNoBackup) {
    std::vector<std::string> lines = {"4", "13", "Old event", ""};
    // Twenty stages each gain a line "0" with its line end, three bytes, so the converted file is
    // 60 bytes longer than the old one. A limit of 10 bytes above the old size is therefore
    // reached part of the way through.
    for (int i = 0; i < 20; ++i) {
        auto b = block("S" + std::to_string(i) + ".avi", "Stage", "100");
        b.pop_back();
        lines.insert(lines.end(), b.begin(), b.end());
    }
    const std::string original = crlf(lines);
    dir.write("Stages.def", original);
    // The limit applies in a child process, so the test itself can go on writing files. The
    // lambda's answer comes back as the result, and the files are examined here afterwards.
    EXPECT_TRUE(inChildWithFileSizeLimit(static_cast<long>(original.size() + 10), [&] {
        const auto r = StageFile::normaliseStageFile(folder());
        return !r.ok && r.message.find("not converted") != std::string::npos;
    }));
    EXPECT_EQ(dir.read("Stages.def"), original);
    EXPECT_FALSE(dir.exists("Stages.bak"));

    // A first start on a full disk leaves no empty catalogue behind.
    TempFolder fresh;
    // The new file would need 16 bytes; a limit of 3 is used up by the first line, "4" and its
    // line end.
    EXPECT_TRUE(
        inChildWithFileSizeLimit(3, [&] { return !StageFile::createStageFile(fresh.path(), "Rally").ok; }));
    EXPECT_FALSE(fresh.exists("Stages.def"));
}

TEST_F(StageFileTest, aHugeBadLineIsQuotedByItsBeginningOnly) {
    // The second text consists of zero bytes: it must be neither taken for an empty line nor cut
    // short at its first byte.
    for (const std::string& first : {std::string(8'000'000, 'x'), std::string(1'000'000, '\0')}) {
        dir.write("Stages.def", first + "\r\n14\r\nE\r\n\r\n");
        StageFile::Catalogue c;
        const auto r = StageFile::readCatalogue(folder(), c);
        EXPECT_FALSE(r.ok);
        EXPECT_LT(r.message.size(), 300u) << r.message.substr(0, 300);
        EXPECT_NE(r.message.find("line 1"), std::string::npos) << r.message;
        // The message gives the line's full length, 8000000 or 1000000 characters, in place of its
        // text, and stays below 300 bytes.
        EXPECT_NE(r.message.find(std::to_string(first.size()) + " characters"), std::string::npos)
            << r.message;
    }
}

// Only stages.def, STAGES.BAK and the like: the event's own files, read and
// written under their own names.
TEST_F(StageFileTest, filesOfAnotherLetterCaseAreTheEventsFiles) {
    dir.write("stages.def", crlf(threeStageLines()));
    EXPECT_TRUE(StageFile::exists(folder()));
    EXPECT_FALSE(StageFile::createStageFile(folder(), "Rally").ok);
    StageFile::Catalogue c;
    ASSERT_TRUE(StageFile::readCatalogue(folder(), c).ok);
    EXPECT_EQ(c.stageNames.size(), 3u);
    ASSERT_TRUE(StageFile::saveStageRecord(folder(), 1, sampleRecord()).ok);
    // Where file names differ by case, a save under the fixed name would leave two files side by
    // side, with the old one still holding the former stage.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(dir.file("Stages.def"))));
    StageRecord back;
    ASSERT_TRUE(StageFile::readStageRecord(folder(), 1, back).ok);
    EXPECT_EQ(back.stageName, "Renamed");

    dir.write("STAGES.BAK", "left over");
    EXPECT_EQ(StageFile::saveStageRecord(folder(), 0, sampleRecord()).message,
              StageFile::kBackupPresentMessage);
    // The file already has the counts 4 and 14 and needs no conversion, yet the back-up is still
    // reported.
    EXPECT_EQ(StageFile::normaliseStageFile(folder()).message, StageFile::kBackupPresentMessage);
    EXPECT_EQ(dir.read("STAGES.BAK"), "left over");
}

TEST_F(StageFileTest, unwritableFolderFailsCleanly) {
    const std::string original = crlf(threeStageLines());
    dir.write("Stages.def", original);
    TempFolder fresh, older;
    // This file has 13 lines per stage, so its conversion has to write and cannot succeed by
    // finding nothing to do.
    older.write("Stages.def", "4\r\n13\r\nE\r\n\r\n");
    // Mode 0555 lets files in the folder be read but none be created, renamed or removed. The
    // files must therefore be written before this step.
    ASSERT_EQ(chmod(folder().c_str(), 0555), 0);
    ASSERT_EQ(chmod(fresh.path().c_str(), 0555), 0);
    ASSERT_EQ(chmod(older.path().c_str(), 0555), 0);
    // Root passes over permission bits, so the calls run without its rights; otherwise they would
    // succeed. The outcomes are gathered in one value and checked only after the folders are
    // writable again.
    const bool failedCleanly = withoutRootRights([&] {
        const auto save = StageFile::saveStageRecord(folder(), 0, sampleRecord());
        const auto convert = StageFile::normaliseStageFile(older.path());
        const auto create = StageFile::createStageFile(fresh.path(), "Rally");
        return !save.ok && save.message.find("Not saved") != std::string::npos && !convert.ok &&
               !convert.message.empty() && !create.ok &&
               create.message.find("Stages.def") != std::string::npos;
    });
    chmod(fresh.path().c_str(), 0755);
    chmod(older.path().c_str(), 0755);
    chmod(folder().c_str(), 0755);
    EXPECT_TRUE(failedCleanly);
    EXPECT_EQ(older.read("Stages.def"), "4\r\n13\r\nE\r\n\r\n");
    EXPECT_EQ(dir.read("Stages.def"), original);
    EXPECT_FALSE(dir.exists("Stages.bak"));
    EXPECT_FALSE(fresh.exists("Stages.def"));
}

TEST_F(StageFileTest, readOnlyStagesFileIsLeftWholeWithoutABackup) {
    const std::string original = crlf(threeStageLines());
    dir.write("Stages.def", original);
    // The folder is open to everyone and only the file is read-only. Replacing a file by renaming
    // needs rights on the folder alone, so the save has to respect the mode of the file itself.
    ASSERT_EQ(chmod(folder().c_str(), 0777), 0);
    ASSERT_EQ(chmod(dir.file("Stages.def").c_str(), 0444), 0);
    const bool failedCleanly = withoutRootRights([&] {
        const auto r = StageFile::saveStageRecord(folder(), 1, sampleRecord());
        return !r.ok && r.message.find("Stages.def") != std::string::npos;
    });
    chmod(dir.file("Stages.def").c_str(), 0644);
    chmod(folder().c_str(), 0700);
    EXPECT_TRUE(failedCleanly);
    EXPECT_EQ(dir.read("Stages.def"), original);
    EXPECT_FALSE(dir.exists("Stages.bak"));
}

TEST_F(StageFileTest, aSaveFailingHalfWayLeavesTheOldFileAndTheNextSaveWorks) {
    const std::string original = crlf(threeStageLines());
    dir.write("Stages.def", original);
    // The two strings of 100 characters replace 16 and 9, so the stage grows by at least 175
    // bytes, far beyond the 20 that the limit leaves.
    StageRecord longer = sampleRecord();
    longer.videoFile = std::string(100, 'v');
    longer.stageName = std::string(100, 'n');
    const bool failed = inChildWithFileSizeLimit(static_cast<long>(original.size() + 20), [&] {
        const auto r = StageFile::saveStageRecord(folder(), 1, longer);
        return !r.ok && r.message.find("Not saved") != std::string::npos;
    });
    EXPECT_TRUE(failed);
    EXPECT_EQ(dir.read("Stages.def"), original);
    EXPECT_FALSE(dir.exists("Stages.bak"));
    // The same save without the limit must succeed; a Stages.bak left by the failed attempt would
    // have refused it.
    ASSERT_TRUE(StageFile::saveStageRecord(folder(), 1, longer).ok);
    StageRecord back;
    ASSERT_TRUE(StageFile::readStageRecord(folder(), 1, back).ok);
    EXPECT_EQ(back.stageName, longer.stageName);
}

TEST(StageLines, keepEveryValueOnItsOwnLine) {
    StageRecord s = sampleRecord();
    // The carriage return and the line feed each become a blank, hence the two blanks expected
    // below. Written as they are, they would split the name and shift each field after it by a
    // line.
    s.stageName = "two\r\nlines";
    s.stageFlags = "21";
    const auto lines = StageFile::stageLines(s);
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[1], "two  lines");
    // Flags of a wrong length are replaced when written too, by the same default as on reading.
    EXPECT_EQ(lines[12], "1000000000");
}
