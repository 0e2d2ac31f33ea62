#include "views/RoadAheadView.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <algorithm>

#include "data/MeasuredDataFile.h"
#include "session/AppState.h"

namespace ralvio {

namespace {
// Half the widest pen, rounded up, plus a pixel: nothing drawn is cut off at the edge.
constexpr int kPenMargin = RoadAheadDrawing::kRoadPenWidth / 2 + 2;

bool sameInput(const RoadAheadInput& a, const RoadAheadInput& b) {
    return a.dataIndex == b.dataIndex && a.recordCount == b.recordCount && a.dx == b.dx &&
           a.curveOriginX == b.curveOriginX && a.curveOriginY == b.curveOriginY && a.limitY == b.limitY;
}

bool sameFixedParts(const RoadAheadDrawing& a, const RoadAheadDrawing& b) {
    return a.scaleTextTopLeft == b.scaleTextTopLeft && a.scaleBar[0] == b.scaleBar[0] &&
           a.scaleBar[1] == b.scaleBar[1] && a.scaleBar[2] == b.scaleBar[2] && a.scaleTick == b.scaleTick &&
           a.carBounds == b.carBounds;
}

// Main-window pixels the road and the car of a drawing may touch.
QRect roadBounds(const RoadAheadDrawing& d) {
    QRect box = d.carBounds.toAlignedRect();
    if (!d.road.empty()) {
        int left = d.road.front().x(), right = left, top = d.road.front().y(), bottom = top;
        for (const QPoint& p : d.road) {
            left = std::min(left, p.x());
            right = std::max(right, p.x());
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
        box |= QRect(QPoint(left, top), QPoint(right, bottom));
    }
    return box.adjusted(-kPenMargin, -kPenMargin, kPenMargin, kPenMargin);
}
}  // namespace

bool RoadAheadView::Source::operator==(const Source& o) const {
    return sameInput(input, o.input) && data == o.data && dataChanges == o.dataChanges;
}

RoadAheadView::RoadAheadView(QWidget* mainWindow) : QWidget(mainWindow) {
    setObjectName(QStringLiteral("RoadAheadView"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::NoFocus);
    placeOver(baseArea());
    lower();
}

void RoadAheadView::setOrigin(int curveOriginX, int curveOriginY) {
    input_.curveOriginX = curveOriginX;
    input_.curveOriginY = curveOriginY;
    placeOver(baseArea());
    update();
}

void RoadAheadView::setLimitY(int limitY) {
    input_.limitY = limitY;
    placeOver(baseArea());
    update();
}

void RoadAheadView::setLimitFromLabel(int labelTop, int labelHeight) {
    setLimitY(RoadAheadLimitY(labelTop, labelHeight, input_.curveOriginY));
}

QRect RoadAheadView::baseArea() const {
    const int ox = input_.curveOriginX, oy = input_.curveOriginY;
    // The walk's area, and the scale bar with its text, which may stand above it.
    QRect area(QPoint(0, oy + std::min(input_.limitY, -100)), QPoint(std::max(2 * ox, 5), oy + 25));
    area |= QRect(QPoint(0, oy - 100), scaleTextSize());
    return area.adjusted(-kPenMargin, -kPenMargin, kPenMargin, kPenMargin);
}

QSize RoadAheadView::scaleTextSize() const {
    // The advance, not the ink: the leading blanks are part of the text.
    if (scaleText_.isEmpty()) {
        const QFontMetrics metrics = fontMetrics();
        scaleText_ = QSize(metrics.horizontalAdvance(QString::fromLatin1(RoadAheadDrawing::kScaleText)) + 2,
                           metrics.height());
    }
    return scaleText_;
}

void RoadAheadView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) scaleText_ = QSize();
}

void RoadAheadView::placeOver(const QRect& area) {
    if (geometry() != area) setGeometry(area);
}

void RoadAheadView::redraw(const MeasuredDataFile& data, int dataIndex, double dx) {
    input_.dataIndex = dataIndex;
    input_.recordCount = data.isOpen() ? data.count() : 0;
    input_.dx = dx;
    drawnFrom_ = {input_, &data, data.changeCount()};
    std::swap(previous_, drawing_);
    ComputeRoadAhead(input_, data, drawing_);
    JoinStraightRuns(drawing_.road, painted_);
    const bool wasShown = shown_;
    shown_ = true;

    // The segment that leaves the area is drawn in full, up to dx beyond it:
    // grow over it rather than cut it off (a new geometry repaints it all).
    if (!drawing_.road.empty()) {
        const QRect road = roadBounds(drawing_);
        if (!geometry().contains(road)) placeOver(baseArea() | road);
    }
    repaintChanged(previous_, wasShown);
}

// The widget is transparent: whatever it repaints, the window beneath repaints
// too. So only where the old road or the new one runs, and nothing when the
// drawing is the same.
void RoadAheadView::repaintChanged(const RoadAheadDrawing& before, bool wasShown) {
    if (!wasShown || !sameFixedParts(before, drawing_)) {
        update();
        return;
    }
    if (before.road == drawing_.road) return;
    const QPoint offset = -pos();
    QRegion changed(roadBounds(before).translated(offset));
    changed += roadBounds(drawing_).translated(offset);
    update(changed);
}

void RoadAheadView::ticked(const PlaybackPosition& at) {
    if (!state_) return;
    const LayoutGeometry& layout = state_->layout;
    if (input_.curveOriginX != layout.curveOriginX || input_.curveOriginY != layout.curveOriginY)
        setOrigin(layout.curveOriginX, layout.curveOriginY);
    const int limit = RoadAheadLimitY(layout.roadAheadTopY, 0, layout.curveOriginY);
    if (input_.limitY != limit) setLimitY(limit);
    const MeasuredDataFile& data = state_->stage.data;
    RoadAheadInput next = input_;
    next.dataIndex = at.dataIndex;
    next.recordCount = data.isOpen() ? data.count() : 0;
    next.dx = state_->stage.record.dx;
    if (shown_ && drawnFrom_ == Source{next, &data, data.changeCount()}) return;
    redraw(data, at.dataIndex, state_->stage.record.dx);
}

void RoadAheadView::clear() {
    shown_ = false;
    drawing_.road.clear();
    painted_.clear();
    placeOver(baseArea());
    update();
}

void RoadAheadView::paintEvent(QPaintEvent* event) {
    if (!shown_) return;
    QPainter p(this);
    // Main-window coordinates; aliased lines as on the window's own surface.
    p.translate(-pos());
    p.setBrush(Qt::NoBrush);
    // A tick repaints around the road only: the parts that lie outside are
    // not drawn (the clip would drop every pixel of them anyway).
    const QRegion due = event->region().translated(pos());
    const auto touches = [&](const QRect& r) {
        return due.intersects(r.adjusted(-kPenMargin, -kPenMargin, kPenMargin, kPenMargin));
    };

    QPen scalePen(Qt::black, RoadAheadDrawing::kScalePenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(scalePen);
    const QRect textRect(drawing_.scaleTextTopLeft, scaleTextSize());
    // TextDontClip: the text may reach past its rectangle; a margin of its height covers it.
    if (due.intersects(
            textRect.adjusted(-textRect.height(), -textRect.height(), textRect.height(), textRect.height())))
        p.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                   QString::fromLatin1(RoadAheadDrawing::kScaleText));
    const QRect bar = QPolygon({drawing_.scaleBar[0], drawing_.scaleBar[1], drawing_.scaleBar[2],
                                drawing_.scaleTick.p1(), drawing_.scaleTick.p2()})
                          .boundingRect();
    if (touches(bar)) {
        p.drawPolyline(drawing_.scaleBar, 3);
        p.drawLine(drawing_.scaleTick);
    }

    QPen carPen(Qt::black, RoadAheadDrawing::kCarPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(carPen);
    if (touches(drawing_.carBounds.toAlignedRect())) p.drawEllipse(drawing_.carBounds);
    if (painted_.size() >= 2) p.drawPolyline(painted_.data(), static_cast<int>(painted_.size()));
}

}  // namespace ralvio
