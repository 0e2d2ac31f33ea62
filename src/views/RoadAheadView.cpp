#include "views/RoadAheadView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "data/MeasuredDataFile.h"
#include "session/AppState.h"

namespace ralvio {

namespace {
// Steps between redraws up to this far are taken for the playback's pace;
// farther ones are jumps, and the pace stands.
constexpr int32_t kMaxStep = 8;
const QEvent::Type kPrepareNextEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

bool sameFixedParts(const RoadAheadDrawing& a, const RoadAheadDrawing& b) {
    return a.scaleTextTopLeft == b.scaleTextTopLeft && a.scaleBar[0] == b.scaleBar[0] &&
           a.scaleBar[1] == b.scaleBar[1] && a.scaleBar[2] == b.scaleBar[2] && a.scaleTick == b.scaleTick &&
           a.carBounds == b.carBounds;
}
}  // namespace

RoadAheadView::RoadAheadView(QWidget* mainWindow)
    : QWidget(mainWindow), scaleLabel_(QString::fromLatin1(RoadAheadDrawing::kScaleText)) {
    scaleLabel_.setTextFormat(Qt::PlainText);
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
    const int m = kRoadAheadPenMargin;
    return area.adjusted(-m, -m, m, m);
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

bool RoadAheadView::event(QEvent* event) {
    if (event->type() != kPrepareNextEvent) return QWidget::event(event);
    if (prepareDue_) prepareNext();
    return true;
}

void RoadAheadView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) scaleText_ = QSize();
}

void RoadAheadView::placeOver(const QRect& area) {
    if (geometry() != area) setGeometry(area);
}

int RoadAheadView::pixelRatio() const {
    // An image of whole device pixels a pixel only: at any other ratio the
    // strokes would not fall on the same device pixels.
    const qreal ratio = devicePixelRatioF();
    const int whole = qRound(ratio);
    return whole >= 1 && ratio == whole ? whole : 0;
}

void RoadAheadView::setPreparesAhead(bool on) {
    preparesAhead_ = on;
}

void RoadAheadView::redraw(const MeasuredDataFile& data, int dataIndex, double dx) {
    const int32_t moved = dataIndex - input_.dataIndex;
    if (shown_ && moved != 0 && std::abs(moved) <= kMaxStep) step_ = moved;
    input_.dataIndex = dataIndex;
    input_.recordCount = data.isOpen() ? data.count() : 0;
    input_.dx = dx;
    drawnFrom_ = {input_, &data, data.changeCount()};
    std::swap(previous_, drawing_);
    const int ratio = pixelRatio();
    std::optional<PreparedRoadAhead> ready;
    if (preparesAhead_ && ratio > 0) ready = preparer_.take(drawnFrom_, ratio);
    if (ready) {
        // What the prepared drawing replaces goes back to the worker with the
        // next job, to be filled again: nothing is freed here.
        std::swap(drawing_, ready->drawing);
        std::swap(painted_, ready->painted);
        std::swap(image_, ready->image);
        spare_ = std::move(*ready);
        ++paths_.prepared;
    } else {
        ComputeRoadAhead(input_, data, drawing_);
        JoinStraightRuns(drawing_.road, painted_);
        if (spare_.image.image.isNull()) std::swap(spare_.image, image_);
        image_ = {};
        ++paths_.walked;
    }
    const bool wasShown = shown_;
    shown_ = true;

    // The segment that leaves the area is drawn in full, up to dx beyond it:
    // grow over it rather than cut it off (a new geometry repaints it all).
    if (!drawing_.road.empty()) {
        const QRect road = RoadAheadRoadBounds(drawing_);
        if (!geometry().contains(road)) placeOver(baseArea() | road);
    }
    repaintChanged(previous_, wasShown);

    if (preparesAhead_) {
        preparer_.useFile(data);
        // After the paint (posted as low as the window's update request, so
        // behind it): the tick's repaint neither waits for the hand-over nor
        // runs beside the worker's job.
        if (!prepareDue_) {
            prepareDue_ = true;
            QCoreApplication::postEvent(this, new QEvent(kPrepareNextEvent), Qt::LowEventPriority);
        }
    }
}

void RoadAheadView::prepareNext() {
    prepareDue_ = false;
    const int ratio = pixelRatio();
    if (!shown_ || !preparesAhead_ || ratio == 0) return;
    RoadAheadInput next = input_;
    next.dataIndex = input_.dataIndex + step_;
    if (next.dataIndex < 0 || next.dataIndex >= next.recordCount) return;
    preparer_.prepare(next, ratio, std::move(spare_));
    spare_ = {};
}

void RoadAheadView::finishPreparing() {
    if (prepareDue_) prepareNext();
    preparer_.waitUntilIdle();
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
    QRegion changed(RoadAheadRoadBounds(before).translated(offset));
    changed += RoadAheadRoadBounds(drawing_).translated(offset);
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
    image_ = {};
    preparer_.forget();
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

    QPen scalePen(Qt::black, RoadAheadDrawing::kScalePenWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(scalePen);
    const QRect textRect(drawing_.scaleTextTopLeft, scaleTextSize());
    // The text may reach past its rectangle; a margin of its height covers it.
    // From its top left corner, as drawText puts it in the rectangle aligned
    // left and top, unclipped; laid out anew only when the font changes.
    if (due.intersects(
            textRect.adjusted(-textRect.height(), -textRect.height(), textRect.height(), textRect.height())))
        p.drawStaticText(textRect.topLeft(), scaleLabel_);
    // The prepared image holds the same strokes; it serves only at the
    // ratio it was made for (the window may have moved to another screen).
    if (!image_.image.isNull() && image_.image.devicePixelRatio() == devicePixelRatioF()) {
        // Clipped to a region of several rectangles, an image is blended pixel
        // by pixel through the clip's spans, ten times as slow as one
        // rectangle at a time.
        for (const QRect& r : due) {
            p.setClipRect(r);
            p.drawImage(image_.topLeft, image_.image);
        }
    } else {
        PaintRoadAheadStrokes(p, drawing_, painted_, &due);
    }
}

}  // namespace ralvio
