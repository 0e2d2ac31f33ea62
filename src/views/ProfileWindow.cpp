/*
 * Shows one profile of the stage, speed or altitude, with the driven part in red over the blue
 * whole, and turns a click on it into a seek. Scaling stores a pixel in the data records for the
 * present window size; drawing and ticking only read those pixels, so scaling has to come first
 * whenever the size changes. The blue line must precede the red, because drawing it clears the
 * picture. The pen's position carries over between calls: each tick extends the red line from
 * where the last drawing stopped. Painting the window merely copies the finished picture.
 */
#include "views/ProfileWindow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include "platform/UserDialogs.h"
#include "playback/Transport.h"
#include "session/AppState.h"
#include "views/InstrumentTexts.h"
#include "views/ProfileLayout.h"
#include "widgets/ReadinessLabel.h"

namespace ralvio {

namespace {

const QColor kProfileBlue(0, 0, 255);
const QColor kDrivenRed(255, 0, 0);

// A reference, so the constructor passes on the state's own flag rather than a copy.
bool& readiness(AppState& state, ProfileKind kind) {
    return kind == ProfileKind::Speed ? state.ready.speedProfile : state.ready.altPlot;
}
bool& shownFlag(AppState& state, ProfileKind kind) {
    return kind == ProfileKind::Speed ? state.shell.shown.speedProfile : state.shell.shown.altPlot;
}

}  // namespace

ProfileWindow::ProfileWindow(AppState& state, ProfileKind kind)
    : PlacedWindow(kind == ProfileKind::Speed ? Settings::WindowSection::SpeedProfile
                                              : Settings::WindowSection::AltPlot),
      state_(state),
      kind_(kind) {
    setWindowTitle(kind == ProfileKind::Speed ? "FrmSpeedProfile" : "Altitude plot");
    // The picture is the whole surface: nothing for the system to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    readinessLabel_ = new ReadinessLabel(*this, readiness(state, kind));
    // Held at not ready while the placement is restored, so that a resize in between does no
    // scaling or drawing. The label must exist before that, as ready() goes through it.
    readinessLabel_->setReady(false);
    restorePlacement();
    reportShownIn(shownFlag(state, kind));
    readinessLabel_->setReady(true);
}

// Both objects are kept by pointer and not owned, so they must outlive their use here. Clicks and
// file errors test their pointer first, and the callback is tested before it is called.
void ProfileWindow::bind(Transport& transport, UserDialogs& dialogs,
                         std::function<void()> availabilityChanged) {
    transport_ = &transport;
    dialogs_ = &dialogs;
    availabilityChanged_ = std::move(availabilityChanged);
}

bool ProfileWindow::ready() const {
    return readinessLabel_->ready();
}

// The flag in the state, not the widget's own visibility; it decides whether playback draws here
// at all.
bool ProfileWindow::shown() const {
    return kind_ == ProfileKind::Speed ? state_.shell.shown.speedProfile : state_.shell.shown.altPlot;
}

bool& ProfileWindow::available() {
    return kind_ == ProfileKind::Speed ? state_.available.speedProfile : state_.available.altPlot;
}

// Once per stage: a drag of the window's edge would otherwise repeat it at every step.
void ProfileWindow::fileError() {
    // Without dialogs this returns before the flag is set, so the one message for the stage is not
    // used up unseen.
    if (fileErrorShown_ || !dialogs_) return;
    fileErrorShown_ = true;
    dialogs_->showMessage(measuredDataFileError(state_.stage.data.path()));
}

// --- Operations -----------------------------------------------------------------

void ProfileWindow::scaleProfile() {
    if (!ready()) return;
    StageSession& stage = state_.stage;
    // The namespace is needed: inside the class the plain name means this method, which hides the
    // free function.
    const std::optional<ProfileScaling> scaled =
        ralvio::scaleProfile(stage.data, stage.record, stage.timeTable.count(), kind_, size());
    if (!scaled) return;  // dx <= 0
    // Not a reason to stop: a file error and a drawable range are reported separately, so the
    // steps below still run.
    if (!scaled->fileOk) fileError();
    if (!scaled->drawable) {
        // The icon beneath it says that no profile is available.
        available() = false;
        // Called for either outcome, after the flag is set, so the listener reads the new value.
        // With dx at or below zero neither the flag nor the listener is touched.
        if (availabilityChanged_) availabilityChanged_();
        return;
    }
    setWindowTitle(QString::fromStdString(scaled->caption));
    available() = true;
    if (availabilityChanged_) availabilityChanged_();
}

void ProfileWindow::drawProfile() {
    if (!ready()) return;
    // Wipes the old blue and red lines alike, so the driven part has to be drawn again after this.
    pen_.fill(palette().color(QPalette::Window));
    pen_.setPen(kProfileBlue, kPenWidth);
    const StageSession& stage = state_.stage;
    const StageSpan span = StageSpan::of(stage.record, stage.timeTable.count());
    if (const std::optional<Polyline> line = profilePolyline(stage.data, kind_, span)) {
        pen_.moveTo(line->start);
        pen_.polyline(line->points);
        // Back to the start of the stage: if ticks follow with no progress line drawn, the red
        // line begins there and not at the end of the blue one.
        pen_.moveTo(line->start);
    }
    // The whole window, even when no line could be read, because the fill above has changed all of
    // it.
    update();
}

void ProfileWindow::drawProfileProgress(int32_t target) {
    if (!ready()) return;
    pen_.setPen(kDrivenRed, kPenWidth);
    const StageSession& stage = state_.stage;
    const StageSpan span = StageSpan::of(stage.record, stage.timeTable.count());
    if (const std::optional<Polyline> line = profileProgress(stage.data, kind_, span, target)) {
        pen_.moveTo(line->start);
        // Only the area the line touched is repainted. The pen is left at the last point drawn,
        // and ticked() goes on from there.
        update(pen_.polyline(line->points));
    }
}

// --- Instrument -------------------------------------------------------------------

void ProfileWindow::stagePicked() {
    setToolTip(QString());
    // Lets the new stage report a file error of its own.
    fileErrorShown_ = false;
}

void ProfileWindow::stageOpening() {
    setToolTip(kClickToGoHint);
}

void ProfileWindow::jumped(const PlaybackPosition& at) {
    if (!shown()) return;
    show();
    raise();
    // Blue first, as it clears the picture, then red up to the present record.
    drawProfile();
    drawProfileProgress(at.dataIndex);
}

void ProfileWindow::redrawUpTo(const PlaybackPosition& at) {
    if (!shown()) return;
    drawProfile();
    drawProfileProgress(at.dataIndex);
}

// The red line grows from where the last drawing left the pen; a record
// without a pixel (x 0 or less) is skipped.
void ProfileWindow::ticked(const PlaybackPosition& at) {
    if (!shown()) return;
    // The pen may still be blue from drawProfile; its width stays as it was.
    pen_.setColour(kDrivenRed);
    const QPoint p = cachedProfilePoint(kind_, at.record);
    // A skipped record leaves the pen where it is, so the next usable one is joined by a straight
    // line across the gap. The first record of the stage has x 0 and is skipped too.
    if (p.x() > 0) update(pen_.lineTo(p));
}

// --- Events -------------------------------------------------------------------------

void ProfileWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Qt erases nothing for an opaque window, so the background is painted here for any part the
    // picture does not cover.
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    // Source and target are the same rectangle, so just the exposed part is copied, unscaled.
    painter.drawImage(event->rect(), surface_, event->rect());
}

