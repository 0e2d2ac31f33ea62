// Every reading and caption of the main window and the trip meter fits its
// control at its design size, in the faces the program uses: a reading cut
// off ("127 km/") tells the user something wrong.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "ShellFixture.h"
#include "views/TripMeterWindow.h"
#include "widgets/Fonts.h"
#include "widgets/PictureControl.h"

namespace ralvio::test {
namespace {

using ReadingsFit = ShellTest;

// The room a label has: up to its column's right edge (the left column ends
// where the video area begins, a label in the speed group at the group's frame).
int roomRight(const QLabel* label) {
    if (auto* group = qobject_cast<const QGroupBox*>(label->parentWidget())) return group->width() - 3;
    return 180;
}

TEST_F(ReadingsFit, theWidestReadingsFitTheirLabels) {
    AppWindows& w = startWithStages({"SS1"});
    ralvio::MainWindow& main = *w.main;
    const MainControls& u = main.controls();
    EXPECT_EQ(u.lblSpeedEstimate->font().family(), Fonts::kArial);
    EXPECT_EQ(QFontInfo(u.lblSpeedEstimate->font()).family(), Fonts::kArial) << "the face is installed";
    EXPECT_EQ(QFontInfo(u.lblTotTime->font()).family(), Fonts::kArial);

    struct Reading {
        void (ralvio::MainWindow::*show)(const std::string&);
        QLabel* label;
        const char* text;
    };
    const Reading readings[] = {
        {&ralvio::MainWindow::showSpeed, u.lblSpeedEstimate, "199 km/h"},
        {&ralvio::MainWindow::showSpeed, u.lblSpeedEstimate, "124 MPH"},
        {&ralvio::MainWindow::showTotalTimeValue, u.lblTotTime, "62:03"},
    };
    for (const Reading& r : readings) {
        SCOPED_TRACE(r.text);
        (main.*r.show)(r.text);
        ASSERT_EQ(r.label->text(), r.text);
        const QFontMetrics metrics(r.label->font());
        EXPECT_GE(r.label->width(), metrics.horizontalAdvance(r.label->text())) << "the label holds its text";
        EXPECT_LE(r.label->x() + r.label->width(), roomRight(r.label)) << "and stays inside its column";
        EXPECT_GE(r.label->height(), metrics.height());
    }

    // The trip meter's reading, right-aligned in its 100 x 26 box.
    TripMeterWindow& meter = *w.tripMeter;
    meter.tripShown("99.999");
    const QFontMetrics tripMetrics(meter.lblTrip()->font());
    EXPECT_LE(tripMetrics.horizontalAdvance("99.999"), meter.lblTrip()->contentsRect().width());
    EXPECT_LE(tripMetrics.height(), meter.lblTrip()->contentsRect().height());
}

TEST_F(ReadingsFit, everyFixedCaptionFitsItsControl) {
    AppWindows& w = startWithStages({"SS1"});
    const MainControls& u = w.main->controls();
    // Buttons: the caption (without its shortcut mark) inside the button's frame.
    for (QPushButton* b : {u.btnPlay, u.btnGoToPos, u.btnGoToStart, u.btnMinus100, u.btnMinus10, u.btnPlus10,
                           u.btnPlus100}) {
        for (const char* caption : {"&Play", "P&ause", "&Resume"})
            if (b == u.btnPlay) {
                b->setText(caption);
                SCOPED_TRACE(caption);
                EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(QString(caption).remove('&')) + 8, b->width());
            }
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text().remove('&')) + 8, b->width());
    }
    // Labels with fixed captions stay inside the left column.
    for (QLabel* label : {u.lblThrottle, u.lblTotTime1, u.lblAdvanceNoteCall}) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(label->text()));
        EXPECT_LE(label->x() + label->width(), roomRight(label));
    }
    // The group's caption in its frame.
    QGroupBox* group = u.gbEstimatedSpeedOfaWRC;
    EXPECT_LE(QFontMetrics(group->font()).horizontalAdvance(group->title()) + 10, group->width());
}

}  // namespace
}  // namespace ralvio::test
