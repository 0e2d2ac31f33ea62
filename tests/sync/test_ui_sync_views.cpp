// The windows drawn from the records follow the sync tools at once: when the
// offset takes the record back, the driven part of the profiles and the map
// ends there again and the road ahead is drawn from there, paused or not.
#include <QScrollBar>
#include <cmath>

#include "SyncBarClicks.h"
#include "playback/RoadAheadGeometry.h"
#include "views/MapLayout.h"
#include "views/ProfileLayout.h"
#include "views/ProfileWindow.h"
#include "views/RoadAheadView.h"
#include "views/StageMapWindow.h"
#include "views/ViewsFixture.h"

namespace ralvio::test {
namespace {

using Icon = Pictures::Icon;

class SyncViews : public ViewsTest {
protected:
    void SetUp() override {
        StageRecord stage = viewStage();
        stage.mapOffsetX = 15.999;  // the map's saved alignment: the trace goes into its picture
        stage.mapOffsetY = 59.999;
        stage.mapScaleX = 100000.0;
        stage.mapScaleY = 60000.0;
        // Bends, so the road ahead of one record differs from that of another.
        MeasuredDataBuilder data = stageData();
        data.curvature([](int32_t i) { return 0.02 * std::sin(i / 12.0); });
        setStage(stage, data);
        start();
        clickIcon(Icon::SpeedProfile);
        clickIcon(Icon::AltPlot);
        clickIcon(Icon::StageMap);
        play();
        for (int k = 0; k < 200; ++k) tick();
        play();  // paused
        ASSERT_EQ(playCaption(), "&Resume");
        ASSERT_GT(index(), 190);
    }
    QPoint profilePoint(ProfileKind kind, int32_t i) const { return cachedProfilePoint(kind, record(i)); }
    QScrollBar* bar() { return main().findChild<QScrollBar*>("ScrollBarSync"); }

    ModalAnswer noDialog_ = ModalAnswer::none();
};

TEST_F(SyncViews, aLiveOffsetTakesTheDrivenPartBackAndRedrawsTheRoadAhead) {
    const int32_t driven = index();
    menuItem("SyncDataToVideo")->trigger();
    clickSyncBarTo(bar(), 2000);  // 50 records of 40 ms back
    const int32_t now = index();
    ASSERT_EQ(now, driven - 50);
    QCoreApplication::processEvents();

    for (ProfileWindow* w : {windows().speedProfile.get(), windows().altPlot.get()}) {
        SCOPED_TRACE(w->objectName().toStdString());
        const QImage shown = w->grab().toImage();
        EXPECT_TRUE(colourAt(shown, profilePoint(w->kind(), now - 10), kRed));
        EXPECT_TRUE(colourAt(shown, profilePoint(w->kind(), driven - 5), kBlue));
    }
    StageMapWindow& map = *windows().stageMap;
    EXPECT_TRUE(colourAt(map.picture(), cachedMapPoint(record(now - 10)), kRed));
    EXPECT_TRUE(colourAt(map.picture(), cachedMapPoint(record(driven - 5)), kBlue));

    RoadAheadView& road = *program_->roadAhead();
    RoadAheadInput input;
    input.dataIndex = now;
    input.recordCount = state_.stage.data.count();
    input.dx = 1.0;
    input.curveOriginX = road.curveOriginX();
    input.curveOriginY = road.curveOriginY();
    input.limitY = road.limitY();
    RoadAheadDrawing expected, before;
    ComputeRoadAhead(input, state_.stage.data, expected);
    input.dataIndex = driven;
    ComputeRoadAhead(input, state_.stage.data, before);
    ASSERT_NE(expected.road, before.road);
    EXPECT_TRUE(road.hasDrawing());
    EXPECT_EQ(road.drawing().road, expected.road);
}

}  // namespace
}  // namespace ralvio::test
