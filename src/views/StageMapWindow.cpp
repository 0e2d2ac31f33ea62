/*
 * Draws the driven trace of a stage, either into a copy of the stage's map picture or, without a
 * readable picture, onto a plain surface of the window's size. Fitting or the scroll bars settle
 * an alignment, the measured data is placed by it, and then the whole trace is drawn in blue with
 * the driven part in red over it. Each tick lengthens the red line from the pen's last place. The
 * readiness label gates fitting and drawing, so it is switched off while controls are set or the
 * window is shown. A click on the picture seeks playback to the nearest record.
 */
#include "views/StageMapWindow.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>

#include "commands/IconBar.h"
#include "common/CompanionFiles.h"
#include "common/SettingsKeys.h"
#include "data/NoteRecord.h"
#include "data/TripRules.h"
#include "platform/IoResult.h"
#include "platform/UserDialogs.h"
#include "playback/StageOpening.h"
#include "playback/Transport.h"
#include "session/AppState.h"
#include "views/InstrumentTexts.h"
#include "views/MapLayout.h"
#include "views/NoteColouring.h"
#include "widgets/ReadinessLabel.h"

namespace ralvio {

namespace {

const QColor kTraceBlue(0, 0, 255);
const QColor kCrowdedYellow(255, 255, 0);
const QColor kDrivenRed(255, 0, 0);
constexpr int kStartCircleRadius = 3;
constexpr int kBarThickness = 17;

// ImgStageMap: the picture stretched over the client area; a press reports where.
class MapPictureView : public QWidget {
public:
    MapPictureView(QWidget* parent, const QImage& picture, std::function<void(QMouseEvent*)> pressed)
        : QWidget(parent), picture_(picture), pressed_(std::move(pressed)) {
        setObjectName("ImgStageMap");
        // Qt does not erase the background under this attribute, so paintEvent has to cover the
        // whole area itself, also when the picture is null.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (picture_.isNull()) {
            painter.fillRect(rect(), palette().color(QPalette::Window));
            return;
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), picture_);
    }
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        if (pressed_) pressed_(event);
    }

private:
    // A reference to the window's own picture: what is drawn there appears here after an update(),
    // with no copy to pass on.
    const QImage& picture_;
    std::function<void(QMouseEvent*)> pressed_;
};

QScrollBar* makeBar(QWidget* parent, const char* name, Qt::Orientation orientation, const char* hint) {
    auto* bar = new QScrollBar(orientation, parent);
    bar->setObjectName(name);
    // The range comes before the value because a scroll bar clamps its value to the range in
    // force.
    bar->setRange(0, AlignmentBars::kMaximum);
    bar->setValue(AlignmentBars::kNeutral);
    bar->setPageStep(20);
    bar->setSingleStep(1);
    bar->setToolTip(hint);
    bar->hide();
    return bar;
}

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption, QRect place) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    button->hide();
    return button;
}

QColor colourOf(TraceColour c) {
    return c == TraceColour::Yellow ? kCrowdedYellow : kTraceBlue;
}

}  // namespace

StageMapWindow::StageMapWindow(AppState& state)
    : PlacedWindow(Settings::WindowSection::StageMap), state_(state) {
    setWindowTitle("Stage map");
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The controls come before restorePlacement because resizeEvent uses the picture view and the
    // bars. The label starts as not ready, so a resize during construction fits and draws nothing.
    createControls();
    readinessLabel_ = new ReadinessLabel(*this, state.ready.stageMap);
    readinessLabel_->setReady(false);
    restorePlacement();
    reportShownIn(state.shell.shown.stageMap);
}

