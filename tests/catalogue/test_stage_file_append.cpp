// A stage appended to Stages.def, and every stage's video path without its
// folders: both through the protection of a save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/StageFile.h"
#include "common/TextLines.h"
#include "support/ChildProcess.h"
#include "support/TestSupport.h"

using namespace ralvio;
using ralvio::test::inChildWithFileSizeLimit;
using ralvio::test::TempFolder;

namespace {

std::vector<std::string> block(const std::string& video, const std::string& name) {
    return {video,   name,  "9000",       "1",    " 1.00000000000000E+0000",
            "-120",  "40",  "18.0",       "59.0", "0.001",
            "0.002", "0.0", "2010000000", "25"};
}

// The first header value is the number of header lines and the second the number of lines in a
// stage, so a longer header needs its first value raised too, as the case with "6" does. The join
// puts CR LF after the last line as well.
std::string file(const std::vector<std::vector<std::string>>& blocks,
                 const std::vector<std::string>& header = {"4", "14", "Rally", ""}) {
    std::vector<std::string> lines = header;
    for (const auto& b : blocks) lines.insert(lines.end(), b.begin(), b.end());
    return TextLines::join(lines);
}

// The values differ from those of block(), such as -50 against -120 and 20 against 25, so a read
// at the wrong index shows up.
StageRecord imported() {
    StageRecord s;
    s.videoFile = "/videos/SS4.avi";
    s.stageName = "SS4 imported";
    s.tripAtFF = 5000;
    s.unitFactor = 1.0;
    s.dx = 1.0;
    s.tripAtSOM = -50;
    s.tripAtStartOfStage = 100;
    s.stageFlags = "2000000000";
    s.hideLowerPercent = 20;
    return s;
}

class StageFileAppendTest : public ::testing::Test {
protected:
    TempFolder dir;
    std::string folder() const { return dir.path(); }
    // EXPECT_TRUE, because a fatal assertion returns without a value and does not compile in a
    // function that returns one. After a failed read the test goes on with whatever c holds.
    StageFile::Catalogue catalogue() const {
        StageFile::Catalogue c;
        EXPECT_TRUE(StageFile::readCatalogue(folder(), c).ok);
        return c;
    }
};

}  // namespace

TEST_F(StageFileAppendTest, appendsFourteenLinesInTheirWrittenFormsAfterTheLastStage) {
    // The folders in the second path must survive: an append leaves the bytes before the new stage
    // as they are.
    const std::string before = file({block("SS1.avi", "One"), block("C:\\Rally\\SS2.avi", "Two")});
    dir.write("Stages.def", before);
    int index = -1;
    ASSERT_TRUE(StageFile::appendStage(folder(), StageFile::stageLines(imported()), &index).ok);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(dir.read("Stages.def"), before + TextLines::join(StageFile::stageLines(imported())));
    EXPECT_FALSE(dir.exists("Stages.bak"));

    StageRecord back;
    ASSERT_TRUE(StageFile::readStageRecord(folder(), 2, back).ok);
    EXPECT_EQ(back.videoFile, "/videos/SS4.avi");
    EXPECT_EQ(back.stageName, "SS4 imported");
    EXPECT_EQ(back.tripAtSOM, -50);
    EXPECT_EQ(back.stageFlags, "2000000000");
    EXPECT_EQ(catalogue().stageNames, (std::vector<std::string>{"One", "Two", "SS4 imported"}));
}

