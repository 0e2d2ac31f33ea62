#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include "data/MeasuredDataFile.h"
#include "playback/RoadAheadGeometry.h"
#include "support/MeasuredDataBuilder.h"
#include "support/TestSupport.h"

// Readable failures: (x, y) rather than raw bytes.
inline void PrintTo(const QPoint& p, std::ostream* os) {
    *os << "(" << p.x() << ", " << p.y() << ")";
}

using namespace ralvio;
using ralvio::test::MeasuredDataBuilder;
using ralvio::test::TempFolder;

namespace {

RoadAheadInput input(int32_t dataIndex, int32_t count, double dx, int32_t ox, int32_t oy, int32_t limitY) {
    RoadAheadInput in;
    in.dataIndex = dataIndex;
    in.recordCount = count;
    in.dx = dx;
    in.curveOriginX = ox;
    in.curveOriginY = oy;
    in.limitY = limitY;
    return in;
}

RoadAheadDrawing walk(const RoadAheadInput& in, const std::vector<double>& curvature) {
    RoadAheadDrawing out;
    ComputeRoadAheadWith(
        in,
        [&](int32_t k, double& c) {
            c = curvature.at(static_cast<std::size_t>(k));
            return true;
        },
        out);
    return out;
}

// Every point but the last lies inside the area; the last lies outside it.
void expectLeavesOnlyAtTheEnd(const RoadAheadDrawing& d, const RoadAheadInput& in) {
    ASSERT_GE(d.road.size(), 2u);
    auto inside = [&](QPoint p) {
        int x = p.x() - in.curveOriginX, y = p.y() - in.curveOriginY;
        return x >= -in.curveOriginX && x <= in.curveOriginX && y >= in.limitY && y <= 25;
    };
    for (std::size_t i = 0; i + 1 < d.road.size(); ++i) EXPECT_TRUE(inside(d.road[i])) << "point " << i;
    EXPECT_FALSE(inside(d.road.back()));
}

}  // namespace

TEST(RoadAheadGeometry, straightRoadIsAVerticalLineToJustBeyondTheUpperEdge) {
    const RoadAheadInput in = input(0, 1000, 1.0, 100, 300, -200);
    const RoadAheadDrawing d = walk(in, std::vector<double>(1000, 0.0));
    ASSERT_EQ(d.road.size(), 202u);  // origin + 201 steps: the step to y = -201 leaves
    EXPECT_EQ(d.road.front(), QPoint(100, 300));
    for (std::size_t i = 0; i < d.road.size(); ++i) EXPECT_EQ(d.road[i], QPoint(100, 300 - int(i))) << i;
    expectLeavesOnlyAtTheEnd(d, in);

    // dx 2.5: steps of 2.5 pixels, rounded to whole pixels, last one at -202.5.
    const RoadAheadDrawing coarse = walk(input(0, 1000, 2.5, 100, 300, -200), std::vector<double>(1000, 0.0));
    ASSERT_EQ(coarse.road.size(), 82u);
    EXPECT_EQ(coarse.road[1], QPoint(100, 298));  // 297.5 -> even
    EXPECT_EQ(coarse.road.back(), QPoint(100, 98));
}

TEST(RoadAheadGeometry, bendsLeaveAtTheirSideEdge) {
    struct Case {
        double curvature;
        int expectedSide;  // -1 left edge, +1 right edge
    };
    for (Case c : {Case{0.05, -1}, Case{-0.05, +1}}) {
        // A radius of 20 m against a half width of 30 px: the road turns back
        // down and leaves sideways before the bottom edge.
        const RoadAheadInput in = input(0, 5000, 1.0, 30, 300, -200);
        const RoadAheadDrawing d = walk(in, std::vector<double>(5000, c.curvature));
        expectLeavesOnlyAtTheEnd(d, in);
        const int x = d.road.back().x() - in.curveOriginX;
        if (c.expectedSide < 0)
            EXPECT_LT(x, -30) << c.curvature;
        else
            EXPECT_GT(x, 30) << c.curvature;
        // The first segment points straight up, whatever the curvature.
        EXPECT_EQ(d.road[1], QPoint(30, 299));
    }
}

TEST(RoadAheadGeometry, curvatureOfOneHundredthTurnsOneRadianOverOneHundredRecords) {
    // Records 10..109 bend, the rest is straight; the walk starts at record 10.
    std::vector<double> curvature(2000, 0.0);
    for (int k = 10; k < 110; ++k) curvature[k] = 0.01;
    const RoadAheadInput in = input(10, 2000, 1.0, 400, 500, -400);
    const RoadAheadDrawing d = walk(in, curvature);
    ASSERT_GT(d.road.size(), 301u);

    // After the arc the road runs straight at one radian left of up.
    const QPoint a = d.road[101], b = d.road[301];
    const double heading = std::atan2(-(b.x() - a.x()), -(b.y() - a.y()));
    EXPECT_NEAR(heading, 1.0, 0.01);
    // The arc ends close to where a circle of radius 100 m puts it.
    EXPECT_NEAR(d.road[100].x(), 400 - 100 * (1 - std::cos(1.0)), 1.0);
    EXPECT_NEAR(d.road[100].y(), 500 - 100 * std::sin(1.0), 1.0);
}