void StageMapWindow::createControls() {
    pictureView_ = new MapPictureView(this, picture_, [this](QMouseEvent* e) { pictureClicked(e); });
    pictureView_->hide();

    xOffsetBar_ = makeBar(this, "ScrollBarXoffset", Qt::Horizontal, "Set horisontal offset");
    yOffsetBar_ = makeBar(this, "ScrollBarYoffset", Qt::Vertical, "Set vertical offset");
    xScaleBar_ = makeBar(this, "ScrollBarXScale", Qt::Horizontal, "Set horisontal scale");
    yScaleBar_ = makeBar(this, "ScrollBarYScale", Qt::Vertical, "Set vertical scale");
    xOffsetBar_->setGeometry(16, 0, 121, kBarThickness);
    yOffsetBar_->setGeometry(0, 23, kBarThickness, 121);
    xScaleBar_->setGeometry(kBarThickness, 120, 121, kBarThickness);
    yScaleBar_->setGeometry(120, kBarThickness, kBarThickness, 121);
    const std::pair<QScrollBar*, int32_t AlignmentBars::*> bars[] = {{xOffsetBar_, &AlignmentBars::xOffset},
                                                                     {yOffsetBar_, &AlignmentBars::yOffset},
                                                                     {xScaleBar_, &AlignmentBars::xScale},
                                                                     {yScaleBar_, &AlignmentBars::yScale}};
    // One handler serves the four bars: the pointer to member, copied into each lambda, tells
    // barMoved which field of the bars to write.
    for (auto [bar, field] : bars)
        connect(bar, &QScrollBar::valueChanged, this, [this, field = field](int v) { barMoved(field, v); });

    rotateClockwiseButton_ = makeButton(this, "BtnRotateCW", "Rotate CW", QRect(23, 23, 75, 25));
    rotateAnticlockwiseButton_ = makeButton(this, "BtnRotateCCW", "Rotate CCW", QRect(23, 49, 75, 25));
    saveButton_ = makeButton(this, "BtnSave", "Save alignment", QRect(23, 80, 97, 25));
    connect(rotateClockwiseButton_, &QPushButton::clicked, this, &StageMapWindow::rotateClockwise);
    connect(rotateAnticlockwiseButton_, &QPushButton::clicked, this, &StageMapWindow::rotateAnticlockwise);
    connect(saveButton_, &QPushButton::clicked, this, &StageMapWindow::saveAlignment);

    const char* names[4] = {"LblXoffset", "LblYoffset", "LblXscale", "LblYscale"};
    for (int k = 0; k < 4; ++k) {
        workingLabels_[k] = new QLabel("0", this);
        workingLabels_[k]->setObjectName(names[k]);
        workingLabels_[k]->hide();
    }
}

// --- Helpers ----------------------------------------------------------------------

bool StageMapWindow::ready() const {
    return readinessLabel_->ready();
}

bool StageMapWindow::drawable() const {
    // Written as "greater than 0", the test also turns away a dx that is not a number.
    return ready() && state_.stage.record.dx > 0.0;
}

int32_t StageMapWindow::stageStart() const {
    // Fitting, drawing and clicks all take the start from here, so they agree on which record the
    // trace begins with.
    return StageStartIndex(state_.stage.record, state_.stage.timeTable.count());
}

const MapAlignment& StageMapWindow::workingAlignment() const {
    return state_.mapAligning.working;
}

const AlignmentBars& StageMapWindow::bars() const {
    return state_.mapAligning.bars;
}

std::string StageMapWindow::pictureFile() const {
    return Companion::locate(Companion::stageMapPicture(state_.stage.record.videoFile),
                             state_.stage.eventFolder);
}

// Reads the file only when its path has changed, so it is cheap enough to ask before every
// drawing. A failed read is remembered as well: the same path stays Unreadable until reloadPicture
// manages to read it.
StageMapWindow::Picture StageMapWindow::currentPicture() {
    const std::string path = pictureFile();
    if (path.empty()) return Picture::None;
    if (cleanPath_ != path) {
        cleanPath_ = path;
        // clean_ is never drawn on and picture_ takes the lines, so a fresh copy of clean_ removes
        // a drawing without reading the file.
        clean_ = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
        // Nothing drawn for another picture stays in this one.
        picture_ = clean_.copy();
        pictureView_->update();
    }
    return clean_.isNull() ? Picture::Unreadable : Picture::Readable;
}

