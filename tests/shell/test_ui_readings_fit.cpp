// Every reading and caption of the main window and the trip meter fits its
// control at its design size, in the faces the program uses: a reading cut
// off ("127 km/") tells the user something wrong.
#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "ShellFixture.h"
#include "support/ReadingTexts.h"
#include "views/TripMeterWindow.h"
#include "widgets/Fonts.h"
#include "widgets/OwnBackground.h"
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
    EXPECT_EQ(u.speedReading->font().family(), Fonts::kArial);
    EXPECT_EQ(QFontInfo(u.speedReading->font()).family(), Fonts::kArial) << "the face is installed";
    EXPECT_EQ(QFontInfo(u.totalTimeValue->font()).family(), Fonts::kArial);

    struct Reading {
        void (ralvio::MainWindow::*show)(const std::string&);
        QLabel* label;
        const char* text;
    };
    const Reading readings[] = {
        {&ralvio::MainWindow::showSpeed, u.speedReading, "199 km/h"},
        {&ralvio::MainWindow::showSpeed, u.speedReading, "124 MPH"},
        {&ralvio::MainWindow::showTotalTimeValue, u.totalTimeValue, "62:03"},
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
    const QFontMetrics tripMetrics(meter.tripReading()->font());
    EXPECT_LE(tripMetrics.horizontalAdvance("99.999"), meter.tripReading()->contentsRect().width());
    EXPECT_LE(tripMetrics.height(), meter.tripReading()->contentsRect().height());
}

TEST_F(ReadingsFit, everyFixedCaptionFitsItsControl) {
    AppWindows& w = startWithStages({"SS1"});
    const MainControls& u = w.main->controls();
    // Buttons: the caption (without its shortcut mark) inside the button's frame.
    for (QPushButton* b : {u.playButton, u.goToPositionButton, u.goToStartButton, u.back100Button,
                           u.back10Button, u.ahead10Button, u.ahead100Button}) {
        for (const char* caption : {"&Play", "P&ause", "&Resume"})
            if (b == u.playButton) {
                b->setText(caption);
                SCOPED_TRACE(caption);
                EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(QString(caption).remove('&')) + 8,
                          b->width());
            }
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text().remove('&')) + 8, b->width());
    }
    // Labels with fixed captions stay inside the left column.
    for (QLabel* label : {u.throttleCaption, u.totalTimeCaption, u.advanceCallCaption}) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(label->text()));
        EXPECT_LE(label->x() + label->width(), roomRight(label));
    }
    // The group's caption in its frame.
    QGroupBox* group = u.speedGroup;
    EXPECT_LE(QFontMetrics(group->font()).horizontalAdvance(group->title()) + 10, group->width());
}

// The speed reading paints its own background, so that a new speed repaints
// it alone: the window must look as it does with the reading drawn over the
// group box, whatever the speed, and the group box must not repaint.
TEST_F(ReadingsFit, theSpeedReadingLooksAsOverItsGroupAndRepaintsAlone) {
    AppWindows& w = startWithStages({"SS1"});
    ralvio::MainWindow& main = *w.main;
    const MainControls& u = main.controls();
    u.speedGroup->show();
    u.speedReading->show();
    ASSERT_TRUE(u.speedReading->autoFillBackground()) << "the group shows one colour beneath it";
    for (const char* text : {"0", "7 km/h", "88 km/h", "199 km/h", "124 MPH"}) {
        SCOPED_TRACE(text);
        main.showSpeed(text);
        const QImage opaque = main.grab().toImage();
        u.speedReading->setAutoFillBackground(false);
        const QImage drawnOver = main.grab().toImage();
        u.speedReading->setAutoFillBackground(true);
        EXPECT_EQ(opaque, drawnOver);
    }

    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    main.showSpeed("123 km/h");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    struct Paints : QObject {
        int group = 0, reading = 0;
        const QObject* groupBox = nullptr;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint) (o == groupBox ? group : reading) += 1;
            return false;
        }
    } paints;
    paints.groupBox = u.speedGroup;
    u.speedGroup->installEventFilter(&paints);
    u.speedReading->installEventFilter(&paints);
    main.showSpeed("124 km/h");  // as wide as the speed before
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    EXPECT_EQ(paints.reading, 1);
    EXPECT_EQ(paints.group, 0);

    // Narrower and wider speeds: the reading keeps its widest box, and the
    // window looks as with the reading sized to its text.
    for (const char* text : {"7 km/h", "199 km/h", "88 km/h", "0", "124 MPH", "1 km/h"}) {
        SCOPED_TRACE(text);
        paints.group = 0;
        main.showSpeed(text);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        EXPECT_EQ(paints.group, 0);
        const QSize kept = u.speedReading->size();
        const QImage shown = main.grab().toImage();
        u.speedReading->adjustSize();
        EXPECT_EQ(main.grab().toImage(), shown);
        u.speedReading->resize(kept);
    }
}

