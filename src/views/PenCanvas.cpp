/*
 * Draws lines, runs of coloured lines and circles into a borrowed image and reports the area to
 * repaint. The pen position carries over from call to call: lineTo and polyline start where it
 * stands and move it, even when there is no surface to draw on, while circle leaves it alone.
 * lineTo also remembers the last dot so that an identical one can be skipped.
 */
#include "views/PenCanvas.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>

namespace ralvio {

namespace {
QPen penOf(QColor colour, int width) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}
}  // namespace

QRect PenCanvas::around(QRect r) const {
    // Half the pen width plus two spare pixels, so a pen of 3 widens each side by 3. normalized()
    // is needed because a line may run left or up.
    const int m = width_ / 2 + 2;
    return r.normalized().adjusted(-m, -m, m, m);
}

QRect PenCanvas::lineTo(QPoint p) {
    const QPoint from = pos_;
    pos_ = p;
    if (!surface_ || surface_->isNull()) return {};
    // Any painting on the surface (and a change of pen) gives it a new key.
    const bool dot = from == p && colour_.alpha() == 255;
    if (dot && dotDrawnOn_ == surface_->cacheKey() && dotPen_ == std::pair{colour_.rgba(), width_}) return {};
    {
        QPainter painter(surface_);
        painter.setPen(penOf(colour_, width_));
        painter.drawLine(from, p);
    }
    // Read after the block above has destroyed the painter, so the key is that of the finished
    // drawing. A real line stores 0 and forgets the earlier dot.
    dotDrawnOn_ = dot ? surface_->cacheKey() : 0;
    dotPen_ = {colour_.rgba(), width_};
    return around(QRect(from, p));
}

QRect PenCanvas::polyline(const std::vector<QPoint>& points, const std::vector<QColor>& colours) {
    if (points.empty()) return {};
    QRect touched(pos_, pos_);
    for (const QPoint& p : points) touched |= QRect(p, p);
    if (!surface_ || surface_->isNull()) {
        pos_ = points.back();
        if (!colours.empty()) colour_ = colours.back();
        return {};
    }
    QPainter painter(surface_);
    std::size_t begin = 0;
    while (begin < points.size()) {
        // colours[k] belongs to the line ending at points[k], so a non-empty list must be at least
        // as long as points. Blue, blue, yellow gives one run from the pen through points 0 and 1,
        // and another from point 1 to point 2.
        const QColor colour = colours.empty() ? colour_ : colours[begin];
        std::size_t end = begin + 1;
        while (end < points.size() && (colours.empty() || colours[end] == colour)) ++end;
        // Each run starts from the point the one before it ended at.
        QPolygon run;
        run.reserve(static_cast<int>(end - begin + 1));
        run << pos_;
        for (std::size_t k = begin; k < end; ++k) run << points[k];
        painter.setPen(penOf(colour, width_));
        painter.drawPolyline(run);
        pos_ = points[end - 1];
        colour_ = colour;
        begin = end;
    }
    return around(touched);
}

QRect PenCanvas::circle(QPoint centre, int radius, QColor fill) {
    if (!surface_ || surface_->isNull()) return {};
    const QRect square(centre - QPoint(radius, radius), centre + QPoint(radius, radius));
    QPainter painter(surface_);
    painter.setPen(penOf(colour_, width_));
    painter.setBrush(fill);
    painter.drawEllipse(square);
    return around(square);
}

void PenCanvas::fill(QColor colour) {
    if (surface_ && !surface_->isNull()) surface_->fill(colour);
}

}  // namespace ralvio