// Reads the file at every call and, on success, wipes all lines from picture_. If the same path
// can no longer be read, the older clean_ still counts as Readable; if the path is new, clean_
// becomes null and the result is Unreadable.
StageMapWindow::Picture StageMapWindow::reloadPicture() {
    const std::string path = pictureFile();
    if (path.empty()) return Picture::None;
    QImage read(QString::fromStdString(path));
    // A file that went bad meanwhile: the picture it held before stays.
    if (!read.isNull() || cleanPath_ != path) clean_ = read.convertToFormat(QImage::Format_RGB32);
    cleanPath_ = path;
    if (clean_.isNull()) return Picture::Unreadable;
    picture_ = clean_.copy();
    pictureView_->update();
    return Picture::Readable;
}

PenCanvas& StageMapWindow::surfaceFor(QColor colour) {
    // The choice is kept in onPicture_, which repaintTouched and ticked rely on later. The picture
    // view is shown or hidden along with it, since it would otherwise cover the plain surface.
    onPicture_ = currentPicture() == Picture::Readable;
    pictureView_->setVisible(onPicture_);
    if (onPicture_) {
        picturePen_.setPen(colour, mapPenWidth(picture_.size()));
        return picturePen_;
    }
    surfacePen_.setPen(colour, kSurfacePenWidth);
    return surfacePen_;
}

// A rectangle of the surface drawn on, repainted where it shows.
void StageMapWindow::repaintTouched(QRect touched) {
    if (touched.isEmpty()) return;
    if (!onPicture_) {
        update(touched);
        return;
    }
    // Turns picture pixels into view pixels. With a 2000 x 1000 picture in a 500 x 500 view the
    // factors are 0.25 and 0.5, so a touched 40 x 20 at (400, 200) becomes 10 x 10 at (100, 100).
    // Two pixels are then added on each side, as smooth scaling spreads colour to neighbours.
    const double fx = picture_.width() > 0 ? double(pictureView_->width()) / picture_.width() : 1.0;
    const double fy = picture_.height() > 0 ? double(pictureView_->height()) / picture_.height() : 1.0;
    const QRectF scaled(touched.x() * fx, touched.y() * fy, touched.width() * fx, touched.height() * fy);
    pictureView_->update(scaled.toAlignedRect().adjusted(-2, -2, 2, 2));
}

void StageMapWindow::setWorkingAlignment(const MapAlignment& alignment) {
    MapAligning& aligning = state_.mapAligning;
    aligning.working = keptAsText(alignment);
    // From here lastShown equals the working alignment, so saveAlignment has a valid fallback
    // before any bar is moved.
    aligning.lastShown = aligning.working;
    const MapAlignment& w = aligning.working;
    const double values[4] = {w.offsetX, w.offsetY, w.scaleX, w.scaleY};
    for (int k = 0; k < 4; ++k) workingLabels_[k]->setText(QString::number(values[k], 'g', 15));
}

void StageMapWindow::showBars() {
    // A copy, because each setValue can come back through barMoved, which writes to the bars in
    // the state while they are being read here.
    const AlignmentBars shown = state_.mapAligning.bars;
    xOffsetBar_->setValue(shown.xOffset);
    yOffsetBar_->setValue(shown.yOffset);
    xScaleBar_->setValue(shown.xScale);
    yScaleBar_->setValue(shown.yScale);
}

void StageMapWindow::resetBarsAndShow() {
    // While not ready, barMoved stores the values but draws nothing; otherwise each of the four
    // bars could trigger a redraw with the others still at their old values. Callers draw
    // afterwards where they need to.
    readinessLabel_->setReady(false);
    state_.mapAligning.bars = AlignmentBars{};
    showBars();
    state_.mapAligning.lastShown = state_.mapAligning.working;
    show();
    readinessLabel_->setReady(true);
}

void StageMapWindow::fileError() {
    // One message per stage: stagePicked clears the flag. Without dialogs the flag stays clear, so
    // a later failure can still be shown.
    if (fileErrorShown_ || !bound_.dialogs) return;
    fileErrorShown_ = true;
    bound_.dialogs->showMessage(measuredDataFileError(state_.stage.data.path()));
}

void StageMapWindow::storeStageRecord() {
    if (bound_.storeStageRecord) bound_.storeStageRecord();
}

// --- Operations ---------------------------------------------------------------------

