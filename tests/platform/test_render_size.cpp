// The size of the video pictures mpv draws, whatever the size of the widget.
#include <gtest/gtest.h>

#include "platform/MpvRenderer.h"

using namespace ralvio;

TEST(RenderSize, sizesWithinTheLimitsStayAndLargerOnesKeepTheirShape) {
    // Empty sizes come back as they are too. 4096 x 4096 pixels and a side of 8192 still count as
    // within the limits.
    for (const QSize s : {QSize(640, 360), QSize(1920, 1080), QSize(3840, 2160), QSize(4096, 4096),
                          QSize(1, 8192), QSize(0, 0), QSize(100, 0)}) {
        EXPECT_EQ(cappedRenderSize(s), s) << s.width() << "x" << s.height();
    }
    // Both sides of the last case are the largest int, so their product needs more than 32 bits.
    const QSize cases[] = {{15360, 4320}, {15360, 43200}, {30000, 30000},
                           {1740, 10450}, {100000, 10},   {2147483647, 2147483647}};
    for (const QSize s : cases) {
        const QSize c = cappedRenderSize(s);
        EXPECT_LE(c.width(), kMaxRenderSide) << s.width() << "x" << s.height();
        EXPECT_LE(c.height(), kMaxRenderSide) << s.width() << "x" << s.height();
        EXPECT_LE(qint64(c.width()) * c.height(), kMaxRenderPixels) << s.width() << "x" << s.height();
        EXPECT_GE(c.width(), 1);
        // A strip such as 100000 x 10 must not lose its short side when both sides shrink by one
        // factor; the ratio below also divides by this height.
        EXPECT_GE(c.height(), 1);
        // The shape stays, to a pixel of rounding.
        EXPECT_NEAR(double(c.width()) / c.height(), double(s.width()) / s.height(),
                    double(s.width()) / s.height() * 2.0 / std::min(c.width(), c.height()) + 1e-9)
            << s.width() << "x" << s.height();
    }
}
