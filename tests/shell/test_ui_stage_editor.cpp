// The text editor over the description list, as a user works it: a click on
// the list or "Edit stage definition file" opens it, keys edit the text, and
// BtnSync asks "Save changes?" before the file is written.
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cerrno>
#include <cstring>

#include "StageToolsFixture.h"
#include "platform/AtomicFile.h"

namespace ralvio::test {
namespace {

class StageEditorTest : public StageToolsTest {
protected:
    // Keys as they arrive from the keyboard: at the window, to the widget with the focus.
    static void type(MainWindow& main, const std::string& text) {
        for (char c : text) {
            if (c == '\n')
                QTest::keyClick(main.windowHandle(), Qt::Key_Return);
            else
                QTest::keyClick(main.windowHandle(), c);
        }
    }
    static void press(MainWindow& main, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                      int times = 1) {
        for (int i = 0; i < times; ++i) QTest::keyClick(main.windowHandle(), key, modifiers);
    }
    static QPlainTextEdit* editor(const MainWindow& main) { return main.controls().textEditor; }
    static QPushButton* saveButton(const MainWindow& main) { return main.controls().syncButton; }
    static QStringList shownLines(const MainWindow& main) {
        QStringList lines;
        const QListWidget* list = main.controls().descriptionList;
        for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
        return lines;
    }
    static void clickDescription(const MainWindow& main) {
        ASSERT_TRUE(main.controls().descriptionList->isVisible());
        clickAt(main.controls().descriptionList->viewport(), QPoint(40, 10));
    }
    // The save button clicked and "Save changes?" answered.
    static SeenDialog save(const MainWindow& main, ModalAnswer::Step answer) {
        ModalAnswer confirm(answer);
        clickAt(saveButton(main));
        EXPECT_TRUE(confirm.waitUntilDone());
        return confirm.last();
    }
};

TEST_F(StageEditorTest, aClickOnTheDescriptionOpensItAndTheSaveButtonWritesIt) {
    MainWindow& main = startEvent();
    const std::string stages = readEventFile("Stages.def");
    clickDescription(main);
    ASSERT_NE(editor(main), nullptr);
    ASSERT_TRUE(editor(main)->isVisible());
    EXPECT_EQ(editor(main)->toPlainText(), "SS2 Lovasen\nGravel");
    const QListWidget* list = main.controls().descriptionList;
    EXPECT_EQ(editor(main)->geometry(), QRect(list->x(), 5, list->width(), main.clientSize().height() - 10));
    EXPECT_EQ(list->height(), main.clientSize().height() - list->y()) << "the list reaches the bottom";
    EXPECT_TRUE(saveButton(main)->isVisible());
    EXPECT_EQ(saveButton(main)->text(), "Save description");

    press(main, Qt::Key_End, Qt::ControlModifier);
    type(main, "\nIce on the crest");
    const SeenDialog asked = save(main, ModalAnswer::yes());
    EXPECT_EQ(asked.text, "Save changes?");
    EXPECT_EQ(asked.buttons.size(), 2);

    EXPECT_EQ(readEventFile("SS2.TXT"), "SS2 Lovasen\r\nGravel\r\nIce on the crest\r\n");
    EXPECT_EQ(editor(main), nullptr) << "the editor goes when the editing ends";
    EXPECT_FALSE(saveButton(main)->isVisible());
    EXPECT_EQ(saveButton(main)->text(), "Service");
    EXPECT_EQ(shownLines(main), (QStringList{"SS2 Lovasen", "Gravel", "Ice on the crest"}));
    EXPECT_EQ(list->height(), 200);
    EXPECT_EQ(readEventFile("Stages.def"), stages);
    EXPECT_EQ(readEventFile("SS1.TXT"), "SS1 Granberget\r\nGravel\r\n");
}

TEST_F(StageEditorTest, answeringNoClosesTheEditorAndKeepsTheFile) {
    MainWindow& main = startEvent();
    clickDescription(main);
    type(main, "typed, then thrown away ");
    save(main, ModalAnswer::no());
    EXPECT_EQ(readEventFile("SS2.TXT"), "SS2 Lovasen\r\nGravel\r\n");
    EXPECT_EQ(editor(main), nullptr);
    EXPECT_EQ(saveButton(main)->text(), "Service");
    EXPECT_EQ(shownLines(main), (QStringList{"SS2 Lovasen", "Gravel"}));
}

// The Read Me fills the list; a click there edits the stage's description,
// which this stage has not yet: the editor opens empty and the save makes it.
TEST_F(StageEditorTest, aClickOnTheReadMeOpensTheStagesMissingDescriptionEmpty) {
    writeEventFile("Read Me.txt", "How to use this event\r\n");
    MainWindow& main = startEvent();
    ASSERT_TRUE(QFile::remove(QString::fromStdString(env_.eventFolder() + "/SS2.TXT")));
    press(main, Qt::Key_F1);
    ASSERT_EQ(shownLines(main), QStringList{"How to use this event"});
    clickDescription(main);
    ASSERT_NE(editor(main), nullptr);
    EXPECT_EQ(editor(main)->toPlainText(), "");
    EXPECT_FALSE(root().exists("event/SS2.TXT")) << "nothing is made before the save";
    type(main, "Narrow after the farm");
    save(main, ModalAnswer::yes());
    EXPECT_EQ(readEventFile("SS2.TXT"), "Narrow after the farm\r\n");
    EXPECT_EQ(shownLines(main), QStringList{"Narrow after the farm"});
    EXPECT_FALSE(action(main, "InsertNewDescription")->isEnabled());
    EXPECT_EQ(readEventFile("Read Me.txt"), "How to use this event\r\n");
}

TEST_F(StageEditorTest, insertNewDescriptionWritesItsFileNameAndShowsIt) {
    MainWindow& main = startEvent();
    ASSERT_TRUE(QFile::remove(QString::fromStdString(env_.eventFolder() + "/SS2.TXT")));
    {
        // The stage picked again finds no description: the item is offered.
        ModalAnswer noVideo(ModalAnswer::ok());
        program_->loader().stagePicked();
        ASSERT_TRUE(noVideo.waitUntilDone());
    }
    ASSERT_TRUE(action(main, "InsertNewDescription")->isEnabled());
    ModalAnswer none = ModalAnswer::none();
    chooseTool(main, "InsertNewDescription");
    EXPECT_EQ(readEventFile("SS2.TXT"), "File name: SS2.TXT\r\n");
    EXPECT_TRUE(main.controls().descriptionList->isVisible());
    EXPECT_EQ(shownLines(main), QStringList{"File name: SS2.TXT"});
    EXPECT_FALSE(action(main, "InsertNewDescription")->isEnabled());
}

// Removing a stage in the editor: the list shows one name fewer and the
// remembered selection index stays.
TEST_F(StageEditorTest, theStageFileSavedWithAStageRemovedReloadsTheStageList) {
    MainWindow& main = startEvent();
    const std::string before = readEventFile("Stages.def");
    {
        ModalAnswer none = ModalAnswer::none();
        chooseTool(main, "EditStageDefinitionFile");
    }
    ASSERT_NE(editor(main), nullptr);
    EXPECT_EQ(saveButton(main)->text(), "Save stage def");
    EXPECT_EQ(editor(main)->toPlainText().split('\n').size(), 46);
    // The last stage, lines 33 to 46, selected from the end and deleted.
    press(main, Qt::Key_End, Qt::ControlModifier);
    press(main, Qt::Key_Up, Qt::ShiftModifier, 14);
    press(main, Qt::Key_Delete);
    save(main, ModalAnswer::yes());

    const std::vector<std::string> kept = TextLines::split(before);
    EXPECT_EQ(readEventFile("Stages.def"),
              TextLines::join(std::vector<std::string>(kept.begin(), kept.begin() + 32)));
    EXPECT_FALSE(root().exists("event/Stages.bak"));
    EXPECT_EQ(listed(main.controls().stageList), (QStringList{"SS1 Granberget", "SS2 Lovasen"}));
    EXPECT_EQ(main.controls().stageList->currentIndex(), 1);
    EXPECT_EQ(state_.selection.index, 1);
    EXPECT_EQ(state_.stage.record.stageName, "SS2 Lovasen");
    EXPECT_EQ(editor(main), nullptr);
    EXPECT_EQ(saveButton(main)->text(), "Service");
}

// A stage cut short in the editor: what can be read is listed, and the file
// holds what was saved; a later tool changes only its own stage's lines.
TEST_F(StageEditorTest, aStageFileThatNoLongerFitsItsHeaderShowsWhatCanBeRead) {
    MainWindow& main = startEvent();
    {
        ModalAnswer none = ModalAnswer::none();
        chooseTool(main, "EditStageDefinitionFile");
    }
    press(main, Qt::Key_End, Qt::ControlModifier);
    press(main, Qt::Key_Up, Qt::ShiftModifier, 5);
    press(main, Qt::Key_Delete);
    save(main, ModalAnswer::yes());
    const std::string saved = readEventFile("Stages.def");
    EXPECT_EQ(TextLines::split(saved).size(), 41u);
    EXPECT_EQ(listed(main.controls().stageList),
              (QStringList{"SS1 Granberget", "SS2 Lovasen", "SS3 Rosberg (miles)"}));
    EXPECT_EQ(state_.stage.record.stageName, "SS2 Lovasen");
    EXPECT_EQ(readEventFile("SS2.TXT"), "SS2 Lovasen\r\nGravel\r\n");

    ModalAnswer answer(ModalAnswer::input("SS2 Renamed"));
    chooseTool(main, "Editnameofstage");
    ASSERT_TRUE(answer.waitUntilDone());
    EXPECT_EQ(changedLines(saved, readEventFile("Stages.def")),
              (std::map<int, std::string>{{20, "SS2 Renamed"}}));
}

// A second editor cannot be opened: the request ends the editing, and what
// is saved is what was being edited.
TEST_F(StageEditorTest, openingTheStageFileWhileADescriptionIsEditedSavesTheDescription) {
    MainWindow& main = startEvent();
    const std::string stages = readEventFile("Stages.def");
    clickDescription(main);
    press(main, Qt::Key_End, Qt::ControlModifier);
    type(main, "\nMud");
    {
        ModalAnswer confirm(ModalAnswer::yes());
        chooseTool(main, "EditStageDefinitionFile");
        ASSERT_TRUE(confirm.waitUntilDone());
        EXPECT_EQ(confirm.last().text, "Save changes?");
    }
    EXPECT_EQ(readEventFile("SS2.TXT"), "SS2 Lovasen\r\nGravel\r\nMud\r\n");
    EXPECT_EQ(readEventFile("Stages.def"), stages);
    EXPECT_EQ(editor(main), nullptr);
    EXPECT_FALSE(saveButton(main)->isVisible());
}

// The description is written to the stage it was opened for, whatever stage
// the list shows by the time it is saved.
TEST_F(StageEditorTest, aDescriptionIsSavedToItsOwnStageAfterAnotherStageIsPicked) {
    MainWindow& main = startEvent();
    clickDescription(main);
    press(main, Qt::Key_End, Qt::ControlModifier);
    type(main, "\nJunction at 2.4");
    {
        // The stage list's field is left of the editor; Up picks the stage before.
        ModalAnswer noVideo(ModalAnswer::ok());
        clickAt(main.controls().stageList, QPoint(40, main.controls().stageList->height() / 2));
        press(main, Qt::Key_Up);
        ASSERT_TRUE(noVideo.waitUntilDone());
    }
    ASSERT_EQ(state_.selection.index, 0);
    save(main, ModalAnswer::yes());
    EXPECT_EQ(readEventFile("SS2.TXT"), "SS2 Lovasen\r\nGravel\r\nJunction at 2.4\r\n");
    EXPECT_EQ(readEventFile("SS1.TXT"), "SS1 Granberget\r\nGravel\r\n");
    EXPECT_EQ(shownLines(main), (QStringList{"SS1 Granberget", "Gravel"}))
        << "the list shows the picked stage";
}

// A save that cannot be written keeps the editor open with the text: nothing
// typed is lost, and the old file stays whole.
TEST_F(StageEditorTest, aRefusedOrFailedSaveKeepsTheEditorAndTheOldFile) {
    MainWindow& main = startEvent();
    const std::string stages = readEventFile("Stages.def");
    {
        ModalAnswer none = ModalAnswer::none();
        chooseTool(main, "EditStageDefinitionFile");
    }
    press(main, Qt::Key_Down, Qt::NoModifier, 2);
    press(main, Qt::Key_End);
    type(main, " 2025");
    writeEventFile("Stages.bak", "left over");
    const QStringList files = eventFiles();
    {
        ModalAnswer answers({ModalAnswer::yes(), ModalAnswer::ok()});
        clickAt(saveButton(main));
        ASSERT_TRUE(answers.waitUntilDone());
        EXPECT_EQ(answers.last().text, "A back-up file (Stages.bak) is present. Must be deleted first");
    }
    EXPECT_EQ(readEventFile("Stages.def"), stages);
    EXPECT_EQ(readEventFile("Stages.bak"), "left over");
    ASSERT_NE(editor(main), nullptr);
    EXPECT_TRUE(editor(main)->toPlainText().startsWith("4\n14\nRally Test 2025\n"));
    EXPECT_EQ(saveButton(main)->text(), "Save stage def");
    save(main, ModalAnswer::no());
    EXPECT_EQ(editor(main), nullptr);

    // The description on a full disk.
    ssize_t (*noSpace)(int, const void*, size_t) = [](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    const AtomicFile::Calls system = AtomicFile::defaultCalls();
    clickDescription(main);
    type(main, "Snow ");
    {
        AtomicFile::ScopedCalls full({noSpace, system.fsync, system.close, system.rename});
        ModalAnswer answers({ModalAnswer::yes(), ModalAnswer::ok()});
        clickAt(saveButton(main));
        ASSERT_TRUE(answers.waitUntilDone());
        EXPECT_TRUE(answers.last().text.contains(std::strerror(ENOSPC))) << answers.last().text.toStdString();
        EXPECT_TRUE(answers.last().text.contains("SS2.TXT")) << answers.last().text.toStdString();
    }
    EXPECT_EQ(readEventFile("SS2.TXT"), "SS2 Lovasen\r\nGravel\r\n");
    ASSERT_NE(editor(main), nullptr);
    EXPECT_EQ(editor(main)->toPlainText(), "Snow SS2 Lovasen\nGravel");
    // With room again the same save goes through.
    save(main, ModalAnswer::yes());
    EXPECT_EQ(readEventFile("SS2.TXT"), "Snow SS2 Lovasen\r\nGravel\r\n");
    EXPECT_EQ(eventFiles(), files) << "no temporary file is left";
}

// An event without stages: the stage tools say so without asking anything;
// the event's name and the file as text can still be edited.
TEST_F(StageEditorTest, anEventWithoutStagesRefusesTheStageToolsAndTakesATypedStage) {
    writeEventFile("Read Me.txt", "Read me first\r\n");
    writeEventFile("DefaultMap.BMP", "BM");  // the map a stage gets when it has none of its own
    MainWindow& main = startEvent({});
    const std::string before = readEventFile("Stages.def");
    ASSERT_EQ(before, "4\r\n14\r\nRally Test\r\n\r\n");
    for (const char* item :
         {"Editnameofstage", "PosForSOM", "PosForStartSS", "PosForFlyingFinish", "HideFFflag",
          "HideStartFlag", "SetDx", "SetLowerPartOfVideoToHide", "InsertNewDescription"}) {
        SCOPED_TRACE(item);
        if (!action(main, item)->isEnabled()) continue;  // the description item goes with a stage's files
        ModalAnswer answer(ModalAnswer::ok());
        chooseTool(main, item);
        ASSERT_TRUE(answer.waitUntilDone());
        EXPECT_EQ(answer.last().text, "No stage is selected. Not saved");
        EXPECT_EQ(readEventFile("Stages.def"), before);
    }
    EXPECT_FALSE(action(main, "HideFFflag")->isChecked());
    clickAt(main.menuBar(), main.menuBar()->actionGeometry(action(main, "Help")).center());
    {
        ModalAnswer answer(ModalAnswer::ok());
        clickDescription(main);
        ASSERT_TRUE(answer.waitUntilDone());
        EXPECT_EQ(answer.last().text, "No stage is selected");
    }
    EXPECT_EQ(editor(main), nullptr);

    {
        ModalAnswer none = ModalAnswer::none();
        chooseTool(main, "EditStageDefinitionFile");
    }
    press(main, Qt::Key_End, Qt::ControlModifier);
    // The cursor stands on the free fourth line; the stage starts on the fifth.
    type(main, "\nSS9.MPG\nSS9 Typed\n9000\n1\n1\n0\n0\n0\n0\n0\n0\n0\n1000000000\n0");
    save(main, ModalAnswer::yes());
    EXPECT_EQ(listed(main.controls().stageList), QStringList{"SS9 Typed"});
    EXPECT_EQ(state_.selection.index, 0);
    EXPECT_EQ(state_.stage.record.tripAtFF, 9000);
}

}  // namespace
}  // namespace ralvio::test