// Where the stages end decides where the new one is read: the file must put it
// there whatever the lines after the last stage are.
TEST_F(StageFileAppendTest, theNewStageIsReadAtTheIndexItIsListedAt) {
    struct Case {
        const char* what;
        std::string text;
        int index;
    };
    std::string oneStage = file({block("SS1.avi", "One")});
    std::string cutShort = oneStage;
    cutShort.resize(cutShort.size() - std::string("2010000000\r\n25\r\n").size());
    // The index is the number of stages before the append: blank lines at the end count as none, a
    // stage cut short counts as one. In the LF case only the header has bare line feeds, since
    // join gives the stage CR LF, so both kinds meet in one file.
    const Case cases[] = {
        {"an empty catalogue", file({}), 0},
        {"a header without its free line", "4\r\n14\r\nRally", 0},
        {"no line end after the last stage", oneStage.substr(0, oneStage.size() - 2), 1},
        {"blank lines after the last stage", oneStage + "\r\n  \r\n", 1},
        {"LF line ends", "4\n14\nRally\n\n" + TextLines::join(block("SS1.avi", "One")), 1},
        {"a last stage cut short", cutShort, 1},
        {"a header of six lines", file({block("SS1.avi", "One")}, {"6", "14", "Rally", "", "a", "b"}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("Stages.def", c.text);
        int index = -1;
        ASSERT_TRUE(StageFile::appendStage(folder(), StageFile::stageLines(imported()), &index).ok);
        EXPECT_EQ(index, c.index);
        StageRecord back;
        ASSERT_TRUE(StageFile::readStageRecord(folder(), index, back).ok);
        EXPECT_EQ(back.stageName, "SS4 imported");
        EXPECT_EQ(back.hideLowerPercent, 20);
        const auto names = catalogue().stageNames;
        // Fatal, so that back() and front() are not called on an empty list.
        ASSERT_EQ(names.size(), static_cast<std::size_t>(index + 1));
        EXPECT_EQ(names.back(), "SS4 imported");
        // In a catalogue that was empty the first name is the new stage's own.
        if (index > 0) {
            EXPECT_EQ(names.front(), "One");
        }
    }
}

TEST_F(StageFileAppendTest, refusalsAndFailuresLeaveStagesDefByteForByte) {
    const std::string before = file({block("SS1.avi", "One")});
    dir.write("Stages.def", before);
    // A back-up that is already there may be all that is left of an earlier save. Both calls have
    // to refuse before they touch either file, or a new back-up would take its place.
    dir.write("Stages.bak", "the only good copy");
    EXPECT_EQ(StageFile::appendStage(folder(), StageFile::stageLines(imported())).message,
              StageFile::kBackupPresentMessage);
    EXPECT_EQ(StageFile::deleteSearchPaths(folder()).message, StageFile::kBackupPresentMessage);
    EXPECT_EQ(dir.read("Stages.def"), before);
    EXPECT_EQ(dir.read("Stages.bak"), "the only good copy");

    // With one line missing, a stage added later would be read from its second line on, because
    // the readers step by the 14 of the header.
    auto thirteenLines = StageFile::stageLines(imported());
    thirteenLines.pop_back();
    EXPECT_FALSE(StageFile::appendStage(folder(), thirteenLines).ok);
    EXPECT_EQ(dir.read("Stages.def"), before);

    // The opposite mismatch: the record is whole, but this header gives a stage only 13 lines.
    TempFolder thirteen;
    thirteen.write("Stages.def", "4\r\n13\r\nRally\r\n\r\n");
    EXPECT_FALSE(StageFile::appendStage(thirteen.path(), StageFile::stageLines(imported())).ok);
    EXPECT_EQ(thirteen.read("Stages.def"), "4\r\n13\r\nRally\r\n\r\n");

    // A disk that fills up half way through the new file.
    TempFolder full;
    full.write("Stages.def", before);
    // The old text fits and 40 bytes are left. The new stage's first two lines take 17 + 14 = 31,
    // and the other twelve need at least 24 for their line ends, so the write must fail inside the
    // new stage.
    EXPECT_TRUE(inChildWithFileSizeLimit(static_cast<long>(before.size() + 40), [&] {
        const auto append = StageFile::appendStage(full.path(), StageFile::stageLines(imported()));
        return !append.ok && append.message.find("Not saved") != std::string::npos;
    }));
    EXPECT_EQ(full.read("Stages.def"), before);
    EXPECT_FALSE(full.exists("Stages.bak"));
}

TEST_F(StageFileAppendTest, deletingSearchPathsLeavesEveryStageItsBareFileName) {
    // Both separators count, whichever comes last: a cut at the last backslash alone would turn
    // the fourth path into "mixed/SS4.avi". The third has no folder and stays as it is.
    dir.write("Stages.def", file({block("C:\\Rally\\Sweden\\Day 1\\SS1.avi", "One"),
                                  block("/home/crew/rally/SS2.mp4", "Two"), block("SS3.MPG", "Three"),
                                  block("videos\\mixed/SS4.avi", "Four")}));
    ASSERT_TRUE(StageFile::deleteSearchPaths(folder()).ok);
    EXPECT_FALSE(dir.exists("Stages.bak"));
    const char* expected[] = {"SS1.avi", "SS2.mp4", "SS3.MPG", "SS4.avi"};
    for (int i = 0; i < 4; ++i) {
        StageRecord s;
        ASSERT_TRUE(StageFile::readStageRecord(folder(), i, s).ok);
        EXPECT_EQ(s.videoFile, expected[i]);
        // Every other value as it was.
        EXPECT_EQ(s.tripAtSOM, -120);
        EXPECT_EQ(s.mapScaleY, 0.002);
        EXPECT_EQ(s.stageFlags, "2010000000");
    }
    EXPECT_EQ(catalogue().stageNames, (std::vector<std::string>{"One", "Two", "Three", "Four"}));
}

TEST_F(StageFileAppendTest, aBadLineInAnyStageStopsDeletingSearchPathsBeforeAnythingChanges) {
    auto bad = block("D:\\SS2.avi", "Two");
    bad[2] = "nine thousand";
    const std::string before = file({block("C:\\SS1.avi", "One"), bad});
    dir.write("Stages.def", before);
    const auto r = StageFile::deleteSearchPaths(folder());
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("line 21"), std::string::npos) << r.message;
    EXPECT_EQ(dir.read("Stages.def"), before);
    EXPECT_FALSE(dir.exists("Stages.bak"));
}