void StageMapWindow::fitTraceToMap() {
    if (!drawable()) return;
    // The trace is fitted to the picture's own pixels, not to its stretched size in the window;
    // without a readable picture the window's size is used.
    const QSize surface = currentPicture() == Picture::Readable ? clean_.size() : size();
    const MapFitting fitting = fitTrace(state_.stage.data, state_.stage.record, stageStart(), surface);
    if (!fitting.fileOk) fileError();
    if (fitting.fitted) setWorkingAlignment(*fitting.fitted);
    // Either way the old drawing goes: reloading replaces picture_ with a clean copy, and
    // otherwise the plain surface is filled. Callers follow with drawTrace.
    if (reloadPicture() != Picture::Readable) {
        surfacePen_.fill(palette().color(QPalette::Window));
        update();
    }
}

void StageMapWindow::applyMapAlignment() {
    if (!(state_.stage.record.dx > 0.0)) return;
    // The vertical scale bar at 0 has no scale: the last drawing stays.
    const MapAligning& aligning = state_.mapAligning;
    const std::optional<MapAlignment> effective = effectiveAlignment(aligning.working, aligning.bars);
    if (!effective) return;
    state_.mapAligning.lastShown = *effective;
    const int32_t height = reloadPicture() == Picture::Readable ? clean_.height() : this->height();
    // drawTrace is given no alignment and takes its line from the measured data, so the new
    // alignment has to be applied to that data first. After a failure the message is shown and the
    // trace is still drawn.
    if (!applyAlignment(state_.stage.data, state_.stage.record, stageStart(), height, *effective))
        fileError();
    drawTrace();
}

void StageMapWindow::drawTrace() {
    if (!drawable()) return;
    PenCanvas& pen = surfaceFor(kTraceBlue);
    // Only the plain surface is cleared. Filling the picture would erase the map, so there the
    // blue line simply goes over earlier lines, red ones included.
    if (!onPicture_) pen.fill(palette().color(QPalette::Window));
    const MeasuredDataFile& data = state_.stage.data;
    const std::optional<Polyline> line = tracePolyline(data, stageStart());
    if (line) {
        pen.moveTo(line->start);
        pen.circle(line->start, kStartCircleRadius, Qt::white);
        pen.moveTo(line->start);
        std::vector<QColor> colours;
        std::vector<NoteRecord> notes;
        const std::string notesFile =
            Companion::locate(Companion::companionFile(state_.stage.record.videoFile, Companion::kNotes),
                              state_.stage.eventFolder);
        // Note colours need the picture, a notes file that can be read and the colouring to be
        // active. If one of these is lacking, the list stays empty and the pen's blue is the only
        // colour given.
        if (onPicture_ && !notesFile.empty() && readNoteRecords(notesFile, notes) &&
            NoteColouring::active(state_.stage.record, state_.available.showNotes, notes.size())) {
            NoteColouring colouring(std::move(notes), Settings::read(Settings::kInterferenceThreshold),
                                    state_.stage.record);
            for (TraceColour c : colouring.colours(line->loops)) colours.push_back(colourOf(c));
        }
        pen.polyline(line->points, colours);
        // Puts the pen back at the start, so that if no driven part follows, the next tick draws
        // from there and not from the end of the trace.
        pen.moveTo(line->start);
    }
    if (onPicture_)
        pictureView_->update();
    else
        update();
}

void StageMapWindow::drawTraceProgress(int32_t target) {
    if (!drawable()) return;
    PenCanvas& pen = surfaceFor(kDrivenRed);
    const std::optional<Polyline> line = traceProgress(state_.stage.data, stageStart(), target);
    // With no driven part to draw, the pen keeps the place drawTrace gave it.
    if (!line) return;
    pen.moveTo(line->start);
    QRect touched = pen.circle(line->start, kStartCircleRadius, Qt::white);
    pen.moveTo(line->start);
    // The circle and the line are joined into one rectangle, so only that part of the window is
    // repainted. The pen ends at the last driven point, where ticked goes on.
    touched |= pen.polyline(line->points);
    repaintTouched(touched);
}

void StageMapWindow::rotateClockwise() {
    // Rotation goes straight into the stage record, not into the working alignment. It is not
    // stored here; saveAlignment stores it with the rest of the record.
    state_.stage.record.mapRotation = rotatedClockwise(state_.stage.record.mapRotation);
    applyMapAlignment();
}

