#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "common/ScreenFit.h"

using namespace ralvio;
using P = Settings::Placement;

namespace ralvio::Settings {
bool operator==(const Placement& a, const Placement& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}
std::ostream& operator<<(std::ostream& out, const Placement& p) {
    return out << p.left << "," << p.top << " " << p.width << "x" << p.height;
}
}  // namespace ralvio::Settings

namespace {

// Two screens side by side: 1920 x 1080 with a 40-pixel panel at the bottom, then 1280 x 1024.
const std::vector<ScreenArea> kScreens = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};

TEST(ScreenFit, placementsThatFitStayAsTheyAre) {
    for (const P p :
         {P{0, 0, 836, 520}, P{845, 468, 427, 299}, P{2000, 100, 1000, 800}, P{1920, 0, 1280, 1024}}) {
        EXPECT_EQ(fitToScreens(p, kScreens), p);
    }
}

TEST(ScreenFit, storedSizesAreLimitedToTheScreenTheWindowIsOn) {
    const struct {
        P stored;
        P fitted;
    } cases[] = {
        {{0, 0, 15360, 4320}, {0, 0, 1920, 1040}},
        {{0, 0, 30000, 30000}, {0, 0, 1920, 1040}},
        {{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {0, 0, 1920, 1040}},  // on no screen: the first
        {{2500, 10, 5000, 5000}, {1920, 0, 1280, 1024}},             // mostly on the second
        {{1900, 0, 1000, 500}, {1920, 0, 1000, 500}},                // more on the second: moved onto it
        {{-5000, -5000, 400, 300}, {0, 0, 400, 300}},                // off to the top left
        {{1500, 900, 400, 300}, {1500, 740, 400, 300}},              // hanging over the panel
        {{100, 100, 0, -1}, {100, 100, 0, -1}},                      // "keep the size" stays
    };
    for (const auto& c : cases) EXPECT_EQ(fitToScreens(c.stored, kScreens), c.fitted) << c.stored;
}

TEST(ScreenFit, theFrameCountsAgainstTheScreen) {
    // A menu bar of 22 pixels above the client area and a 2-pixel border.
    EXPECT_EQ(fitToScreens(P{0, 0, 5000, 5000}, kScreens, 4, 26), (P{0, 0, 1916, 1014}));
    EXPECT_EQ(fitToScreens(P{0, 0, 836, 520}, kScreens, 4, 26), (P{0, 0, 836, 520}));
}

TEST(ScreenFit, withoutScreensOnlyTheSizeIsLimited) {
    EXPECT_EQ(fitToScreens(P{-100, 99999, 30000, 200}, {}), (P{-100, 99999, kMaxClientSide, 200}));
}

}  // namespace
