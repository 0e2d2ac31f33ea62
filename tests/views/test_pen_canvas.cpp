// The pen of the profiles and the map: what it draws, and what it leaves alone.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPen>
#include <vector>

#include "support/TestMedia.h"
#include "views/PenCanvas.h"

using namespace ralvio;

namespace {

// Every line drawn as it is asked for, repeats and all.
QImage drawnInFull(const std::vector<std::pair<QPoint, QColor>>& lines, QPoint start, int width) {
    QImage img(120, 80, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QPoint at = start;
    for (auto [to, colour] : lines) {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(at, to);
        at = to;
    }
    return img;
}

}  // namespace

TEST(PenCanvas, aDotWhereThePenStandsIsDrawnOnceAndTheSurfaceIsTheSameAsWithEveryRepeat) {
    test::ensureApplication();
    // A trail that stands still for some ticks, moves on, changes colour, stands again.
    const QColor red(Qt::red), blue(Qt::blue);
    const std::vector<std::pair<QPoint, QColor>> lines = {
        {{10, 10}, red},  {{10, 10}, red},  {{10, 10}, red},  {{30, 20}, red},  {{30, 20}, red},
        {{30, 20}, blue}, {{30, 20}, blue}, {{31, 21}, blue}, {{31, 21}, blue}, {{80, 60}, red}};
    for (int width : {1, 3, 5}) {
        QImage surface(120, 80, QImage::Format_RGB32);
        surface.fill(Qt::white);
        PenCanvas pen(&surface);
        pen.setPen(red, width);
        pen.moveTo({10, 10});
        int touched = 0;
        for (auto [to, colour] : lines) {
            pen.setColour(colour);
            touched += !pen.lineTo(to).isEmpty();
        }
        EXPECT_EQ(surface, drawnInFull(lines, {10, 10}, width)) << "width " << width;
        // Drawn: each move and the first dot after it, and the dot in the new
        // colour; not drawn: the dots again.
        EXPECT_EQ(touched, 7) << "width " << width;
    }
}

TEST(PenCanvas, theDotIsDrawnAgainOnceTheSurfaceWasPaintedOver) {
    test::ensureApplication();
    QImage surface(50, 50, QImage::Format_RGB32);
    surface.fill(Qt::white);
    PenCanvas pen(&surface);
    pen.setPen(Qt::red, 5);
    pen.moveTo({20, 20});
    EXPECT_FALSE(pen.lineTo({20, 20}).isEmpty());
    EXPECT_TRUE(pen.lineTo({20, 20}).isEmpty()) << "nothing new";
    // The window draws its profile afresh on the same surface.
    QPainter(&surface).fillRect(surface.rect(), Qt::white);
    EXPECT_FALSE(pen.lineTo({20, 20}).isEmpty()) << "the surface changed";
    EXPECT_EQ(surface, drawnInFull({{{20, 20}, Qt::red}}, {20, 20}, 5).copy(0, 0, 50, 50));
    // Another surface, and another width, each need the dot.
    QImage other(50, 50, QImage::Format_RGB32);
    other.fill(Qt::white);
    pen.setSurface(&other);
    EXPECT_FALSE(pen.lineTo({20, 20}).isEmpty()) << "another surface";
    pen.setPen(Qt::red, 9);
    EXPECT_FALSE(pen.lineTo({20, 20}).isEmpty()) << "a wider pen";
    // A see-through colour adds up where it is drawn again.
    pen.setColour(QColor(0, 0, 255, 100));
    EXPECT_FALSE(pen.lineTo({20, 20}).isEmpty());
    EXPECT_FALSE(pen.lineTo({20, 20}).isEmpty());
}
