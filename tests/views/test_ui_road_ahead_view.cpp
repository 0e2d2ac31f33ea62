#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <functional>
#include <memory>

#include "data/MeasuredDataFile.h"
#include "session/AppState.h"
#include "support/MeasuredDataBuilder.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"
#include "support/UiApplication.h"
#include "views/RoadAheadView.h"

using namespace ralvio;
using ralvio::test::MeasuredDataBuilder;
using ralvio::test::TempFolder;

namespace {

// The main window's left column as laid out: origin midway between the -100
// and +100 buttons, six pixels above the reverse button; the upper limit at
// the bottom of the "Total time" value label (top 143, height 19).
constexpr int kOx = 93, kOy = 378;
constexpr int kLabelTop = 143, kLabelHeight = 19;
constexpr int kLimitY = kLabelTop + kLabelHeight - kOy;  // -216

class RoadAheadViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ralvio::test::uiApplication();
        mainWindow = std::make_unique<QWidget>();
        mainWindow->resize(600, 520);
        view = new RoadAheadView(mainWindow.get());
        view->setOrigin(kOx, kOy);
        view->setLimitFromLabel(kLabelTop, kLabelHeight);
    }

    void openFile(int32_t count, const std::function<double(int32_t)>& curvature) {
        MeasuredDataBuilder(count).curvature(curvature).write(dir.file("SS1.twV"));
        ASSERT_TRUE(file.open(dir.file("SS1.twV")));
    }

    // The main window's surface as shown: white, with the view drawn over it.
    QImage render() const {
        QImage image(mainWindow->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        mainWindow->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    static bool dark(const QImage& image, int x, int y) {
        return image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128;
    }
    static int darkIn(const QImage& image, const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += dark(image, x, y);
        return n;
    }

    TempFolder dir;
    MeasuredDataFile file;
    std::unique_ptr<QWidget> mainWindow;
    RoadAheadView* view = nullptr;
};

}  // namespace

TEST_F(RoadAheadViewTest, straightRoadRunsStraightUpFromTheOriginToTheLabel) {
    openFile(2000, [](int32_t) { return 0.0; });
    struct Case {
        int ox, oy;
    };
    // The layout's origin, and one moved as by a resize of the window.
    for (Case c : {Case{kOx, kOy}, Case{70, 300}}) {
        view->setOrigin(c.ox, c.oy);
        view->setLimitY(kLabelTop + kLabelHeight - c.oy);
        view->redraw(file, 0, 1.0);
        const QImage image = render();
        const int top = kLabelTop + kLabelHeight;  // the road ends a pixel beyond it
        for (int y = top; y <= c.oy; ++y) ASSERT_TRUE(dark(image, c.ox, y)) << c.oy << " y " << y;
        EXPECT_EQ(darkIn(image, QRect(c.ox - 10, 0, 21, top - 4)), 0) << "nothing above the label's bottom";
        // Nothing to either side of the 5-pixel road, outside the car and the scale bar with its text.
        const QRect car(c.ox - 8, c.oy - 8, 17, 17);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 60; x < image.width(); ++x)
                if (std::abs(x - c.ox) > 3 && !car.contains(x, y)) {
                    ASSERT_FALSE(dark(image, x, y)) << c.oy << " at " << x << "," << y;
                }
    }
}

TEST_F(RoadAheadViewTest, bendsAreDrawnOnTheirSideOfTheOrigin) {
    struct Case {
        double curvature;
        bool left;
    };
    for (Case c : {Case{0.01, true}, Case{-0.01, false}}) {
        openFile(2000, [&](int32_t) { return c.curvature; });
        view->redraw(file, 0, 1.0);
        const QImage image = render();
        // Above the car: the left half and the right half of the column.
        const QRect leftHalf(0, 0, kOx - 3, kOy - 8), rightHalf(kOx + 4, 0, 300, kOy - 8);
        // The scale bar and its text stand on the left whatever the road does.
        const int scale = darkIn(image, QRect(0, 0, 60, kOy - 8));
        if (c.left) {
            EXPECT_GT(darkIn(image, leftHalf) - scale, 200) << "a left bend";
            EXPECT_EQ(darkIn(image, rightHalf), 0);
        } else {
            EXPECT_GT(darkIn(image, rightHalf), 200) << "a right bend";
            EXPECT_EQ(darkIn(image, leftHalf) - scale, 0);
        }
        // It leaves at its side edge: 93 pixels from the origin, within a pen's width.
        const int edge = c.left ? 0 : 2 * kOx;
        EXPECT_GT(darkIn(image, QRect(edge - 3, kOy - 140, 7, 80)), 0) << c.curvature;
        file.close();
    }
}

