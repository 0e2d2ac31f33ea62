// The stage tools through the Tools menu of the running program: each changes
// exactly its lines of Stages.def, shows the new value in its caption, and
// refuses cleanly (the back-up message, a full disk, a read-only folder).
#include <QComboBox>
#include <QDir>
#include <cerrno>
#include <cstring>

#include "StageToolsFixture.h"
#include "platform/AtomicFile.h"

namespace ralvio::test {
namespace {

using Answers = std::vector<ModalAnswer::Step>;

// The input boxes a tool asks, as the user sees them.
struct Box {
    const char* caption;
    const char* prompt;
    const char* offered;
};

struct ToolCase {
    const char* item;
    // Taken in order, one step for each dialog, so a case that ends in a message has an OK after
    // its typed texts.
    Answers answers;
    std::vector<Box> boxes;
    std::map<int, std::string> changed;  // lines of Stages.def, from 1
    const char* message = nullptr;       // the last dialog, a message
};

// The sources hold UTF-8, while Stages.def keeps one byte per letter: the typed Lövåsen is
// expected there with F6 for ö and E5 for å.
ModalAnswer::Step typed(const char* text) {
    return ModalAnswer::input(QString::fromUtf8(text));
}

const char* kBackUp = "A back-up file (Stages.bak) is present. Must be deleted first";

TEST_F(StageToolsTest, eachToolChangesExactlyItsLinesOfTheSelectedStage) {
    using M = ModalAnswer;
    const ToolCase cases[] = {
        {"EditNameOfEvent",
         {typed("Rally Norway")},
         {{"Input name of event", "", "Rally Test"}},
         {{3, "Rally Norway"}}},
        {"Editnameofstage",
         {typed("SS2 Lövåsen")},
         {{"Input name of stage", "", "SS2 Lovasen"}},
         {{20, "SS2 L\xF6v\xE5sen"}}},
        {"PosForSOM", {typed("1,250")}, {{"Input position for start of data", "", "20"}}, {{24, "1250"}}},
        {"PosForStartSS", {typed("300")}, {{"Input position for start of stage", "", "150"}}, {{25, "300"}}},
        {"PosForFlyingFinish",
         {typed("")},
         {{"Input position for Flying Finish", "", "8000"}},
         {{21, "999999"}}},
        {"PosForFlyingFinish", {M::cancel()}, {{"Input position for Flying Finish", "", "8000"}}, {}},
        {"HideFFflag", {}, {}, {{31, "1010000000"}}},
        {"HideStartFlag", {}, {}, {{31, "1100000000"}}},
        {"SetDx",
         {typed("5000"), typed("2")},
         {{"Input trip calibration for data", "", "10000"}, {"Input scale factor (dx)", "", "1"}},
         {{23, " 4.00000000000000E+0000"}}},
        {"SetDx",
         {typed("0"), typed("2"), M::ok()},
         {{"Input trip calibration for data", "", "10000"}, {"Input scale factor (dx)", "", "1"}},
         {},
         "Trip calibration must not be 0. Not saved"},
        {"SetLowerPartOfVideoToHide",
         {typed("95")},
         {{"Input % of lower part of video to hide (0-90)", "(%)", "10"}},
         {{32, "90"}}},
        {"SetLowerPartOfVideoToHide",
         {typed("-5")},
         {{"Input % of lower part of video to hide (0-90)", "(%)", "10"}},
         {{32, "0"}}},
        {"SetLowerPartOfVideoToHide",
         {typed("a lot"), M::ok()},
         {{"Input % of lower part of video to hide (0-90)", "(%)", "10"}},
         {},
         "Interger value expected. Not saved"},
    };
    MainWindow& main = startEvent();
    const std::string original = readEventFile("Stages.def");
    for (const ToolCase& c : cases) {
        SCOPED_TRACE(std::string(c.item) + ", answers " + std::to_string(c.answers.size()));
        // Every case starts from the same file. HideStartFlag therefore expects 1100000000,
        // without the third digit that HideFFflag set just before, and the second SetDx is offered
        // 1 again rather than 4.
        writeEventFile("Stages.def", original);
        ModalAnswer answer(c.answers);
        chooseTool(main, c.item);
        ASSERT_TRUE(answer.waitUntilDone());
        std::size_t boxes = 0;
        for (const SeenDialog& d : answer.dialogs()) {
            if (d.kind != "input") continue;
            // Stops here when a tool asks one box too many, before c.boxes is read past its end.
            ASSERT_LT(boxes, c.boxes.size());
            EXPECT_EQ(d.caption, QString::fromUtf8(c.boxes[boxes].caption));
            EXPECT_EQ(d.prompt, QString::fromUtf8(c.boxes[boxes].prompt));
            EXPECT_EQ(d.text, QString::fromUtf8(c.boxes[boxes].offered));
            ++boxes;
        }
        // Catches the opposite, a box that did not come.
        EXPECT_EQ(boxes, c.boxes.size());
        if (c.message) {
            EXPECT_EQ(answer.last().text, QString::fromUtf8(c.message));
        }
        // The whole file is compared, so a change in a line that the case does not list fails too.
        EXPECT_EQ(changedLines(original, readEventFile("Stages.def")), c.changed);
        EXPECT_FALSE(root().exists("event/Stages.bak"));
        EXPECT_EQ(state_.selection.index, 1);
    }
}

// What the tools saved shows at once: in the menu captions and ticks, the
// stage list, the window caption and the stage the playback uses.
TEST_F(StageToolsTest, savedValuesShowInTheCaptionsTicksAndStageList) {
    MainWindow& main = startEvent();
    {
        // One queue serves the four tools, so their order below must match the order of the
        // answers.
        ModalAnswer answer({typed("Rally Norway"), typed("SS2 Renamed"), typed("1,250"), typed("4800")});
        chooseTool(main, "EditNameOfEvent");
        chooseTool(main, "Editnameofstage");
        chooseTool(main, "PosForSOM");
        chooseTool(main, "PosForFlyingFinish");
        EXPECT_TRUE(answer.waitUntilDone());
    }
    EXPECT_EQ(main.windowTitle(), "Ralvio by www.ralvio.example showing Rally Norway");
    EXPECT_EQ(listed(main.controls().stageList),
              (QStringList{"SS1 Granberget", "SS2 Renamed", "SS3 Rosberg (miles)"}));
    EXPECT_EQ(main.controls().stageList->currentIndex(), 1);
    EXPECT_EQ(action(main, "PosForSOM")->text(), "Pos for start of data 1250 m");
    EXPECT_EQ(action(main, "PosForFlyingFinish")->text(), "Pos for Flying Finish 4800 m");
    EXPECT_EQ(state_.stage.record.tripAtFF, 4800);
    // The flag shows at the new flying finish: (4800 - 1250) / dx 1.
    EXPECT_EQ(state_.transport.flyingFinishIndex, 3550);

    QAction* hideFF = action(main, "HideFFflag");
    // The tool is a switch: the first choice ticks the flag, the second takes the tick away again.
    // Menu and stage record must agree after both.
    for (const bool ticked : {true, false}) {
        ModalAnswer none = ModalAnswer::none();
        chooseTool(main, "HideFFflag");
        EXPECT_EQ(hideFF->isChecked(), ticked);
        EXPECT_EQ(state_.stage.record.hideFlyingFinishFlag(), ticked);
    }
    {
        // SetDx takes the first two answers and the percentage tool the third.
        ModalAnswer answer({typed("5000"), typed("2"), typed("95")});
        chooseTool(main, "SetDx");
        chooseTool(main, "SetLowerPartOfVideoToHide");
        EXPECT_TRUE(answer.waitUntilDone());
    }
    EXPECT_EQ(action(main, "SetDx")->text(), "Set dx  4.0E+0000 m");
    EXPECT_EQ(action(main, "SetLowerPartOfVideoToHide")->text(),
              "Set % of lower part of video to hide (90%)");
    EXPECT_EQ(state_.stage.record.dx, 4.0);
}

// A stage shown in thousandths of a mile offers and takes them; the offered
// text taken as it is keeps the metres stored.
TEST_F(StageToolsTest, positionsOfAStageInMilesAreTypedInThousandthsOfAMile) {
    MainWindow& main = startEvent(threeToolStages(), 2);
    const std::string before = readEventFile("Stages.def");
    // The first tool stores 1000, the second is opened to see what is offered and then cancelled,
    // and the third takes its offered text as it is. At about 1.6093 km to the mile, 1000
    // thousandths are 1609 m and 8000 m are offered as 4971. Turning 4971 back gives 7999.8 m,
    // which is why an untouched text must leave the stored 8000 alone.
    ModalAnswer answer({typed("1000"), ModalAnswer::cancel(), ModalAnswer::ok()});
    chooseTool(main, "PosForStartSS");
    chooseTool(main, "PosForStartSS");
    chooseTool(main, "PosForFlyingFinish");
    ASSERT_TRUE(answer.waitUntilDone());
    ASSERT_EQ(answer.dialogs().size(), 3u);
    EXPECT_EQ(answer.dialogs()[0].text, "93");    // 150 m
    EXPECT_EQ(answer.dialogs()[1].text, "1000");  // 1609 m
    EXPECT_EQ(answer.dialogs()[2].text, "4971");  // 8000 m
    // Stage 2 holds lines 33 to 46; its start of stage is line 39.
    EXPECT_EQ(changedLines(before, readEventFile("Stages.def")), (std::map<int, std::string>{{39, "1609"}}));
    EXPECT_EQ(action(main, "PosForStartSS")->text(), "Pos for start of SS 1000 mi*1000");
}

TEST_F(StageToolsTest, deletingSearchPathsStripsEveryStageAndReadsTheSelectedOneAgain) {
    std::vector<StageRecord> stages = threeToolStages();
    // Two path styles are tried, backslashes with a drive letter and plain slashes. The third
    // stage keeps its name as it comes, and its line is expected to stay unchanged.
    stages[0].videoFile = "C:\\Rally\\2024\\Day 1\\SS1.MPG";
    stages[1].videoFile = "Import/Day 1/SS2.MPG";
    // Differs from the usual 8000, so that the check of tripAtFF below tells this record from that
    // of the last stage.
    stages[1].tripAtFF = 6000;
    MainWindow& main = startEvent(stages);
    // The data lies in the event folder, where the bare names find it.
    for (const char* video : {"SS1.MPG", "SS2.MPG"}) giveData(video);
    const std::string before = readEventFile("Stages.def");
    {
        ModalAnswer none = ModalAnswer::none();
        chooseTool(main, "DeleteAllSearchPathsFromStageDefinitionFile");
    }
    EXPECT_EQ(changedLines(before, readEventFile("Stages.def")),
              (std::map<int, std::string>{{5, "SS1.MPG"}, {19, "SS2.MPG"}}));
    EXPECT_FALSE(root().exists("event/Stages.bak"));
    // The selected stage, not the last one read, is the current stage.
    EXPECT_EQ(state_.selection.index, 1);
    EXPECT_EQ(state_.stage.record.stageName, "SS2 Lovasen");
    EXPECT_EQ(state_.stage.record.videoFile, "SS2.MPG");
    EXPECT_EQ(state_.stage.record.tripAtFF, 6000);
    EXPECT_EQ(listed(main.controls().stageList),
              (QStringList{"SS1 Granberget", "SS2 Lovasen", "SS3 Rosberg (miles)"}));
    // A later save of the selected stage writes its own values.
    ModalAnswer answer(typed("300"));
    chooseTool(main, "PosForStartSS");
    EXPECT_TRUE(answer.waitUntilDone());
    const std::map<int, std::string> expected{{5, "SS1.MPG"}, {19, "SS2.MPG"}, {25, "300"}};
    EXPECT_EQ(changedLines(before, readEventFile("Stages.def")), expected);
}

// Every tool that writes Stages.def is refused while a back-up is there.
TEST_F(StageToolsTest, aLeftOverBackUpRefusesEverySavingToolAndKeepsTheFileByteForByte) {
    using M = ModalAnswer;
    // The input boxes come before the refusal, so the steps are the usual answers followed by an
    // OK for the back-up message.
    const std::pair<const char*, Answers> tools[] = {
        {"EditNameOfEvent", {typed("Other"), M::ok()}},
        {"Editnameofstage", {typed("Other"), M::ok()}},
        {"PosForSOM", {typed("1"), M::ok()}},
        {"PosForStartSS", {typed("2"), M::ok()}},
        {"PosForFlyingFinish", {typed("3"), M::ok()}},
        {"HideFFflag", {M::ok()}},
        {"HideStartFlag", {M::ok()}},
        {"SetDx", {typed("5000"), typed("2"), M::ok()}},
        {"SetLowerPartOfVideoToHide", {typed("50"), M::ok()}},
        {"DeleteAllSearchPathsFromStageDefinitionFile", {M::ok()}},
    };
    std::vector<StageRecord> stages = threeToolStages();
    stages[2].videoFile = "D:\\SS3.MPG";  // a path to strip
    MainWindow& main = startEvent(stages);
    writeEventFile("Stages.bak", "the only good copy");
    const std::string before = readEventFile("Stages.def");
    // The file is not restored between tools: a refused one must leave it as it was, so the next
    // finds the same start.
    for (const auto& [item, answers] : tools) {
        SCOPED_TRACE(item);
        ModalAnswer answer(answers);
        chooseTool(main, item);
        ASSERT_TRUE(answer.waitUntilDone());
        EXPECT_EQ(answer.last().text, kBackUp);
        EXPECT_EQ(readEventFile("Stages.def"), before);
        EXPECT_EQ(readEventFile("Stages.bak"), "the only good copy");
    }
    // The refused changes are not in the stage the program uses either.
    EXPECT_EQ(state_.stage.record.stageName, "SS2 Lovasen");
    EXPECT_EQ(state_.stage.record.dx, 1.0);
    // A checkable QAction flips its tick when triggered, so after a refusal the tick must have
    // been put back. Each flag tool is chosen once, so a leftover flip would show.
    EXPECT_FALSE(action(main, "HideFFflag")->isChecked());
    EXPECT_FALSE(action(main, "HideStartFlag")->isChecked());
    EXPECT_EQ(main.windowTitle(), "Ralvio by www.ralvio.example showing Rally Test");
}

// Calls of the whole-file writer that fail as a full disk and a read-only folder do.
ssize_t writeNoSpace(int, const void*, size_t) {
    // A failing POSIX write returns -1 and puts the reason in errno, and the message is expected
    // to carry that reason.
    errno = ENOSPC;
    return -1;
}
// Writing still works here and the renaming fails, so whatever was written before it has to be
// removed again.
int renameReadOnly(const char*, const char*) {
    errno = EROFS;
    return -1;
}

TEST_F(StageToolsTest, aFullDiskOrAReadOnlyFolderShowsTheSystemsMessageAndKeepsTheOldFile) {
    using M = ModalAnswer;
    // The real calls, read before a ScopedCalls replaces them. Each failure below swaps in a
    // single failing call and keeps the other three.
    const AtomicFile::Calls system = AtomicFile::defaultCalls();
    const struct {
        const char* reason;
        AtomicFile::Calls calls;
    } failures[] = {
        {std::strerror(ENOSPC), {&writeNoSpace, system.fsync, system.close, system.rename}},
        {std::strerror(EROFS), {system.write, system.fsync, system.close, &renameReadOnly}},
    };
    const std::pair<const char*, Answers> tools[] = {
        {"EditNameOfEvent", {typed("Other"), M::ok()}},
        {"Editnameofstage", {typed("Other"), M::ok()}},
        {"HideStartFlag", {M::ok()}},
        {"SetDx", {typed("5000"), typed("2"), M::ok()}},
        {"DeleteAllSearchPathsFromStageDefinitionFile", {M::ok()}},
    };
    std::vector<StageRecord> stages = threeToolStages();
    // Gives the path-stripping tool something to change; without a path it might have nothing to
    // save and so nothing to fail.
    stages[2].videoFile = "D:\\SS3.MPG";
    MainWindow& main = startEvent(stages);
    const std::string before = readEventFile("Stages.def");
    // The names in the event folder before the first failure; a file left behind by a failed tool
    // shows up as a difference.
    const QStringList files = eventFiles();
    for (const auto& failure : failures) {
        // Lives for one round of the outer loop, so the five tools run under the same failure and
        // it ends before the next is set.
        AtomicFile::ScopedCalls failing(failure.calls);
        for (const auto& [item, answers] : tools) {
            SCOPED_TRACE(std::string(item) + ": " + failure.reason);
            ModalAnswer answer(answers);
            chooseTool(main, item);
            ASSERT_TRUE(answer.waitUntilDone());
            EXPECT_TRUE(answer.last().text.contains(failure.reason)) << answer.last().text.toStdString();
            EXPECT_TRUE(answer.last().text.contains("Not saved")) << answer.last().text.toStdString();
            EXPECT_EQ(readEventFile("Stages.def"), before);
            EXPECT_EQ(eventFiles(), files) << "no back-up or temporary file is left";
        }
    }
    // After ten failed saves, five tools under two failures, the record and the tick in use are
    // still the old ones.
    EXPECT_EQ(state_.stage.record.stageName, "SS2 Lovasen");
    EXPECT_FALSE(action(main, "HideStartFlag")->isChecked());
}

}  // namespace
}  // namespace ralvio::test
