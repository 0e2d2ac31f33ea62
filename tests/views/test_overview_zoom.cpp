// The overview map's zoom arithmetic: the picture at Round(CW x Z) by
// Round(CH x Z), clicks zooming by 1.5 about the clicked point and scrolling
// it to the middle where the picture allows.
#include <gtest/gtest.h>

#include "views/OverviewZoom.h"

namespace ralvio::test {
namespace {

constexpr OverviewSize kClient{592, 542};

TEST(OverviewZoom, clicksZoomInWithTheLeftButtonAndOutWithAnyOther) {
    struct Case {
        const char* name;
        std::vector<bool> leftClicks;
        double z;
        OverviewSize image;
    };
    const Case cases[] = {
        {"none", {}, 1.0, {592, 542}},
        {"one left", {true}, 1.5, {888, 813}},
        {"three left", {true, true, true}, 3.375, {1998, 1829}},  // 592 x 3.375 = 1998, 542 x 3.375 = 1829.25
        {"left then right", {true, false}, 1.0, {592, 542}},
        {"one right: smaller than the client area", {false}, 1.0 / 1.5, {395, 361}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverviewZoom zoom;
        for (bool left : c.leftClicks) zoom.zoomAbout(left, 10, 10, kClient);
        EXPECT_DOUBLE_EQ(zoom.factor(), c.z);
        EXPECT_EQ(zoom.imageSize(kClient), c.image);
    }
}

TEST(OverviewZoom, aClickBringsItsPointToTheMiddleWhereTheScrollingAllows) {
    struct Case {
        const char* name;
        bool left;
        int32_t x, y;
        OverviewScroll scroll;
    };
    const Case cases[] = {
        // (150, 150) lies within the first half client: no scrolling.
        {"left at (100, 100)", true, 100, 100, {0, 0}},
        // (885, 810) - (296, 271): the window limits this to its range.
        {"left near the bottom right corner", true, 590, 540, {589, 539}},
        // Round(300 x 1.5) = 450; 450 - 296 = 154. Round(301 x 1.5) = Round(451.5) = 452 (halves to even).
        {"left in the middle", true, 300, 301, {154, 181}},
        // Round(500 / 1.5) = 333; 333 - 296 = 37; Round(540 / 1.5) = 360; 360 - 271 = 89.
        {"right", false, 500, 540, {37, 89}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OverviewZoom zoom;
        EXPECT_EQ(zoom.zoomAbout(c.left, c.x, c.y, kClient), c.scroll);
    }
}

TEST(OverviewZoom, theMenuZoomsByTheSameStep) {
    OverviewZoom zoom;
    EXPECT_TRUE(zoom.zoomIn(kClient));
    EXPECT_TRUE(zoom.zoomIn(kClient));
    EXPECT_TRUE(zoom.zoomOut(kClient));
    EXPECT_DOUBLE_EQ(zoom.factor(), 1.5);
}

// Zooming on and on stops where the picture would outgrow a window or vanish.
TEST(OverviewZoom, stopsAtThePictureSizesAWindowCanHold) {
    OverviewZoom in;
    int steps = 0;
    while (in.zoomIn(kClient)) ++steps;
    EXPECT_EQ(steps, 9);  // 592 x 1.5^9 = 22763; once more would be 34145
    EXPECT_LE(in.imageSize(kClient).width, OverviewZoom::kMaxSide);
    const double z = in.factor();
    EXPECT_EQ(in.zoomAbout(true, 100, 100, kClient), (OverviewScroll{0, 0}));  // the point stays where it is
    EXPECT_DOUBLE_EQ(in.factor(), z);

    OverviewZoom out;
    while (out.zoomOut(kClient)) {
    }
    EXPECT_GE(out.imageSize(kClient).height, OverviewZoom::kMinSide);
    EXPECT_TRUE(out.zoomIn(kClient));
}

}  // namespace
}  // namespace ralvio::test
