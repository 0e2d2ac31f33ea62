// Stages.def rewritten whole by the stage tools: the event name in place of
// line 3, and the file as the user edited it. Both keep to the Stages.bak
// protocol and leave the old file whole when they cannot write.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "catalogue/StageFile.h"
#include "common/TextLines.h"
#include "support/ChildProcess.h"
#include "support/TestSupport.h"

using namespace ralvio;
using ralvio::test::inChildWithFileSizeLimit;
using ralvio::test::TempFolder;
using ralvio::test::withoutRootRights;

namespace {

// The counts are written loosely on purpose: "04" is read as 4 and "14 lines" as 14. A rewrite
// that formatted the numbers afresh would change these bytes, and the comparison with the old text
// would show it.
std::string twoStages() {
    StageRecord one;
    one.videoFile = "SS1.MPG";
    one.stageName = "One";
    one.unitFactor = 1.0;
    one.dx = 1.0;
    // Copied after unitFactor and dx are set, so both stages have them and differ only in video
    // and name.
    StageRecord two = one;
    two.videoFile = "C:\\Rally\\SS2.avi";
    two.stageName = "Two";
    std::vector<std::string> lines = {"04", "14 lines", "Rally Sweden", "free text"};
    for (const StageRecord& s : {one, two})
        for (const std::string& line : StageFile::stageLines(s)) lines.push_back(line);
    return TextLines::join(lines);
}

// GoogleTest builds a new fixture object for each test, so no Stages.def or Stages.bak is carried
// over from one test to the next.
class StageFileRewrite : public ::testing::Test {
protected:
    TempFolder dir;
    std::string folder() const { return dir.path(); }
};

}  // namespace

TEST_F(StageFileRewrite, theEventNameReplacesLineThreeAndNothingElse) {
    const std::string before = twoStages();
    dir.write("Stages.def", before);
    ASSERT_TRUE(StageFile::setEventName(folder(), "Rally Norway").ok);
    // Made by editing the old bytes, not by a second join, so a change anywhere else in the file
    // fails the comparison. The 12 is the length of "Rally Sweden".
    std::string expected = before;
    expected.replace(expected.find("Rally Sweden"), 12, "Rally Norway");
    // The counts stay as they were written, "04" and text after them too.
    EXPECT_EQ(dir.read("Stages.def"), expected);
    EXPECT_FALSE(dir.exists("Stages.bak"));

    // A name typed with a line break stays one line.
    ASSERT_TRUE(StageFile::setEventName(folder(), "Rally\r\nNorway").ok);
    StageFile::Catalogue c;
    ASSERT_TRUE(StageFile::readCatalogue(folder(), c).ok);
    // CR and LF each become a space, hence two. A break kept in the name would add a header line,
    // and every stage would then be read one line off.
    EXPECT_EQ(c.eventName, "Rally  Norway");
    EXPECT_EQ(c.stageNames, (std::vector<std::string>{"One", "Two"}));
}

TEST_F(StageFileRewrite, aFileShorterThanItsHeaderGetsTheNameOnLineThree) {
    dir.write("Stages.def", "4\r\n14\r\n");
    ASSERT_TRUE(StageFile::setEventName(folder(), "Rally").ok);
    EXPECT_EQ(dir.read("Stages.def"), "4\r\n14\r\nRally\r\n");
}

TEST_F(StageFileRewrite, theEditedTextIsWrittenAsItStandsWithCrLfLines) {
    dir.write("Stages.def", twoStages());
    // Only the two counts are checked, so a stage of four lines with a word in place of a number
    // is accepted here, unlike in deleteSearchPaths. The lone CR in the last line has to go, since
    // it could be taken for a line end.
    const std::vector<std::string> edited = {"4",       "14",  "Rally",        "",
                                             "SS1.MPG", "One", "not a number", "a\rb"};
    ASSERT_TRUE(StageFile::replaceStageFile(folder(), edited).ok);
    EXPECT_EQ(dir.read("Stages.def"), "4\r\n14\r\nRally\r\n\r\nSS1.MPG\r\nOne\r\nnot a number\r\na b\r\n");
    EXPECT_FALSE(dir.exists("Stages.bak"));
    // Readers take what they can: the stage that was cut short is listed.
    StageFile::Catalogue c;
    ASSERT_TRUE(StageFile::readCatalogue(folder(), c).ok);
    EXPECT_EQ(c.stageNames, std::vector<std::string>{"One"});
}

