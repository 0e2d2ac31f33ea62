#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>

#include "data/MeasuredDataFile.h"
#include "session/AppState.h"
#include "support/MeasuredDataBuilder.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"
#include "support/UiApplication.h"
#include "views/RoadAheadStrokes.h"
#include "views/RoadAheadView.h"
#include "widgets/Fonts.h"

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

// The scale text is laid out once and drawn from its top left corner: the
// same pixels as drawText put in its rectangle, aligned left and top, unclipped,
// in every font the view may get, with the road bending through it.
TEST_F(RoadAheadViewTest, theScaleTextShowsWhatDrawTextShowedInAnyFont) {
    openFile(2000, [](int32_t k) { return k < 40 ? 0.0 : 0.02; });
    const QString text = QString::fromLatin1(RoadAheadDrawing::kScaleText);
    struct Case {
        const char* family;
        double points;
        int pixels;
        bool bold;
    };
    for (Case c : {Case{nullptr, 0, 0, false}, Case{ralvio::Fonts::kTahoma, 8.25, 0, false},
                   Case{ralvio::Fonts::kTahoma, 9, 0, true}, Case{ralvio::Fonts::kArial, 10.5, 0, false},
                   Case{"DejaVu Serif", 0, 15, false}, Case{"Liberation Mono", 7, 0, true}}) {
        QFont font = QApplication::font();
        if (c.family) font.setFamily(QString::fromLatin1(c.family));
        if (c.points > 0) font.setPointSizeF(c.points);
        if (c.pixels > 0) font.setPixelSize(c.pixels);
        font.setBold(c.bold);
        view->setFont(font);
        view->redraw(file, 0, 1.0);
        ASSERT_LT(view->drawing().road.back().x(), 10) << "the road leaves on the left";

        QImage drawn(mainWindow->size(), QImage::Format_ARGB32);
        drawn.fill(Qt::white);
        {
            QPainter p(&drawn);
            p.setFont(font);
            const QFontMetrics metrics(view->font());
            p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawText(QRect(view->drawing().scaleTextTopLeft,
                             QSize(metrics.horizontalAdvance(text) + 2, metrics.height())),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
            p.drawPolyline(view->drawing().scaleBar, 3);
            p.drawLine(view->drawing().scaleTick);
            p.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawEllipse(view->drawing().carBounds);
            const std::vector<QPoint>& road = view->drawing().road;
            p.drawPolyline(road.data(), static_cast<int>(road.size()));
        }
        ASSERT_EQ(render(), drawn) << (c.family ? c.family : "the application's font") << " " << c.points
                                   << " pt " << c.pixels << " px" << (c.bold ? " bold" : "");
    }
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

long openDescriptors() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                         std::filesystem::directory_iterator{});
}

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

// While playing, each tick's drawing was prepared after the tick before it,
// and the paint only puts its image on the screen: the window shows what a
// twin window shows whose view strokes every drawing. Each run of ticks below
// starts away from the record predicted (a jump, another pace, another
// direction, another dx): its first tick walks and strokes, the others take
// the prepared drawing.
TEST_F(RoadAheadInstrumentTest, whilePlayingTheNextDrawingComesPreparedAndShowsTheSamePixels) {
    QWidget twinWindow;
    twinWindow.resize(mainWindow->size());
    auto* stroking = new RoadAheadView(&twinWindow);
    stroking->follow(state);
    stroking->setPreparesAhead(false);
    twinWindow.show();
    ASSERT_TRUE(ralvio::test::waitUntil([&] { return twinWindow.isVisible(); }));
    const auto twinOnScreen = [&] {
        return twinWindow.screen()
            ->grabWindow(twinWindow.winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };

    struct Run {
        const char* what;
        int32_t first, last, step;
        double dx;
    };
    // The fixture's road bends one way and the other every 125 records. A jump
    // keeps the pace and direction of the ticks before it.
    for (const Run& run :
         {Run{"playing", 100, 400, 1, 1.0}, Run{"after a jump of 100 records", 500, 506, 1, 1.0},
          Run{"at twice the pace", 508, 520, 2, 1.0}, Run{"backwards", 519, 510, -1, 1.0},
          Run{"long steps, the last beyond the area", 509, 500, -1, 30.0},
          Run{"forwards again", 501, 505, 1, 30.0}, Run{"to the last record", 2994, 2999, 1, 1.0}}) {
        state.stage.record.dx = run.dx;
        for (int32_t i = run.first;; i += run.step) {
            const RoadAheadView::RedrawPaths before = view->redrawPaths();
            view->ticked(PlaybackPosition{i, i, record});
            stroking->ticked(PlaybackPosition{i, i, record});
            QCoreApplication::processEvents();
            const bool first = i == run.first;
            ASSERT_EQ(view->redrawPaths().prepared - before.prepared, first ? 0 : 1)
                << run.what << " at " << i;
            ASSERT_EQ(view->redrawPaths().walked - before.walked, first ? 1 : 0) << run.what << " at " << i;
            ASSERT_EQ(onScreen(), twinOnScreen()) << run.what << " at " << i;
            view->finishPreparing();
            if (i == run.last) break;
        }
    }
    EXPECT_TRUE(view->drawing().road.empty()) << "the last record";
    EXPECT_EQ(stroking->redrawPaths().prepared, 0);
    EXPECT_EQ(onScreen(), drawnAfresh());
}

TEST_F(RoadAheadInstrumentTest,
       aViewLetsGoOfTheFileWhenTheStageClosesAndWhenDestroyedWhileItsWorkerPrepares) {
    const long before = openDescriptors();
    view->ticked(PlaybackPosition{100, 100, record});
    QCoreApplication::processEvents();
    view->finishPreparing();
    EXPECT_EQ(openDescriptors(), before + 1) << "the worker's duplicate";
    view->stageClosed();
    EXPECT_EQ(openDescriptors(), before);

    for (int32_t i = 0; i < 20; ++i) {
        auto* playing = new RoadAheadView(mainWindow.get());
        playing->follow(state);
        playing->ticked(PlaybackPosition{100 + i, 100 + i, record});
        // The paint, then the hand-over of the next record's job.
        QCoreApplication::processEvents();
        delete playing;
    }
    EXPECT_EQ(openDescriptors(), before);
}

namespace {

// Roads of all kinds: straight, gentle and hairpin bends, every heading,
// short and long steps; `each(dx, shape, drawing)` for each of the 160.
template <typename Each>
void forEachTestRoad(Each&& each) {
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
            each(dx, shape, drawing);
        }
    }
}

}  // namespace