TEST_F(RoadAheadViewTest, scaleBarStandsAtTheLeftEdgeOverOneHundredPixels) {
    openFile(10, [](int32_t) { return 0.0; });
    view->redraw(file, 9, 1.0);
    const QImage image = render();
    for (int y = kOy - 100; y <= kOy; ++y) ASSERT_TRUE(dark(image, 0, y)) << y;
    for (int x = 0; x <= 5; ++x) {
        EXPECT_TRUE(dark(image, x, kOy)) << "foot at " << x;
        EXPECT_TRUE(dark(image, x, kOy - 100)) << "tick at " << x;
    }
    EXPECT_EQ(darkIn(image, QRect(0, kOy + 4, 10, 20)), 0) << "nothing below the foot";
    EXPECT_EQ(darkIn(image, QRect(0, kOy - 120, 10, 16)), 0) << "nothing above the tick";
    // "  100 m" hangs from the tick, starting two blanks in.
    const QRect text(6, kOy - 100 + 2, 60, view->fontMetrics().height());
    EXPECT_GT(darkIn(image, text), 20);
}

TEST_F(RoadAheadViewTest, atTheLastRecordOnlyTheScaleBarAndTheCarAreDrawn) {
    openFile(300, [](int32_t) { return 0.0; });
    view->redraw(file, 299, 1.0);
    EXPECT_TRUE(view->drawing().road.empty());
    const QImage image = render();
    const QRect car(kOx - 8, kOy - 8, 17, 17);
    EXPECT_GT(darkIn(image, car), 20) << "the car";
    EXPECT_FALSE(dark(image, kOx, kOy)) << "a ring, not a disc: no road from its centre";
    EXPECT_TRUE(dark(image, 0, kOy - 50)) << "the scale bar";
    for (int y = 0; y < image.height(); ++y)
        for (int x = 60; x < image.width(); ++x)
            if (!car.contains(x, y)) {
                ASSERT_FALSE(dark(image, x, y)) << x << "," << y;
            }

    // One record earlier there is one segment to walk.
    view->redraw(file, 298, 1.0);
    EXPECT_TRUE(dark(render(), kOx, kOy));
}

TEST_F(RoadAheadViewTest, aLongLastSegmentIsDrawnInFullBeyondTheArea) {
    // Steps of 30 m: the eighth reaches 240 px above the origin, 24 beyond the limit.
    openFile(100, [](int32_t) { return 0.0; });
    view->redraw(file, 0, 30.0);
    ASSERT_EQ(view->drawing().road.back(), QPoint(kOx, kOy - 240));
    const QImage image = render();
    for (int y = kOy - 240; y <= kOy; ++y) ASSERT_TRUE(dark(image, kOx, y)) << y;
    EXPECT_FALSE(dark(image, kOx, kOy - 245));
}

TEST_F(RoadAheadViewTest, repaintShowsTheKeptDrawingAndClearErasesIt) {
    openFile(2000, [](int32_t k) { return k < 50 ? 0.0 : 0.02; });
    view->redraw(file, 0, 1.0);
    const QImage before = render();
    // A repaint reads no records: the file may be gone meanwhile.
    file.close();
    view->repaint();
    EXPECT_EQ(render(), before);

    view->clear();
    EXPECT_FALSE(view->hasDrawing());
    EXPECT_EQ(darkIn(render(), mainWindow->rect()), 0);

    // Without an open file: the scale bar and the car, no road.
    view->redraw(file, 0, 1.0);
    EXPECT_TRUE(view->drawing().road.empty());
    EXPECT_GT(darkIn(render(), QRect(kOx - 8, kOy - 8, 17, 17)), 20);
}

