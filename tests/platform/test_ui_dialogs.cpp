/*
 * Checks the program's modal boxes by answering them from code. A ModalAnswer has to exist before
 * the Dialogs call, because that call comes back only when its box is closed; the test then reads
 * what the box showed from last() or dialogs(). A second group of tests turns to the helper
 * itself: a box without a plan, an answer that does not fit and a plan without a box must each be
 * reported as a failure.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>
#include <memory>

#include "platform/Dialogs.h"
#include "support/ModalAnswer.h"

using namespace ralvio;
using test::ModalAnswer;

namespace {

class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override { test::uiApplication(); }
    // The parent window is set through a static call and would outlast the test, so it is cleared
    // for the next one.
    void TearDown() override { Dialogs::setParentWindow(nullptr); }
};

TEST_F(DialogsTest, messageIsCaptionedWithTheProgramNameAndAnsweredWithOk) {
    ModalAnswer answer(ModalAnswer::ok());
    Dialogs::showMessage("Interger value expected. Not saved");
    ASSERT_TRUE(answer.done());
    const test::SeenDialog seen = answer.last();
    EXPECT_EQ(seen.kind, "message");
    EXPECT_EQ(seen.caption, "Ralvio");
    EXPECT_EQ(seen.text, "Interger value expected. Not saved");
    EXPECT_EQ(seen.buttons, QStringList{"OK"});
}

TEST_F(DialogsTest, confirmIsTrueOnlyForYes) {
    struct Case {
        ModalAnswer::Step step;
        bool expected;
    };
    const Case cases[] = {
        {ModalAnswer::yes(), true}, {ModalAnswer::no(), false}, {ModalAnswer::cancel(), false}};
    for (const Case& c : cases) {
        ModalAnswer answer(c.step);
        EXPECT_EQ(Dialogs::confirm("Delete stage?"), c.expected);
        EXPECT_EQ(answer.last().caption, "Ralvio");
        EXPECT_EQ(answer.last().text, "Delete stage?");
        EXPECT_EQ(answer.last().buttons.size(), 2);
    }
}

TEST_F(DialogsTest, inputBoxReturnsTheAnswerOrTheDefaultWhenCancelled) {
    struct Case {
        ModalAnswer::Step step;
        QString expected;
    };
    // An empty answer is an answer and comes back as "", while cancelling gives the default. The
    // caller therefore cannot tell a cancelled box from one accepted unchanged: both return "20".
    const Case cases[] = {
        {ModalAnswer::input("35"), "35"},
        {ModalAnswer::input(""), ""},
        {ModalAnswer::ok(), "20"},  // accepted unchanged
        {ModalAnswer::cancel(), "20"},
    };
    for (const Case& c : cases) {
        ModalAnswer answer(c.step);
        EXPECT_EQ(Dialogs::inputBox("Input image update interval (minimum 20 ms)", "(ms)", "20"), c.expected);
        const test::SeenDialog seen = answer.last();
        EXPECT_EQ(seen.kind, "input");
        EXPECT_EQ(seen.caption, "Input image update interval (minimum 20 ms)");
        EXPECT_EQ(seen.prompt, "(ms)");
        // Still the default even where "35" was given: the box is recorded as it opened, before
        // the answer goes in.
        EXPECT_EQ(seen.text, "20");
    }
}

TEST_F(DialogsTest, inputBoxIsWideEnoughForItsWholeCaptionInATitleBar) {
    // The caption often is the question: a window manager's title bar shows it
    // beside its buttons, in a bold face.
    QFont title = QApplication::font();
    title.setBold(true);
    for (const char* caption : {"Input reverse speed (5-20)", "Input image update interval (minimum 20 ms)",
                                "Input distance to advance notes", "Go to position"}) {
        ModalAnswer answer(ModalAnswer::cancel());
        Dialogs::inputBox(caption, "", "10");
        // The prompt is empty, so it cannot supply the width. The 3 * 24 pixels leave 72 beside
        // the bold caption for the title bar's buttons.
        EXPECT_GE(answer.last().size.width(), QFontMetrics(title).horizontalAdvance(caption) + 3 * 24)
            << caption;
    }
}

TEST_F(DialogsTest, boxesShowOverTheParentWindowAndSurviveItsDeletion) {
    auto window = std::make_unique<QWidget>();
    window->setObjectName("TForm1");
    window->show();
    Dialogs::setParentWindow(window.get());
    {
        ModalAnswer answer(ModalAnswer::ok());
        Dialogs::showMessage("over the main window");
        EXPECT_EQ(answer.last().parentName, "TForm1");
    }
    // Dialogs has not been told that the window is gone. The next box must still open, now without
    // a parent, which gives an empty parentName.
    window.reset();
    ModalAnswer answer(ModalAnswer::yes());
    EXPECT_TRUE(Dialogs::confirm("after the main window is gone"));
    EXPECT_EQ(answer.last().parentName, "");
}

TEST_F(DialogsTest, plannedAnswersAreGivenInOrder) {
    ModalAnswer answer({ModalAnswer::input("7"), ModalAnswer::no(), ModalAnswer::ok()});
    EXPECT_EQ(Dialogs::inputBox("Input reverse speed (5-20)", "", "10"), "7");
    EXPECT_FALSE(Dialogs::confirm("Sure?"));
    Dialogs::showMessage("Done");
    ASSERT_EQ(answer.dialogs().size(), 3u);
    EXPECT_EQ(answer.dialogs()[0].caption, "Input reverse speed (5-20)");
    EXPECT_EQ(answer.dialogs()[1].text, "Sure?");
    EXPECT_EQ(answer.dialogs()[2].text, "Done");
}

TEST_F(DialogsTest, innermostAnswerTakesTheDialogAndTheOuterGuardStaysQuiet) {
    ModalAnswer guard = ModalAnswer::none();
    {
        ModalAnswer answer(ModalAnswer::input("Stage 3"));
        EXPECT_EQ(Dialogs::inputBox("Stage name", "", "Stage 1"), "Stage 3");
    }
    EXPECT_TRUE(guard.dialogs().empty());
    // With the inner answer destroyed the guard is in charge again. It plans no box, so this one
    // is reported, and it is also recorded, as the count below shows.
    EXPECT_NONFATAL_FAILURE(Dialogs::showMessage("after the answer is gone"), "unexpected dialog");
    EXPECT_EQ(guard.dialogs().size(), 1u);
}

// The helper must fail the test, not hang it, when the dialogs differ from the plan.
TEST_F(DialogsTest, unexpectedDialogIsClosedAndFailsTheTest) {
    // The macro passes only if the block yields exactly one non-fatal failure containing this
    // text, so a second complaint from the helper would fail the test as well.
    EXPECT_NONFATAL_FAILURE(
        {
            ModalAnswer none = ModalAnswer::none();
            Dialogs::showMessage("not planned");
        },
        "unexpected dialog: message \"Ralvio\": \"not planned\"");
}

TEST_F(DialogsTest, answerThatDoesNotFitTheDialogClosesItAndFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            ModalAnswer answer(ModalAnswer::yes());
            Dialogs::showMessage("only OK here");
        },
        "cannot answer Yes to message \"Ralvio\": \"only OK here\"");
    // Starts as true so that the false below can only come from confirm() having returned.
    bool result = true;
    EXPECT_NONFATAL_FAILURE(
        {
            ModalAnswer answer(ModalAnswer::input("x"));
            result = Dialogs::confirm("no text box here");
        },
        "cannot answer Input");
    EXPECT_FALSE(result);  // closed as if refused
}

TEST_F(DialogsTest, plannedAnswerWithoutDialogFailsTheTest) {
    // The failure comes from the destructor at the closing brace, when a planned step is left
    // over.
    EXPECT_NONFATAL_FAILURE({ ModalAnswer answer(ModalAnswer::ok()); },
                            "1 planned dialog answer(s) not used");
    // The helper's own limit of 100 ms runs out well before the 1000 ms wait. Only one failure is
    // allowed here, so the unused answer must not be reported on top of the timeout.
    EXPECT_NONFATAL_FAILURE(
        {
            ModalAnswer answer(ModalAnswer::ok(), 100);
            answer.waitUntilDone(1000);
        },
        "no modal dialog appeared within 100 ms");
}

}  // namespace