// The road is painted with its straight runs joined into single segments: the
// pen must cover exactly the pixels it covers along every point.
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
    forEachTestRoad([&](double dx, int shape, const RoadAheadDrawing& drawing) {
        ASSERT_GE(drawing.road.size(), 2u);
        JoinStraightRuns(drawing.road, joined);
        ASSERT_EQ(joined.front(), drawing.road.front());
        ASSERT_EQ(joined.back(), drawing.road.back());
        EXPECT_EQ(paint(joined), paint(drawing.road)) << "dx " << dx << ", shape " << shape;
        fewer += joined.size() < drawing.road.size();
        ++roads;
    });
    // It pays: most roads lose points.
    EXPECT_GT(fewer, roads / 2);
}

// The prepared image of the strokes, drawn over a window, shows what stroking
// on the window showed, whole or in part: the scale bar, the car and the road
// drawn as the view drew them before it had images. Every test road, one with
// a long last segment beyond the area, and one at the last record; on
// surfaces of one and two device pixels a pixel.
TEST(RoadAheadPainting, theImageOfTheStrokesShowsTheSamePixelsAsStrokingOnTheWindow) {
    ralvio::test::uiApplication();
    std::vector<std::pair<std::string, RoadAheadDrawing>> roads;
    forEachTestRoad([&](double dx, int shape, const RoadAheadDrawing& drawing) {
        roads.emplace_back("dx " + std::to_string(dx) + ", shape " + std::to_string(shape), drawing);
    });
    RoadAheadInput in;
    in.recordCount = 100;
    in.dx = 30.0;
    in.curveOriginX = 93;
    in.curveOriginY = 378;
    in.limitY = -300;
    RoadAheadDrawing drawing;
    ComputeRoadAheadWith(
        in,
        [](int32_t k, double& c) {
            c = (k % 2) * 0.001;
            return true;
        },
        drawing);
    ASSERT_LT(drawing.road.back().y(), 378 - 300) << "beyond the area";
    roads.emplace_back("a long last segment", drawing);
    in.dataIndex = in.recordCount - 1;
    ComputeRoadAheadWith(
        in,
        [](int32_t, double& c) {
            c = 0.0;
            return true;
        },
        drawing);
    ASSERT_TRUE(drawing.road.empty());
    roads.emplace_back("the last record", drawing);

    // A window of 240 x 420 and what a paint event repaints of it.
    const QRegion whole(0, 0, 240, 420);
    const QRegion parts = QRegion(60, 150, 70, 120) + QRegion(0, 260, 30, 40) + QRegion(85, 360, 20, 30);
    const auto window = [](int ratio) {
        QImage image(QSize(240, 420) * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        return image;
    };
    std::vector<QPoint> joined;
    for (int ratio : {1, 2}) {
        for (const auto& [what, d] : roads) {
            JoinStraightRuns(d.road, joined);
            const RoadAheadImage strokes = RasterizeRoadAheadStrokes(d, joined, ratio);
            for (const QRegion& due : {whole, parts}) {
                QImage stroked = window(ratio), fromImage = window(ratio);
                {
                    QPainter p(&stroked);
                    p.setClipRegion(due);
                    p.setBrush(Qt::NoBrush);
                    p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                    p.drawPolyline(d.scaleBar, 3);
                    p.drawLine(d.scaleTick);
                    p.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                    p.drawEllipse(d.carBounds);
                    if (joined.size() >= 2) p.drawPolyline(joined.data(), static_cast<int>(joined.size()));
                }
                {
                    QPainter p(&fromImage);
                    p.setClipRegion(due);
                    p.drawImage(strokes.topLeft, strokes.image);
                }
                ASSERT_EQ(fromImage, stroked)
                    << what << ", ratio " << ratio << (due == whole ? "" : ", in part");
            }
        }
    }
}
