#include "views/RoadAheadView.h"

#include <QPainter>
#include <QPen>
#include <algorithm>

#include "data/MeasuredDataFile.h"
#include "session/AppState.h"

namespace ralvio {

namespace {
// Half the widest pen, rounded up, plus a pixel: nothing drawn is cut off at the edge.
constexpr int kPenMargin = RoadAheadDrawing::kRoadPenWidth / 2 + 2;
}  // namespace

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
    const QFontMetrics metrics = fontMetrics();
    return QSize(metrics.horizontalAdvance(QString::fromLatin1(RoadAheadDrawing::kScaleText)) + 2,
                 metrics.height());
}

void RoadAheadView::placeOver(const QRect& area) {
    if (geometry() != area) setGeometry(area);
}

void RoadAheadView::redraw(const MeasuredDataFile& data, int dataIndex, double dx) {
    input_.dataIndex = dataIndex;
    input_.recordCount = data.isOpen() ? data.count() : 0;
    input_.dx = dx;
    ComputeRoadAhead(input_, data, drawing_);
    shown_ = true;

    // The segment that leaves the area is drawn in full, up to dx beyond it:
    // grow over it rather than cut it off.
    if (!drawing_.road.empty()) {
        int left = drawing_.road.front().x(), right = left;
        int top = drawing_.road.front().y(), bottom = top;
        for (const QPoint& p : drawing_.road) {
            left = std::min(left, p.x());
            right = std::max(right, p.x());
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
        const QRect road = QRect(QPoint(left, top), QPoint(right, bottom))
                               .adjusted(-kPenMargin, -kPenMargin, kPenMargin, kPenMargin);
        if (!geometry().contains(road)) placeOver(baseArea() | road);
    }
    update();
}

void RoadAheadView::ticked(const PlaybackPosition& at) {
    if (!state_) return;
    const LayoutGeometry& layout = state_->layout;
    if (input_.curveOriginX != layout.curveOriginX || input_.curveOriginY != layout.curveOriginY)
        setOrigin(layout.curveOriginX, layout.curveOriginY);
    const int limit = RoadAheadLimitY(layout.roadAheadTopY, 0, layout.curveOriginY);
    if (input_.limitY != limit) setLimitY(limit);
    redraw(state_->stage.data, at.dataIndex, state_->stage.record.dx);
}

void RoadAheadView::clear() {
    shown_ = false;
    drawing_.road.clear();
    placeOver(baseArea());
    update();
}

void RoadAheadView::paintEvent(QPaintEvent*) {
    if (!shown_) return;
    QPainter p(this);
    // Main-window coordinates; aliased lines as on the window's own surface.
    p.translate(-pos());
    p.setBrush(Qt::NoBrush);

    QPen scalePen(Qt::black, RoadAheadDrawing::kScalePenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(scalePen);
    const QString text = QString::fromLatin1(RoadAheadDrawing::kScaleText);
    p.drawText(QRect(drawing_.scaleTextTopLeft, scaleTextSize()),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    p.drawPolyline(drawing_.scaleBar, 3);
    p.drawLine(drawing_.scaleTick);

    QPen carPen(Qt::black, RoadAheadDrawing::kCarPenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(carPen);
    p.drawEllipse(drawing_.carBounds);
    if (drawing_.road.size() >= 2)
        p.drawPolyline(drawing_.road.data(), static_cast<int>(drawing_.road.size()));
}

}  // namespace ralvio
