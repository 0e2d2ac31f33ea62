// The stage map on the measured data file: the fit and the alignment cache
// mapX/mapY from the stage start to the end of the data, turned by the
// stage's rotation; nothing else of any record changes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "catalogue/StageRecord.h"
#include "data/MeasuredDataFile.h"
#include "support/MeasuredDataBuilder.h"
#include "support/StageFixture.h"
#include "support/TestSupport.h"
#include "views/MapLayout.h"

namespace ralvio::test {
namespace {

// A trace going north-east in a gentle curve; the first 20 records lie before the stage start.
MeasuredDataBuilder curve(int32_t n = 400) {
    MeasuredDataBuilder data(n);
    data.position([](int32_t i) { return 16.0 + i * 0.0001; },
                  [](int32_t i) { return 60.0 + 0.00002 * i + 0.01 * std::sin(i / 80.0); });
    data.each([](int32_t i, MeasuredDataRecord& r) {
        r.mapX = -i;  // old pixels
        r.mapY = i;
        r.speed = 20.0;
    });
    return data;
}

StageRecord stage() {
    StageRecord s = simpleStage();
    s.tripAtStartOfStage = 20;
    s.tripAtFF = 350;
    return s;
}

class MapLayoutTest : public ::testing::Test {
protected:
    void open(const MeasuredDataBuilder& data) {
        data.write(folder_.file("SS1.twV"));
        original_ = data.records();
        ASSERT_TRUE(file_.open(folder_.file("SS1.twV")));
    }
    std::vector<QPoint> pixels(int32_t from) const {
        std::vector<QPoint> out;
        MeasuredDataRecord r;
        for (int32_t i = from; i < file_.count(); ++i) {
            EXPECT_TRUE(file_.read(i, r));
            out.push_back({r.mapX, r.mapY});
        }
        return out;
    }
    // Every field but mapX and mapY as it was written.
    void expectOnlyMapPixelsChanged() const {
        MeasuredDataRecord r;
        for (int32_t i = 0; i < file_.count(); ++i) {
            ASSERT_TRUE(file_.read(i, r));
            if (i < 20) {
                EXPECT_EQ(QPoint(r.mapX, r.mapY), QPoint(original_[i].mapX, original_[i].mapY)) << i;
            }
            r.mapX = original_[i].mapX;
            r.mapY = original_[i].mapY;
            EXPECT_EQ(std::memcmp(&r, &original_[i], sizeof r), 0) << i;
        }
    }