void StageMapWindow::rotateAnticlockwise() {
    state_.stage.record.mapRotation = rotatedAnticlockwise(state_.stage.record.mapRotation);
    applyMapAlignment();
}

void StageMapWindow::saveAlignment() {
    // With the vertical scale bar at 0 the drawing shown is that of the last valid bars.
    const MapAligning& aligning = state_.mapAligning;
    const MapAlignment saved =
        effectiveAlignment(aligning.working, aligning.bars).value_or(aligning.lastShown);
    StageRecord& stage = state_.stage.record;
    stage.mapOffsetX = saved.offsetX;
    stage.mapOffsetY = saved.offsetY;
    stage.mapScaleX = saved.scaleX;
    stage.mapScaleY = saved.scaleY;
    // The bars' effect is now part of the working alignment, so they must go back to neutral
    // below; left where they were, they would be applied a second time.
    setWorkingAlignment(saved);
    storeStageRecord();
    resetBarsAndShow();
}

void StageMapWindow::barMoved(int32_t AlignmentBars::*bar, int value) {
    state_.mapAligning.bars.*bar = value;
    // The value is kept even while not ready, so that showBars and the state agree without a
    // drawing.
    if (ready()) applyMapAlignment();
}

// --- Commands of the main window --------------------------------------------------------

void StageMapWindow::openOrClose() {
    if (!ready()) return;
    auto hint = [this](const QString& text) {
        if (bound_.setIconHint) bound_.setIconHint(text);
    };
    if (state_.shell.shown.stageMap) {
        hide();
        hint(iconSlot(Pictures::Icon::StageMap).hint);
        return;
    }
    // A picture that is there but cannot be read: nothing opens, and no saved
    // alignment is dropped for it.
    if (currentPicture() == Picture::Unreadable) {
        if (bound_.dialogs) bound_.dialogs->showMessage(ioErrorText("Cannot read picture", pictureFile(), 0));
        return;
    }
    StageRecord& stage = state_.stage.record;
    setWorkingAlignment({stage.mapOffsetX, stage.mapOffsetY, stage.mapScaleX, stage.mapScaleY});
    // The measured data has to be open before the fitting below reads it. If it cannot be opened,
    // the window stays closed.
    if (bound_.dialogs && !openStageDataBeforePlay(state_, *bound_.dialogs)) return;
    fitTraceToMap();
    resetBarsAndShow();
    if (currentPicture() == Picture::Readable) {
        reloadPicture();
        hint(kIconHintOpened);
        applyMapAlignment();
        pictureView_->show();
    } else {
        hint(QString());
        // Without a picture the saved scales are dropped and the record stored, before the trace
        // is fitted again from the changed record.
        stage.mapScaleX = 0.0;
        stage.mapScaleY = 0.0;
        storeStageRecord();
        fitTraceToMap();
        pictureView_->hide();
    }
    // Fitting once more also clears the surface or the picture, so the blue and red lines below
    // start on a clean ground.
    fitTraceToMap();
    drawTrace();
    drawTraceProgress(state_.transport.dataIndex);
}

void StageMapWindow::showAlignmentControls() {
    const int cw = width(), ch = height();
    // Gives the same corner as layoutBars: in a 400 x 300 window the horizontal scale bar, 366
    // wide, lands at (17, 283) and the vertical one, 266 high, at (383, 17).
    xScaleBar_->move(cw - xScaleBar_->width() - yScaleBar_->width(), ch - xScaleBar_->height());
    yScaleBar_->move(cw - yScaleBar_->width(), ch - yScaleBar_->height() - xScaleBar_->height());
    for (QWidget* w : {static_cast<QWidget*>(xOffsetBar_), static_cast<QWidget*>(yOffsetBar_),
                       static_cast<QWidget*>(xScaleBar_), static_cast<QWidget*>(yScaleBar_),
                       static_cast<QWidget*>(rotateAnticlockwiseButton_),
                       static_cast<QWidget*>(rotateClockwiseButton_), static_cast<QWidget*>(saveButton_)}) {
        w->show();
        // Raised above the picture view, which fills the whole client area.
        w->raise();
    }
}

