// The conversion's progress as a dialog: shown late, cancelled by its button.
#include <gtest/gtest.h>

#include <QProgressDialog>
#include <QPushButton>
#include <limits>

#include "import/recorder/ImportProgressDialog.h"
#include "support/MouseClicks.h"
#include "support/UiApplication.h"

using namespace ralvio;
using namespace ralvio::Import;

// Takes one progress dialog through a step that is cancelled and then through one with a very
// large count. start() makes the dialog under the window, advance() moves it and answers whether
// to go on, and finish() removes it.
TEST(ImportProgressDialog, showsAfterHalfASecondAndItsCancelButtonStopsTheStep) {
    test::uiApplication();
    QWidget window;
    window.resize(400, 300);
    window.show();
    ImportProgressDialog progress(&window);
    progress.start("Converting the measured data from Kadex3", 10000);
    QProgressDialog* dialog = window.findChild<QProgressDialog*>(ImportProgressDialog::kObjectName);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog, progress.dialog());
    EXPECT_EQ(dialog->minimumDuration(), 500);
    EXPECT_EQ(dialog->labelText(), "Converting the measured data from Kadex3");
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(progress.advance(2000));
    EXPECT_EQ(dialog->value(), 2000);

    // As it is on the screen once the step has run long enough.
    dialog->show();
    QPushButton* cancel = nullptr;
    // Found by its text, so the test presses the button a user would.
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text() == "Cancel") cancel = b;
    ASSERT_NE(cancel, nullptr);
    test::clickAt(cancel);
    // The click itself stops nothing; the caller learns of it from the next advance().
    EXPECT_FALSE(progress.advance(4000));

    progress.finish();
    EXPECT_EQ(window.findChild<QProgressDialog*>(), nullptr);
    EXPECT_TRUE(progress.advance(5000)) << "no step under way";

    // A step of more parts than the dialog counts.
    const int64_t huge = 10'000'000'000;
    // 10,000,000,000 parts exceed the 2,147,483,647 an int can hold, so the dialog shows a scaled
    // count.
    progress.start("Converting", huge);
    EXPECT_LE(progress.dialog()->maximum(), std::numeric_limits<int>::max());
    EXPECT_TRUE(progress.advance(huge / 2));
    // Half the parts must show as half the maximum; the 2 leaves room for rounding.
    EXPECT_NEAR(progress.dialog()->value(), progress.dialog()->maximum() / 2, 2);
    EXPECT_TRUE(progress.advance(huge));
    EXPECT_EQ(progress.dialog()->value(), progress.dialog()->maximum());
}