// Without its two counts the program could not start on the file again.
TEST_F(StageFileRewrite, anEditedTextWhoseCountsAreNoNumbersIsNotWritten) {
    const std::string before = twoStages();
    dir.write("Stages.def", before);
    // Each case spoils one count and leaves the other good, so the message has to point to the
    // right line.
    const struct {
        std::vector<std::string> lines;
        const char* line;
    } cases[] = {
        {{"four", "14", "Rally", ""}, "line 1"},
        {{"4", "fourteen", "Rally", ""}, "line 2"},
    };
    for (const auto& c : cases) {
        const auto r = StageFile::replaceStageFile(folder(), c.lines);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.message.find(c.line), std::string::npos) << r.message;
        EXPECT_NE(r.message.find("Not saved"), std::string::npos) << r.message;
        EXPECT_EQ(dir.read("Stages.def"), before);
        EXPECT_FALSE(dir.exists("Stages.bak"));
    }
    // Blank counts read as 0, as they always have: the text is written.
    EXPECT_TRUE(StageFile::replaceStageFile(folder(), {}).ok);
    // No lines join to no bytes at all, not to a single line end.
    EXPECT_EQ(dir.read("Stages.def"), "");
}

TEST_F(StageFileRewrite, aBackUpLeftOverRefusesBothAndChangesNothing) {
    const std::string before = twoStages();
    dir.write("Stages.def", before);
    dir.write("Stages.bak", "the only good copy");
    // The refusal is compared with the whole message, so failing for some other reason does not
    // pass.
    EXPECT_EQ(StageFile::setEventName(folder(), "Other").message, StageFile::kBackupPresentMessage);
    EXPECT_EQ(StageFile::replaceStageFile(folder(), {"4", "14", "Other", ""}).message,
              StageFile::kBackupPresentMessage);
    EXPECT_EQ(dir.read("Stages.def"), before);
    EXPECT_EQ(dir.read("Stages.bak"), "the only good copy");
}

TEST_F(StageFileRewrite, aMissingFileIsReportedAndNotCreated) {
    const auto r = StageFile::setEventName(folder(), "Rally");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("Stages.def"), std::string::npos) << r.message;
    EXPECT_FALSE(dir.exists("Stages.def"));
    EXPECT_FALSE(dir.exists("Stages.bak"));
}

TEST_F(StageFileRewrite, aReadOnlyFolderOrAFullDiskLeavesTheOldFileWhole) {
    const std::string before = twoStages();
    dir.write("Stages.def", before);
    const std::vector<std::string> longer(400, std::string(80, 'x'));

    // Read and search permission stay, so Stages.def can still be read, but no file can be
    // created, renamed or removed in the folder.
    ASSERT_EQ(chmod(folder().c_str(), 0555), 0);
    // Root is not held back by permission bits, so under root the calls would succeed without this
    // wrapper. The results are gathered into one bool and checked after the mode is restored.
    const bool refused = withoutRootRights([&] {
        const auto name = StageFile::setEventName(folder(), "Other");
        const auto text = StageFile::replaceStageFile(folder(), longer);
        return !name.ok && name.message.find("Not saved") != std::string::npos && !text.ok &&
               text.message.find("Not saved") != std::string::npos;
    });
    // Restored before any check, because files cannot be deleted from a folder without write
    // permission on it.
    chmod(folder().c_str(), 0755);
    EXPECT_TRUE(refused);
    EXPECT_EQ(dir.read("Stages.def"), before);
    EXPECT_FALSE(dir.exists("Stages.bak"));

    const bool full = inChildWithFileSizeLimit(static_cast<long>(before.size() + 100), [&] {
        const auto text = StageFile::replaceStageFile(folder(), longer);
        return !text.ok && text.message.find("Not saved") != std::string::npos;
    });
    EXPECT_TRUE(full);
    EXPECT_EQ(dir.read("Stages.def"), before);
    EXPECT_FALSE(dir.exists("Stages.bak"));
}