TEST(RoadAheadGeometry, eachSegmentUsesTheHeadingReachedBeforeItsRecord) {
    // Ten-metre steps turning one radian each: the first goes straight up, the
    // second one radian to the left, the third two radians.
    const RoadAheadDrawing d = walk(input(0, 10, 10.0, 400, 500, -400), std::vector<double>(10, 0.1));
    ASSERT_GE(d.road.size(), 4u);
    EXPECT_EQ(d.road[1], QPoint(400, 490));
    EXPECT_EQ(d.road[2], QPoint(392, 485));  // (400 - 8.41, 490 - 5.40)
    EXPECT_EQ(d.road[3], QPoint(382, 489));  // (391.59 - 9.09, 484.60 + 4.16)
}

TEST(RoadAheadGeometry, walkStopsAfterTheLastRecordOfTheFile) {
    struct Case {
        int32_t dataIndex, count;
        std::size_t points;
    };
    // A roomy area: only the end of the data stops the walk.
    for (Case c : {Case{9, 10, 0}, Case{8, 10, 3}, Case{0, 10, 11}, Case{0, 1, 0}, Case{0, 0, 0},
                   Case{12, 10, 0}, Case{-99, 10, 0}}) {
        const RoadAheadDrawing d =
            walk(input(c.dataIndex, c.count, 1.0, 300, 400, -350), std::vector<double>(10, 0.0));
        EXPECT_EQ(d.road.size(), c.points) << "record " << c.dataIndex << " of " << c.count;
        EXPECT_EQ(d.carBounds, QRectF(295, 395, 10, 10)) << "the car is drawn in any case";
    }
}

TEST(RoadAheadGeometry, fixedPartsStandAtTheLeftEdgeAndOnTheOrigin) {
    const RoadAheadDrawing d = walk(input(0, 2, 1.0, 120, 400, -300), {0.0, 0.0});
    EXPECT_EQ(d.scaleTextTopLeft, QPoint(0, 300));
    EXPECT_EQ(d.scaleBar[0], QPoint(5, 400));
    EXPECT_EQ(d.scaleBar[1], QPoint(0, 400));
    EXPECT_EQ(d.scaleBar[2], QPoint(0, 300));
    EXPECT_EQ(d.scaleTick, QLine(0, 300, 5, 300));
    EXPECT_EQ(d.carBounds, QRectF(115, 395, 10, 10));
    EXPECT_EQ(d.carBounds.center(), QPointF(120, 400));
    EXPECT_STREQ(RoadAheadDrawing::kScaleText, "  100 m");
    EXPECT_EQ(RoadAheadLimitY(40, 21, 400), -339);
}

TEST(RoadAheadGeometry, readsCurvatureFromTheMeasuredDataFile) {
    TempFolder dir;
    MeasuredDataBuilder(3000)
        .curvature([](int32_t k) { return k < 100 ? 0.0 : -0.05; })
        .write(dir.file("s.twV"));
    MeasuredDataFile file;
    ASSERT_TRUE(file.open(dir.file("s.twV")));
    const RoadAheadInput in = input(50, file.count(), 1.0, 30, 300, -250);
    RoadAheadDrawing d;
    ComputeRoadAhead(in, file, d);
    expectLeavesOnlyAtTheEnd(d, in);
    EXPECT_EQ(d.road[50], QPoint(30, 250)) << "straight for the 50 records up to record 100";
    EXPECT_GT(d.road.back().x(), 60) << "then a right bend";

    // A redraw replaces the road rather than adding to it.
    const std::size_t first = d.road.size();
    ComputeRoadAhead(in, file, d);
    EXPECT_EQ(d.road.size(), first);
}

TEST(RoadAheadGeometry, degenerateInputGivesABoundedRoad) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // dx 0 would pile every record's point on the origin: nothing is walked.
    EXPECT_TRUE(walk(input(0, 1000, 0.0, 100, 300, -200), std::vector<double>(1000, 0.0)).road.empty());
    // A curvature that is not a number ends the road at the point it reached.
    std::vector<double> broken(1000, 0.0);
    broken[3] = nan;
    const RoadAheadDrawing d = walk(input(0, 1000, 1.0, 100, 300, -200), broken);
    ASSERT_EQ(d.road.size(), 5u);
    EXPECT_EQ(d.road.back(), QPoint(100, 296));
    // A failed read ends the walk too.
    RoadAheadDrawing failed;
    ComputeRoadAheadWith(
        input(0, 1000, 1.0, 100, 300, -200), [](int32_t k, double& c) { return c = 0.0, k < 2; }, failed);
    EXPECT_EQ(failed.road.size(), 3u);
}