void ProfileWindow::resizeEvent(QResizeEvent* event) {
    PlacedWindow::resizeEvent(event);
    // What was drawn stays where it was until it is drawn again.
    QImage grown(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    // The size is at least 1 x 1, since a QImage of no size would be null and could not be painted
    // on. The fill gives newly gained areas the background colour; on shrinking, the old picture
    // is simply cut.
    grown.fill(palette().color(QPalette::Window));
    if (!surface_.isNull()) {
        QPainter painter(&grown);
        painter.drawImage(0, 0, surface_);
    }
    surface_ = std::move(grown);
    // Written as a negation so that a NaN is turned away as well as zero or less.
    if (!(state_.stage.record.dx > 0.0)) return;
    // Scaling comes first because the pixels in the records still belong to the old size.
    scaleProfile();
    drawProfile();
    drawProfileProgress(state_.transport.dataIndex);
}

void ProfileWindow::mousePressEvent(QMouseEvent* event) {
    event->accept();
    const StageSession& stage = state_.stage;
    // An empty file is turned away here, as its last record would be -1 and leave no valid range
    // for the seek.
    if (!ready() || !transport_ || !stage.data.isOpen() || stage.data.count() == 0) return;
    const StageSpan span = StageSpan::of(stage.record, stage.timeTable.count());
    const int32_t x = event->position().toPoint().x();
    // With a width of 400, S = 100 and E = 900, record 600 is drawn at 400 x 500 / 1000 = 200, and
    // a click at 200 gives 200 x 1000 / 400 + 100 = 600. That profile ends at x 320; a click at
    // 390 gives 1075, which is limited to the last record in the file.
    transport_->seekFromView(profileRecordAt(x, width(), span.s, span.e, stage.data.count() - 1));
}

}  // namespace ralvio
