// The stage map's mapping: the bars' effects, the automatic fit, the rotation
// formulas saved alignments rely on, the nearest point, the pen width.
#include <gtest/gtest.h>

#include <cmath>

#include "common/Numbers.h"
#include "views/MapMapping.h"

namespace ralvio {
namespace {

const MapAlignment kWorking{16.1, 60.2, 40000.0, 30000.0};

TEST(MapBars, eachBarMovesOrScalesItsOwnDirection) {
    struct Case {
        AlignmentBars bars;
        MapAlignment expected;
    };
    const Case cases[] = {
        {{}, kWorking},
        {{1001, 1000, 1000, 1000}, {16.1 - 0.00002, 60.2, 40000.0, 30000.0}},
        {{0, 1000, 1000, 1000}, {16.1 + 0.02, 60.2, 40000.0, 30000.0}},
        {{1000, 1100, 1000, 1000}, {16.1, 60.2 + 0.002, 40000.0, 30000.0}},
        {{1000, 1000, 2000, 1000}, {16.1, 60.2, 80000.0, 30000.0}},
        {{1000, 1000, 1000, 2000}, {16.1, 60.2, 40000.0, 15000.0}},
        {{1000, 1000, 1000, 500}, {16.1, 60.2, 40000.0, 60000.0}},
    };
    for (const Case& c : cases) {
        const auto a = effectiveAlignment(kWorking, c.bars);
        ASSERT_TRUE(a);
        EXPECT_NEAR(a->offsetX, c.expected.offsetX, 1e-12);
        EXPECT_NEAR(a->offsetY, c.expected.offsetY, 1e-12);
        EXPECT_DOUBLE_EQ(a->scaleX, c.expected.scaleX);
        EXPECT_DOUBLE_EQ(a->scaleY, c.expected.scaleY);
    }
    // The vertical scale bar at 0 has nothing to divide by.
    EXPECT_FALSE(effectiveAlignment(kWorking, {1000, 1000, 1000, 0}));
}

TEST(MapBars, oneStepOfTheOffsetBarShiftsEveryPointRightByItsShareOfTheScale) {
    const double cosLat = cosLatitude(60.25);
    const auto before = effectiveAlignment(kWorking, {});
    const auto after = effectiveAlignment(kWorking, {1001, 1000, 1000, 1000});
    // 0.00002 * cosLat * 40000 = 0.397 pixels: a point near a rounding edge moves one pixel.
    const double lon = 16.1 + 1985.3 / (cosLat * 40000.0);
    const QPoint p0 = mapPoint(lon, 60.25, *before, cosLat, 600);
    const QPoint p1 = mapPoint(lon, 60.25, *after, cosLat, 600);
    EXPECT_EQ(p1 - p0, QPoint(1, 0));
    const double exact0 = (lon - before->offsetX) * cosLat * before->scaleX;
    const double exact1 = (lon - after->offsetX) * cosLat * after->scaleX;
    EXPECT_NEAR(exact1 - exact0, 0.00002 * cosLat * 40000.0, 1e-6);
    // The x scale bar at 2000 doubles distances from the x offset.
    const auto doubled = effectiveAlignment(kWorking, {1000, 1000, 2000, 1000});
    EXPECT_EQ(mapPoint(16.11, 60.25, *doubled, 1.0, 600).x(),
              2 * mapPoint(16.11, 60.25, kWorking, 1.0, 600).x());
}

TEST(MapPoint, offsetsLandOnTheLeftAndBottomEdges) {
    EXPECT_EQ(mapPoint(16.1, 60.2, kWorking, 0.5, 600), QPoint(0, 600));
    EXPECT_EQ(mapPoint(16.11, 60.21, kWorking, 0.5, 600), QPoint(200, 300));
}

TEST(MapFit, theTraceIsCentredWithAMarginOfTwoAndAHalfPixels) {
    GeoBox box;
    box.add(16.0, 60.0);
    box.add(16.04, 60.01);
    const auto fit = fitAlignment(box, QSize(800, 600));
    ASSERT_TRUE(fit);
    EXPECT_DOUBLE_EQ(fit->cosLat, std::cos(60.0 * M_PI / 180.0));
    EXPECT_EQ(fit->alignment.scaleX, fit->alignment.scaleY);
    const QPoint lowLeft = mapPoint(16.0, 60.0, fit->alignment, fit->cosLat, 600);
    const QPoint highRight = mapPoint(16.04, 60.01, fit->alignment, fit->cosLat, 600);
    // 0.04 degrees east at cos 60 = 0.02: the wide way, so it spans the width less 5.
    EXPECT_NEAR(highRight.x() - lowLeft.x(), 795, 1);
    EXPECT_NEAR(lowLeft.x(), 2.5, 0.5001);
    EXPECT_NEAR((lowLeft.y() + highRight.y()) / 2.0, 300, 1);
}

TEST(MapFit, noSpreadGivesNoFit) {
    GeoBox line;
    line.add(16.0, 60.0);
    line.add(16.0, 60.5);
    EXPECT_FALSE(fitAlignment(line, QSize(800, 600)));
    EXPECT_FALSE(fitAlignment(GeoBox{}, QSize(800, 600)));
}

TEST(MapRotation, rotateButtonsStepBySevenThousandths) {
    double r = 0.1;
    r = rotatedAnticlockwise(r);
    r = rotatedAnticlockwise(r);
    r = rotatedClockwise(r);
    EXPECT_NEAR(r, 0.107, 1e-15);
}

TEST(MapRotation, pointsTurnAboutTheirBoxWithTheNewXInTheYFormula) {
    std::vector<QPoint> points{{100, 100}, {300, 100}, {300, 200}, {100, 200}};
    const double t = 0.3;
    std::vector<QPoint> turned = points;
    rotatePoints(turned, t);
    const double cx = 200, cy = 150;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const int32_t x = Round(std::cos(t) * (points[k].x() - cx) + cx + std::sin(t) * (points[k].y() - cy));
        const int32_t y = Round(std::cos(t) * (points[k].y() - cy) + cy - std::sin(t) * (x - cx));
        EXPECT_EQ(turned[k], QPoint(x, y)) << k;
    }
    // Not a true rotation: the y formula takes the turned x, which a saved alignment relies on.
    const int32_t trueY = Round(std::cos(t) * (100 - cy) + cy - std::sin(t) * (100 - cx));
    EXPECT_NE(turned[0].y(), trueY);
    std::vector<QPoint> still = points;
    rotatePoints(still, 0.0);
    EXPECT_EQ(still, points);
}

TEST(MapRotation, theBoxStartsAtZeroForItsLargestValues) {
    // All negative: the box's maxima stay 0, so the centre is not the points' own.
    std::vector<QPoint> points{{-10, -10}, {-30, -10}};
    rotatePoints(points, M_PI);
    // cx = (0 + -30) / 2 = -15, cy = -5: x' = -(x + 15) - 15, y' = -(y + 5) - 5 (sin pi ~ 0)
    EXPECT_EQ(points[0], QPoint(-20, 0));
    EXPECT_EQ(points[1], QPoint(0, 0));
}

TEST(NearestPoint, theFirstOfEqualDistancesWinsAndFarClicksGiveRecordZero) {
    NearestPoint nearest(QPoint(50, 50));
    nearest.offer(10, {60, 60});
    nearest.offer(11, {52, 51});
    nearest.offer(12, {40, 40});
    nearest.offer(13, {52, 51});  // the same point again, later in the trace
    EXPECT_EQ(nearest.index(), 11);
    NearestPoint far(QPoint(0, 0));
    far.offer(5, {4000, 0});
    EXPECT_EQ(far.index(), 0);
    NearestPoint huge(QPoint(0, 0));
    huge.offer(5, {2000000000, 2000000000});  // no overflow of the squares
    EXPECT_EQ(huge.index(), 0);
}

TEST(MapPen, widthGrowsWithThePictureAndIsAtLeastFive) {
    struct Case {
        QSize picture;
        int32_t width;
    };
    for (const Case c :
         {Case{{800, 600}, 5}, Case{{3000, 2500}, 9}, Case{{100, 100}, 5}, Case{{2000, 2000}, 7}})
        EXPECT_EQ(mapPenWidth(c.picture), c.width) << c.picture.width();
}

TEST(MapClick, clicksOnTheStretchedPictureAreTakenInPicturePixels) {
    EXPECT_EQ(picturePixel({100, 50}, {800, 600}, {400, 300}), QPoint(200, 100));
    EXPECT_EQ(picturePixel({427, 299}, {800, 600}, {427, 299}), QPoint(800, 600));
    EXPECT_EQ(picturePixel({10, 10}, {800, 600}, {0, 0}), QPoint(0, 0));
}

TEST(WorkingAlignment, isKeptWithFifteenSignificantDigits) {
    EXPECT_EQ(keptAsText(1.0 / 3.0), 0.333333333333333);
    EXPECT_EQ(keptAsText(37270.127703769812), 37270.1277037698);
    EXPECT_EQ(keptAsText(0.0), 0.0);
}

}  // namespace
}  // namespace ralvio
