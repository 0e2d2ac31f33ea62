/*
 * Paints the scale bar, the car and the road in black, either through a given painter or into a
 * transparent image just large enough for them. The bounds functions supply that size, and a
 * shifted painter lets PaintRoadAheadStrokes() use main-window coordinates in both cases.
 */
#include "views/RoadAheadStrokes.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <algorithm>

namespace ralvio {

namespace {
QRect withPenMargin(const QRect& r) {
    return r.adjusted(-kRoadAheadPenMargin, -kRoadAheadPenMargin, kRoadAheadPenMargin, kRoadAheadPenMargin);
}
}  // namespace

QRect RoadAheadRoadBounds(const RoadAheadDrawing& d) {
    QRect box = d.carBounds.toAlignedRect();
    if (!d.road.empty()) {
        // Starts from the first point, as starting from 0 would stretch the box to the window's
        // corner.
        int left = d.road.front().x(), right = left, top = d.road.front().y(), bottom = top;
        for (const QPoint& p : d.road) {
            left = std::min(left, p.x());
            right = std::max(right, p.x());
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
        // Both corners are inclusive: x from 3 to 8 is 6 pixels wide, and a single point still
        // gives a 1 by 1 box.
        box |= QRect(QPoint(left, top), QPoint(right, bottom));
    }
    return withPenMargin(box);
}

QRect RoadAheadScaleBarBounds(const RoadAheadDrawing& d) {
    return withPenMargin(
        QPolygon({d.scaleBar[0], d.scaleBar[1], d.scaleBar[2], d.scaleTick.p1(), d.scaleTick.p2()})
            .boundingRect());
}

void PaintRoadAheadStrokes(QPainter& p, const RoadAheadDrawing& d, const std::vector<QPoint>& road,
                           const QRegion* due) {
    // The pen inks pixels beside the geometry, so the rectangle is widened before the test.
    // Without `due` everything counts as touched.
    const auto touches = [&](const QRect& r) { return !due || due->intersects(withPenMargin(r)); };
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, RoadAheadDrawing::kScalePenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (!due || due->intersects(RoadAheadScaleBarBounds(d))) {
        p.drawPolyline(d.scaleBar, 3);
        p.drawLine(d.scaleTick);
    }
    p.setPen(QPen(Qt::black, RoadAheadDrawing::kCarPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (touches(d.carBounds.toAlignedRect())) p.drawEllipse(d.carBounds);
    if (road.size() >= 2) p.drawPolyline(road.data(), static_cast<int>(road.size()));
}

RoadAheadImage RasterizeRoadAheadStrokes(const RoadAheadDrawing& d, const std::vector<QPoint>& road,
                                         int pixelRatio) {
    RoadAheadImage out;
    RasterizeRoadAheadStrokes(d, road, pixelRatio, out);
    return out;
}

void RasterizeRoadAheadStrokes(const RoadAheadDrawing& d, const std::vector<QPoint>& road, int pixelRatio,
                               RoadAheadImage& out) {
    const QRect bounds = RoadAheadRoadBounds(d) | RoadAheadScaleBarBounds(d);
    // Bounds of 120 by 80 at ratio 2 need 240 by 160 device pixels; the ratio set below lets the
    // painter go on counting 120 by 80.
    const QSize size = bounds.size() * pixelRatio;
    if (out.image.size() != size || out.image.format() != QImage::Format_ARGB32_Premultiplied)
        out.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    out.image.setDevicePixelRatio(pixelRatio);
    // A reused image still holds the strokes of its last drawing.
    out.image.fill(Qt::transparent);
    out.topLeft = bounds.topLeft();
    QPainter p(&out.image);
    // With bounds starting at x 50, main-window x 60 lands at x 10 of the image.
    p.translate(-bounds.topLeft());
    PaintRoadAheadStrokes(p, d, road);
}

}  // namespace ralvio
