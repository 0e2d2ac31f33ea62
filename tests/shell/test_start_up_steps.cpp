// The start-up's Stages.def step without any window: what it asks, what it
// writes and where it stops, answered by recording dialogs.
#include <gtest/gtest.h>

#include "shell/StartUpSteps.h"
#include "support/RecordingDialogs.h"
#include "support/TestSupport.h"

namespace ralvio::test {
namespace {

class StartUpSteps : public ::testing::Test {
protected:
    std::optional<StageFile::Catalogue> open(const std::string& folder = "") {
        return ralvio::StartUpSteps::openStageFile(folder, dialogs_);
    }
    const TempFolder& root() const { return env_.root(); }

    IsolatedEnvironment env_;  // the event folder is the current folder
    RecordingDialogs dialogs_;
};

// The user's answer is text; Stages.def holds it in Windows-1252, as every
// stage name and event name of the file.
TEST_F(StartUpSteps, missingStageFileIsMadeWithTheEventNameTheUserGives) {
    struct Case {
        std::optional<std::string> answer;  // nullopt: cancelled
        std::string written;
    };
    const Case cases[] = {
        {"Rallye Monte", "Rallye Monte"},
        {std::nullopt, "Rally"},
        {"V\xc3\xa4rmland \xe2\x82\xac", "V\xe4rmland \x80"},  // UTF-8 answer, Windows-1252 bytes
        {"", ""},
    };
    for (const Case& c : cases) {
        QFile::remove("Stages.def");
        dialogs_ = RecordingDialogs{};
        dialogs_.inputAnswers.push_back(c.answer);
        const auto catalogue = open();
        ASSERT_TRUE(catalogue.has_value()) << c.written;
        ASSERT_EQ(dialogs_.inputBoxes.size(), 1u);
        EXPECT_EQ(dialogs_.inputBoxes[0].caption, "Input name of event");
        EXPECT_EQ(dialogs_.inputBoxes[0].prompt, "");
        EXPECT_EQ(dialogs_.inputBoxes[0].defaultText, "Rally");
        EXPECT_EQ(root().read("event/Stages.def"), "4\r\n14\r\n" + c.written + "\r\n\r\n");
        EXPECT_EQ(catalogue->eventName, c.written);
        EXPECT_TRUE(catalogue->stageNames.empty());
        EXPECT_TRUE(dialogs_.messages.empty());
    }
}

TEST_F(StartUpSteps, anExistingStageFileIsReadWithoutAQuestionAndAnOldLayoutIsConverted) {
    root().write(
        "event/stages.DEF",
        "4\r\n13\r\nOld event\r\n\r\n"
        "A.avi\r\nA\r\n100\r\n 1.0E+0000\r\n 1.0E+0000\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1000000000\r\n");
    const auto catalogue = open();
    ASSERT_TRUE(catalogue.has_value()) << (dialogs_.messages.empty() ? "" : dialogs_.messages[0]);
    EXPECT_TRUE(dialogs_.inputBoxes.empty());
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_EQ(catalogue->eventName, "Old event");
    EXPECT_EQ(catalogue->stageNames, std::vector<std::string>{"A"});
    EXPECT_EQ(root().read("event/stages.DEF").substr(0, 8), "4\r\n14\r\nO");  // under its own name
    EXPECT_FALSE(root().exists("event/Stages.def"));
}

// Each failing step says why once and ends the start-up: nothing after it runs.
TEST_F(StartUpSteps, aStepThatFailsSaysWhyOnceAndStops) {
    struct Case {
        const char* what;
        std::string folder;
        std::string stagesDef;  // "" : none
        std::string messagePart;
    };
    const std::string oldLayout = "4\r\n13\r\nE\r\n\r\n";
    const Case cases[] = {
        {"cannot be made", "no/such/folder", "", "Stages.def"},
        {"count is text", "", "four\r\n14\r\nE\r\n\r\n", "four"},
        {"back-up in the way", "", oldLayout, StageFile::kBackupPresentMessage},
        {"cannot be converted", "", "4\r\n20\r\nE\r\n\r\nA.avi\r\nA\r\n", "cannot be converted to 14"},
    };
    for (const Case& c : cases) {
        QFile::remove("Stages.def");
        QFile::remove("Stages.bak");
        if (!c.stagesDef.empty()) root().write("event/Stages.def", c.stagesDef);
        if (c.messagePart == StageFile::kBackupPresentMessage) root().write("event/Stages.bak", "kept");
        dialogs_ = RecordingDialogs{};
        EXPECT_FALSE(open(c.folder).has_value()) << c.what;
        ASSERT_EQ(dialogs_.messages.size(), 1u) << c.what;
        EXPECT_NE(dialogs_.messages[0].find(c.messagePart), std::string::npos)
            << c.what << ": " << dialogs_.messages[0];
        EXPECT_EQ(root().read("event/Stages.def"), c.stagesDef) << c.what;  // left as it was
        EXPECT_EQ(dialogs_.inputBoxes.size(), c.stagesDef.empty() ? 1u : 0u) << c.what;
    }
}

}  // namespace
}  // namespace ralvio::test