TEST_F(RoadAheadViewTest, clicksGoThroughToTheControlsBeneath) {
    auto* button = new QPushButton(QStringLiteral("Set offset"), mainWindow.get());
    button->setGeometry(8, 300, 57, 34);
    view->raise();  // even stacked on top it takes no clicks
    ASSERT_TRUE(view->geometry().contains(20, 310));
    EXPECT_EQ(mainWindow->childAt(20, 310), button);
    EXPECT_TRUE(view->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// --- As the playback's instrument, on a shown window --------------------------------

namespace {

// Counts the paint events a widget gets.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* w) { w->installEventFilter(this); }
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

class RoadAheadInstrumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ralvio::test::uiApplication();
        MeasuredDataBuilder(3000)
            .curvature([](int32_t k) { return 0.02 * std::sin(k / 40.0); })
            .write(dir.file("SS1.twV"));
        ASSERT_TRUE(state.stage.data.open(dir.file("SS1.twV")));
        state.stage.record.dx = 1.0;
        state.layout = {kOx, kOy, kLabelTop + kLabelHeight};
        mainWindow = std::make_unique<QWidget>();
        mainWindow->resize(600, 520);
        view = new RoadAheadView(mainWindow.get());
        view->follow(state);
        mainWindow->show();
        ASSERT_TRUE(ralvio::test::waitUntil([&] { return mainWindow->isVisible(); }));
    }

    // One tick at record i, and the repaint it causes.
    int paintsOfTickAt(int32_t i, PaintCount& count) {
        count.paints = 0;
        view->ticked(PlaybackPosition{i, i, record});
        QCoreApplication::processEvents();
        return count.paints;
    }

    // What the window shows (its backing store), and a fresh drawing of it all.
    QImage onScreen() const {
        return mainWindow->screen()
            ->grabWindow(mainWindow->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    QImage drawnAfresh() const { return mainWindow->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    TempFolder dir;
    AppState state;
    MeasuredDataRecord record{};
    std::unique_ptr<QWidget> mainWindow;
    RoadAheadView* view = nullptr;
};

}  // namespace

TEST_F(RoadAheadInstrumentTest, redrawsWhenTheRecordMovesOrTheFileChangesAndNotWhenBothStand) {
    PaintCount count(view);
    EXPECT_GT(paintsOfTickAt(100, count), 0) << "the first tick draws";
    EXPECT_EQ(paintsOfTickAt(100, count), 0) << "the record stands";
    EXPECT_EQ(paintsOfTickAt(100, count), 0);
    const std::vector<QPoint> at100 = view->drawing().road;
    EXPECT_GT(paintsOfTickAt(101, count), 0) << "the record moved";
    EXPECT_NE(view->drawing().road, at100);
    EXPECT_GT(paintsOfTickAt(100, count), 0) << "and back";
    EXPECT_EQ(view->drawing().road, at100);

    // A tool rewrites a record ahead: the same record now has another road.
    MeasuredDataRecord bend{};
    ASSERT_TRUE(state.stage.data.read(110, bend));
    bend.curvature = 0.5;
    ASSERT_TRUE(state.stage.data.write(110, bend));
    EXPECT_GT(paintsOfTickAt(100, count), 0) << "the file changed";
    EXPECT_NE(view->drawing().road, at100);

    // Another stage's file at the same record.
    MeasuredDataBuilder(3000).write(dir.file("SS2.twV"));
    ASSERT_TRUE(state.stage.data.open(dir.file("SS2.twV")));
    EXPECT_GT(paintsOfTickAt(100, count), 0) << "another file";
    EXPECT_EQ(view->drawing().road.back().x(), kOx) << "a straight road";

    // A moved origin (the window was resized) draws again at the same record.
    state.layout.curveOriginY = kOy - 20;
    EXPECT_GT(paintsOfTickAt(100, count), 0) << "the origin moved";
    EXPECT_EQ(view->drawing().road.front(), QPoint(kOx, kOy - 20));
}

TEST_F(RoadAheadInstrumentTest, theScreenAfterRepaintsOfTheChangedPartsIsAFreshDrawing) {
    // Bends both ways, a jump back, a record that stands, the last records and a
    // stage change: after each tick the window shows what a whole repaint shows.
    const int32_t records[] = {0, 1, 2, 3, 40, 41, 42, 120, 121, 121, 300, 299, 1000, 1001, 2998, 2999, 500};
    for (int32_t i : records) {
        view->ticked(PlaybackPosition{i, i, record});
        QCoreApplication::processEvents();
        ASSERT_EQ(onScreen(), drawnAfresh()) << "at record " << i;
    }
    view->stageClosed();
    QCoreApplication::processEvents();
    EXPECT_EQ(onScreen(), drawnAfresh()) << "erased";
}

// The road is painted with its straight runs joined into single segments: the
// pen must cover exactly the pixels it covers along every point. Roads of all
// kinds: straight, gentle and hairpin bends, every heading, short and long steps.
TEST(RoadAheadPainting, joiningStraightRunsCoversTheSamePixels) {
    ralvio::test::uiApplication();
    const auto paint = [](const std::vector<QPoint>& road) {
        QImage image(240, 420, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setPen(
            QPen(Qt::black, RoadAheadDrawing::kRoadPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(road.data(), static_cast<int>(road.size()));
        return image;
    };
    std::vector<QPoint> joined;
    int fewer = 0, roads = 0;
    for (double dx : {0.5, 1.0, 1.7, 3.0}) {
        for (int shape = 0; shape < 40; ++shape) {
            const double amplitude = 0.0005 * shape * shape;
            const double period = 5.0 + 7.0 * (shape % 9);
            RoadAheadDrawing drawing;
            RoadAheadInput in;
            in.recordCount = 2000;
            in.dx = dx;
            in.curveOriginX = 93;
            in.curveOriginY = 378;
            in.limitY = -300;
            ComputeRoadAheadWith(
                in,
                [&](int32_t k, double& c) {
                    c = shape == 0 ? 0.0 : amplitude * std::sin(k / period + shape);
                    return true;
                },
                drawing);
            ASSERT_GE(drawing.road.size(), 2u);
            JoinStraightRuns(drawing.road, joined);
            ASSERT_EQ(joined.front(), drawing.road.front());
            ASSERT_EQ(joined.back(), drawing.road.back());
            EXPECT_EQ(paint(joined), paint(drawing.road)) << "dx " << dx << ", shape " << shape;
            fewer += joined.size() < drawing.road.size();
            ++roads;
        }
    }
    // It pays: most roads lose points.
    EXPECT_GT(fewer, roads / 2);
}