void StageMapWindow::resetAlignment() {
    StageRecord& stage = state_.stage.record;
    stage.mapScaleX = 0.0;
    stage.mapScaleY = 0.0;
    storeStageRecord();
    // Must run before readiness is switched off, as fitTraceToMap does nothing while not ready. It
    // then works from the zeroed scales.
    fitTraceToMap();
    readinessLabel_->setReady(false);
    show();
    readinessLabel_->setReady(true);
    drawTrace();
    drawTraceProgress(state_.transport.dataIndex);
}

// --- Instrument -----------------------------------------------------------------------------

void StageMapWindow::stagePicked() {
    setToolTip(QString());
    fileErrorShown_ = false;
}

void StageMapWindow::stageOpening() {
    setToolTip(kClickToGoHint);
}

void StageMapWindow::dataOpened(const PlaybackPosition* atStart) {
    // A null position means there is no start to draw from.
    if (!atStart || !state_.shell.shown.stageMap) return;
    show();
    raise();
    drawTrace();
}

void StageMapWindow::jumped(const PlaybackPosition& at) {
    if (!state_.shell.shown.stageMap) return;
    show();
    raise();
    drawTrace();
    drawTraceProgress(at.dataIndex);
}

// Draws the same as a jump but leaves the window's place among the others alone.
void StageMapWindow::redrawUpTo(const PlaybackPosition& at) {
    if (!state_.shell.shown.stageMap) return;
    drawTrace();
    drawTraceProgress(at.dataIndex);
}

// The red line grows from where the last drawing left the pen, on the surface
// that drawing used.
void StageMapWindow::ticked(const PlaybackPosition& at) {
    if (!state_.shell.shown.stageMap) return;
    // surfaceFor is not used here because it would look up the picture file at every tick. Only
    // the colour is set; the pen keeps the width of the last drawing.
    PenCanvas& pen = onPicture_ ? picturePen_ : surfacePen_;
    pen.setColour(kDrivenRed);
    repaintTouched(pen.lineTo(cachedMapPoint(at.record)));
}

// --- Events -------------------------------------------------------------------------------------

void StageMapWindow::pictureClicked(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !bound_.transport) return;
    const MeasuredDataFile& data = state_.stage.data;
    // The search for the nearest record needs at least one record to choose from.
    if (!data.isOpen() || data.count() == 0) return;
    // The click is in view pixels while the trace lies in picture pixels, so it is converted
    // before the search.
    const QPoint pixel = picturePixel(event->position().toPoint(), picture_.size(), pictureView_->size());
    bound_.transport->seekFromView(nearestRecord(data, stageStart(), pixel));
}

void StageMapWindow::layoutBars() {
    const int cw = width(), ch = height();
    xOffsetBar_->resize(cw - yOffsetBar_->width() - yScaleBar_->width(), xOffsetBar_->height());
    yOffsetBar_->resize(yOffsetBar_->width(), ch - xOffsetBar_->height() - xScaleBar_->height());
    xScaleBar_->setGeometry(yOffsetBar_->width(), ch - xScaleBar_->height(),
                            cw - yOffsetBar_->width() - yScaleBar_->width(), xScaleBar_->height());
    yScaleBar_->setGeometry(cw - yScaleBar_->width(), xOffsetBar_->height(), yScaleBar_->width(),
                            ch - xOffsetBar_->height() - xScaleBar_->height());
}

void StageMapWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    // The surface has the window's size, so source and target are the same rectangle and nothing
    // is scaled.
    painter.drawImage(event->rect(), surface_, event->rect());
}

void StageMapWindow::resizeEvent(QResizeEvent* event) {
    PlacedWindow::resizeEvent(event);
    pictureView_->setGeometry(rect());
    layoutBars();
    // At least 1 x 1, because a QImage with a zero side is null and cannot be painted on. The new
    // image is blank, which is why the trace is fitted and drawn again below.
    surface_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    surface_.fill(palette().color(QPalette::Window));
    fitTraceToMap();
    drawTrace();
    drawTraceProgress(state_.transport.dataIndex);
}

}  // namespace ralvio