// Each reading of the main window and the trip meter, for every text it
// shows, looks and sizes itself as a plain label of its font, colours,
// alignment and background would in its place.
TEST_F(ReadingsFit, everyReadingDrawsAsAPlainLabel) {
    AppWindows& w = startWithStages({"SS1"});
    ralvio::MainWindow& main = *w.main;
    const MainControls& u = main.controls();
    TripMeterWindow& meter = *w.tripMeter;
    struct Reading {
        QLabel* label;
        std::function<void(const std::string&)> show;  // null: a fixed caption
        std::vector<std::string> texts;
    };
    const Reading readings[] = {
        {u.speedReading, [&](const std::string& s) { main.showSpeed(s); }, speedTexts()},
        {u.totalTimeValue, [&](const std::string& s) { main.showTotalTimeValue(s); }, totalTimeTexts()},
        {u.totalTimeCaption, nullptr, {"Total time"}},
        {meter.tripReading(), [&](const std::string& s) { meter.tripShown(s); }, tripTexts()},
    };
    for (const Reading& r : readings) {
        SCOPED_TRACE(r.label->objectName().toStdString());
        const bool sized = r.label != meter.tripReading();   // the trip keeps its box
        const bool keepsWidest = r.label == u.speedReading;  // in its own background
        std::unique_ptr<QLabel> plain(sized ? new QLabel : new PictureControl("LblTrip", nullptr));
        plain->setFont(r.label->font());
        plain->setPalette(r.label->palette());
        plain->setAlignment(r.label->alignment());
        plain->setAutoFillBackground(r.label->autoFillBackground());
        plain->resize(r.label->size());
        for (const std::string& text : r.texts) {
            SCOPED_TRACE(text);
            if (r.show) r.show(text);
            ASSERT_EQ(r.label->text().toStdString(), text);
            plain->setText(QString::fromStdString(text));
            if (sized) plain->adjustSize();
            if (keepsWidest) {
                ASSERT_EQ(r.label->height(), plain->height());
                ASSERT_GE(r.label->width(), plain->width());
                plain->resize(r.label->size());
            }
            ASSERT_EQ(r.label->size(), plain->size());
            ASSERT_TRUE(sameImage(rendered(*r.label), rendered(*plain)));
        }
    }
}

// Over a gradient, or with a frame line inside its room, a label stays see-through.
TEST_F(ReadingsFit, aLabelOverMoreThanOneColourKeepsItsBackgroundSeeThrough) {
    test::uiApplication();
    QWidget window;
    window.resize(200, 100);
    struct Striped : QWidget {
        using QWidget::QWidget;
        void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(0, 40, width(), 1, Qt::darkGray); }
    };
    auto* parent = new Striped(&window);
    parent->setGeometry(0, 0, 200, 100);
    auto* label = new QLabel("12", parent);
    label->move(10, 10);
    label->adjustSize();
    EXPECT_TRUE(PaintOwnBackground(label, QRect(10, 10, 100, 25)));
    EXPECT_TRUE(label->autoFillBackground());
    EXPECT_FALSE(PaintOwnBackground(label, QRect(10, 10, 100, 35))) << "the line at 40 lies in its room";
    EXPECT_FALSE(label->autoFillBackground());
    EXPECT_FALSE(PaintOwnBackground(label, QRect(12, 10, 100, 25))) << "a room that does not hold it";
}

}  // namespace
}  // namespace ralvio::test
