// The import's Tools items in the running program: Ctrl+I reaches the import
// through the window, a video-only stage arrives in the list, and the tick
// that strips search paths is stored.
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QTest>

#include "ShellFixture.h"

namespace ralvio::test {
namespace {

class ImportCommandsTest : public ShellTest {};

TEST_F(ImportCommandsTest, ctrlIOpensTheVideoDialogAndCancelChangesNothing) {
    AppWindows& w = startWithStages({"SS1"});
    const std::string before = readEventFile("Stages.def");
    // A shortcut reaches only the active window, as on a desktop.
    w.main->show();
    w.main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.main.get()));
    ModalAnswer answer(ModalAnswer::cancel());
    QTest::keyClick(w.main.get(), Qt::Key_I, Qt::ControlModifier);
    ASSERT_EQ(answer.dialogs().size(), 1u);
    EXPECT_EQ(answer.dialogs()[0].kind, "file");
    const QStringList filters = w.main->controls().openDialog->nameFilters();
    ASSERT_EQ(filters.size(), 1);
    EXPECT_TRUE(filters[0].startsWith("Video files (*.MPG *.mpg *.AVI *.avi")) << filters[0].toStdString();
    EXPECT_TRUE(filters[0].contains("*.mp4")) << filters[0].toStdString();
    EXPECT_EQ(readEventFile("Stages.def"), before);
}

TEST_F(ImportCommandsTest, aVideoOnlyImportAddsTheStageSelectedAndRemembered) {
    AppWindows& w = startWithStages({"SS1", "SS2"});
    {
        // The start-up has shown the remembered stage, as it has a second after
        // start; this event's stages have no video.
        ModalAnswer noVideo(ModalAnswer::ok());
        w.main->openStageTimerFired();
        ASSERT_FALSE(state_.transport.startPending);
        EXPECT_EQ(noVideo.last().text, "No video recording present");
    }
    writeEventFile("DefaultMap.BMP", "BM");  // the map a stage gets when it has none of its own
    writeEventFile("Clip7.avi", "not played: the video-only import asks no length");
    const QString video = QString::fromStdString(root().path() + "/event/Clip7.avi");
    {
        ModalAnswer answer({ModalAnswer::input(video), ModalAnswer::no(), ModalAnswer::input("SS7 Clip"),
                            ModalAnswer::yes(), ModalAnswer::input("10000"), ModalAnswer::input("2"),
                            ModalAnswer::no(), ModalAnswer::input("12"),
                            // "Complete" is called from a sound library this event has not.
                            ModalAnswer::ok(), ModalAnswer::ok(), ModalAnswer::ok()});
        action(*w.main, "InsertNewVideo")->trigger();
        ASSERT_EQ(answer.dialogs().size(), 11u);
        EXPECT_EQ(answer.dialogs()[1].text, "Include measured data?");
        EXPECT_EQ(answer.dialogs()[2].text, "SS1") << "the selected stage's name is offered";
        EXPECT_EQ(answer.dialogs()[9].text, "File SNDSYS.RND is missing");
        EXPECT_EQ(answer.dialogs()[10].text, "Done");
    }
    const QComboBox* list = w.main->controls().stageList;
    EXPECT_EQ(listed(list), (QStringList{"SS1", "SS2", "SS7 Clip"}));
    EXPECT_EQ(list->currentIndex(), 2);
    EXPECT_EQ(iniInt("Video", "ItemIndex"), 2);
    EXPECT_EQ(state_.stage.record.stageName, "SS7 Clip");
    EXPECT_DOUBLE_EQ(state_.stage.record.dx, 2.0);
    EXPECT_EQ(state_.stage.record.hideLowerPercent, 12);
    EXPECT_NE(readEventFile("Stages.def").find("SS7 Clip\r\n"), std::string::npos);
}

TEST_F(ImportCommandsTest, theSearchPathTickIsStoredAndShownAsStored) {
    AppWindows& w = startWithStages({"SS1"});
    QAction* tick = action(*w.main, "AutomaticalyDeleteAllSearchPathsFromStageDefinitionFile");
    ASSERT_TRUE(tick->isEnabled());
    ASSERT_TRUE(tick->isChecked()) << "on by default";
    for (const bool expected : {false, true}) {
        tick->trigger();
        EXPECT_EQ(tick->isChecked(), expected);
        EXPECT_EQ(iniInt("System", "DeleteSearchPath"), expected ? 1 : 0);
    }
}

}  // namespace
}  // namespace ralvio::test