    TempFolder folder_;
    std::vector<MeasuredDataRecord> original_;
    MeasuredDataFile file_;
};

TEST_F(MapLayoutTest, theFitCentresTheTraceFromTheStageStartToTheEndOfTheData) {
    open(curve());
    const MapFitting fitting = fitTrace(file_, stage(), 20, QSize(800, 600));
    ASSERT_TRUE(fitting.fitted);
    EXPECT_TRUE(fitting.fileOk);
    expectOnlyMapPixelsChanged();
    int xMin = 99999, xMax = -99999, yMin = 99999, yMax = -99999;
    for (const QPoint& p : pixels(20)) {
        xMin = std::min(xMin, p.x()), xMax = std::max(xMax, p.x());
        yMin = std::min(yMin, p.y()), yMax = std::max(yMax, p.y());
    }
    // One way it spans the surface less the margins, the other way it is centred.
    EXPECT_TRUE((xMin >= 2 && xMin <= 3 && xMax >= 797 && xMax <= 798) ||
                (yMin >= 2 && yMin <= 3 && yMax >= 597 && yMax <= 598))
        << xMin << " " << xMax << " " << yMin << " " << yMax;
    EXPECT_NEAR((xMin + xMax) / 2.0, 400, 1.5);
    EXPECT_NEAR((yMin + yMax) / 2.0, 300, 1.5);
}

TEST_F(MapLayoutTest, aSavedAlignmentIsNotFittedAndApplyingItPlacesTheTraceAsSaved) {
    open(curve());
    StageRecord saved = stage();
    saved.mapOffsetX = 15.99;
    saved.mapOffsetY = 59.98;
    saved.mapScaleX = 20000.0;
    saved.mapScaleY = 19000.0;
    EXPECT_FALSE(fitTrace(file_, saved, 20, QSize(800, 600)).fitted);
    EXPECT_EQ(pixels(0), [&] {
        std::vector<QPoint> old;
        for (const auto& r : original_) old.push_back({r.mapX, r.mapY});
        return old;
    }());

    const MapAlignment a{saved.mapOffsetX, saved.mapOffsetY, saved.mapScaleX, saved.mapScaleY};
    ASSERT_TRUE(applyAlignment(file_, saved, 20, 600, a));
    expectOnlyMapPixelsChanged();
    // The reference latitude of a saved alignment is that of record S.
    const double cosLat = std::cos(original_[20].latitude * M_PI / 180.0);
    const std::vector<QPoint> placed = pixels(20);
    for (std::size_t k = 0; k < placed.size(); ++k)
        EXPECT_EQ(placed[k],
                  mapPoint(original_[20 + k].longitude, original_[20 + k].latitude, a, cosLat, 600))
            << k;
}

TEST_F(MapLayoutTest, theRotationTurnsTheFittedTrace) {
    open(curve());
    const MapFitting plain = fitTrace(file_, stage(), 20, QSize(800, 600));
    std::vector<QPoint> expected = pixels(20);
    rotatePoints(expected, 0.25);
    StageRecord turned = stage();
    turned.mapRotation = 0.25;
    const MapFitting fitting = fitTrace(file_, turned, 20, QSize(800, 600));
    EXPECT_EQ(fitting.fitted, plain.fitted);  // the working alignment is that of the fit
    EXPECT_EQ(pixels(20), expected);
}

TEST_F(MapLayoutTest, withoutSpreadTheOldPixelsStayAndAreOnlyTurned) {
    MeasuredDataBuilder still = curve();
    still.position([](int32_t) { return 16.0; }, [](int32_t i) { return 60.0 + i * 0.0001; });
    open(still);
    EXPECT_FALSE(fitTrace(file_, stage(), 20, QSize(800, 600)).fitted);
    std::vector<QPoint> expected;
    for (int32_t i = 20; i < 400; ++i) expected.push_back({-i, i});
    EXPECT_EQ(pixels(20), expected);
    StageRecord turned = stage();
    turned.mapRotation = -0.1;
    fitTrace(file_, turned, 20, QSize(800, 600));
    rotatePoints(expected, -0.1);
    EXPECT_EQ(pixels(20), expected);
}

TEST_F(MapLayoutTest, theNearestRecordFromTheStageStartWinsAndTheEarlierOfTwoEqual) {
    MeasuredDataBuilder loop(100);
    loop.each([](int32_t i, MeasuredDataRecord& r) {
        r.mapX = i < 50 ? i * 10 : (99 - i) * 10;  // out and back over the same points
        r.mapY = 100;
    });
    open(loop);
    EXPECT_EQ(nearestRecord(file_, 0, QPoint(300, 100)), 30);   // 69 lies on the same point
    EXPECT_EQ(nearestRecord(file_, 40, QPoint(300, 100)), 69);  // before the stage start does not count
    EXPECT_EQ(nearestRecord(file_, 0, QPoint(304, 120)), 30);
    EXPECT_EQ(nearestRecord(file_, 10, QPoint(10000, 10000)), 0);  // too far from everything
}

TEST_F(MapLayoutTest, theTraceRunsToTheEndOfTheData) {
    MeasuredDataBuilder data(3000);
    data.each([](int32_t i, MeasuredDataRecord& r) { r.mapX = i; });
    open(data);
    const auto line = tracePolyline(file_, 20);  // step (3000 - 20) / 1000 + 1 = 3
    ASSERT_TRUE(line);
    EXPECT_EQ(line->start.x(), 20);
    EXPECT_EQ(line->points.front().x(), 21);
    EXPECT_EQ(line->points[1].x(), 23);
    EXPECT_EQ(line->points.back().x(), 2999);
    EXPECT_EQ(line->loops[1], 23);
    EXPECT_EQ(traceProgress(file_, 20, 30)->points.back().x(), 29);
}

}  // namespace
}  // namespace ralvio::test
