// The GPS window's text fills its height: font 80 % and top 10 % of the
// client height, each rounded (halves to even).
#include <gtest/gtest.h>

#include "views/GpsTextLayout.h"

namespace ralvio::test {
namespace {

TEST(GpsTextLayout, fontAndTopFollowTheClientHeight) {
    struct Case {
        int32_t clientHeight, fontPixels, top;
    };
    for (const Case c : {Case{40, 32, 4}, Case{23, 18, 2}, Case{45, 36, 4}, Case{25, 20, 2}, Case{15, 12, 2},
                         Case{5, 4, 0}, Case{100, 80, 10}, Case{0, 0, 0}}) {
        const GpsTextLayout layout = gpsTextLayout(c.clientHeight);
        EXPECT_EQ(layout.fontPixels, c.fontPixels) << c.clientHeight;
        EXPECT_EQ(layout.top, c.top) << c.clientHeight;
    }
}

}  // namespace
}  // namespace ralvio::test
