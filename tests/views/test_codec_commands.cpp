// The codec installer's question at the first start and its Settings item,
// through a recording host: the installer is opened and the program ends on
// Yes, nothing happens on No, and the question comes once.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "common/SettingsKeys.h"
#include "session/AppState.h"
#include "support/RecordingHost.h"
#include "support/StageFixture.h"
#include "support/TestSupport.h"
#include "views/CodecCommands.h"

namespace ralvio::test {
namespace {

// Drives the codec question and the installer menu item through a recording host, so a test runs
// without real dialogs or a real installer. A test queues its answers in confirmAnswers, calls
// firstStartCheck or chooses the menu item, then reads back the messages, the opened paths and the
// exit count. The opener records each path and reports failure, and the exit callback only counts,
// so the test carries on where the program would end. The kFirstStart setting decides whether a
// check asks at all.
class CodecCommandsTest : public ::testing::Test {
protected:
    CodecCommandsTest() {
        commands.setDocumentOpener([this](const std::string& path) {
            // absoluteFilePath resolves a relative path against the working directory, so the
            // recorded value can be compared with installer() whichever form the commands pass.
            opened.push_back(QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString());
            return false;  // as where nothing runs Windows installers
        });
    }
    RecordingDialogs& dialogs() { return host.recordedDialogs; }
    std::string installer() const { return env.eventFolder() + "/Xvid-1.2.2-07062009.exe"; }

    IsolatedEnvironment env;
    AppState state;
    RecordingHost host{state};
    int exits = 0;
    CodecCommands commands{host, [this] { ++exits; }};
    std::vector<std::string> opened;
};

TEST_F(CodecCommandsTest, firstStartTellsAsksAndOnYesOpensTheInstallerAndEnds) {
    touch("Xvid-1.2.2-07062009.exe");
    dialogs().confirmAnswers = {true};
    commands.firstStartCheck();
    EXPECT_EQ(dialogs().messages,
              (std::vector<std::string>{"If you do not see a view from inside a car you "
                                        "probably need to install a codec for the video"}));
    EXPECT_EQ(dialogs().confirmations, (std::vector<std::string>{"Install codec now?"}));
    EXPECT_EQ(opened, (std::vector<std::string>{installer()}));
    // The exit is requested although the opener returned false: a failed opening does not keep the
    // program running.
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(Settings::read(Settings::kFirstStart));
}

TEST_F(CodecCommandsTest, answeringNoGoesOnAndTheQuestionNeverComesAgain) {
    dialogs().confirmAnswers = {false};
    commands.firstStartCheck();
    EXPECT_EQ(dialogs().confirmations.size(), 1u);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(exits, 0);
    EXPECT_FALSE(Settings::read(Settings::kFirstStart));
    // The next start, and any later check of this run, ask nothing.
    commands.firstStartCheck();
    // A fresh host and command object play the restarted program. The exit counter is shared, so
    // the last check covers both.
    RecordingHost nextHost{state};
    CodecCommands nextStart{nextHost, [this] { ++exits; }};
    nextStart.firstStartCheck();
    EXPECT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().confirmations.size(), 1u);
    EXPECT_TRUE(nextHost.recordedDialogs.messages.empty());
    EXPECT_TRUE(nextHost.recordedDialogs.confirmations.empty());
    EXPECT_EQ(exits, 0);
}

TEST_F(CodecCommandsTest, aSettingsFileThatSaysTheFirstStartIsOverAsksNothing) {
    Settings::write(Settings::kFirstStart, false);
    commands.firstStartCheck();
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_TRUE(dialogs().confirmations.empty());
    EXPECT_EQ(exits, 0);
}

TEST_F(CodecCommandsTest, settingsItemOpensTheInstallerAndEndsEvenWhenItIsMissing) {
    ASSERT_TRUE(host.runs(MenuItem::InstallVideoCodec));
    // No installer file was created in this test, yet its path still reaches the opener and the
    // exit follows.
    host.choose(MenuItem::InstallVideoCodec);
    EXPECT_EQ(opened, (std::vector<std::string>{installer()}));
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_TRUE(Settings::read(Settings::kFirstStart)) << "the item is no first start";
}

TEST_F(CodecCommandsTest, theInstallerIsFoundInAnyLetterCase) {
    touch("XVID-1.2.2-07062009.EXE");
    host.choose(MenuItem::InstallVideoCodec);
    // The opened path has the spelling of the file on disk, not the one installer() returns.
    EXPECT_EQ(opened, (std::vector<std::string>{env.eventFolder() + "/XVID-1.2.2-07062009.EXE"}));
}

}  // namespace
}  // namespace ralvio::test
