#include "views/TripMeterWindow.h"

#include <QAction>
#include <QMenuBar>

#include "common/SettingsKeys.h"
#include "platform/UserDialogs.h"
#include "playback/PlaybackPictures.h"
#include "playback/Readouts.h"
#include "session/AppState.h"
#include "widgets/PictureControl.h"
#include "widgets/PressArea.h"
#include "widgets/ReadingLabel.h"

namespace ralvio {

namespace {

PictureControl* makeButton(QWidget* parent, const char* name, TripButton button, bool pressed, QPoint at) {
    auto* img = new PictureControl(name, parent);
    img->setPicture(TripButtonPicture(button, pressed));
    img->move(at);
    return img;
}

}  // namespace

TripMeterWindow::TripMeterWindow(AppState& state, UserDialogs& dialogs)
    : PlacedWindow(Settings::WindowSection::TripMeter, &state.trip.staysOnTop),
      state_(state),
      dialogs_(dialogs) {
    setWindowTitle("Trip");
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);

    // The instrument and its buttons, moved down as one when the menu bar shows.
    face_ = new QWidget(this);
    face_->setObjectName("Face");
    imgView_ = new PictureControl("ImgView", face_);
    imgView_->setPicture(TripMeterPicture());
    imgView_->move(0, 0);

    lblTrip_ = new ReadingLabel<PictureControl>("LblTrip", face_);  // a new text at every record
    lblTrip_->setText("0");
    lblTrip_->move(imgView_->x() + 16, imgView_->y() + 24);
    // Its box never changes: a new text then asks its face for no new layout.
    lblTrip_->setFixedSize(kTripReadingRect.size());
    lblTrip_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font = lblTrip_->font();
    font.setPixelSize(21);
    font.setBold(true);
    lblTrip_->setFont(font);
    QPalette colours = lblTrip_->palette();
    colours.setColor(QPalette::WindowText, Qt::red);
    colours.setColor(QPalette::Window, QColor(0x80, 0, 0));  // maroon
    lblTrip_->setPalette(colours);
    lblTrip_->setAutoFillBackground(true);

    // Each pressed look lies exactly on its button and shows only while it is held.
    imgNext_ = makeButton(face_, "ImgNEXT", TripButton::Next, false, kTripNextButtonPos);
    imgNextActive_ = makeButton(face_, "ImgNEXTActive", TripButton::Next, true, kTripNextButtonPos);
    imgReset_ = makeButton(face_, "ImgRESET", TripButton::Reset, false, kTripResetButtonPos);
    imgResetActive_ = makeButton(face_, "ImgRESETActive", TripButton::Reset, true, kTripResetButtonPos);
    imgSetHaltGreen_ =
        makeButton(face_, "ImgSETHALTgreen", TripButton::SetHaltGreen, false, kTripSetHaltButtonPos);
    imgNextActive_->hide();
    imgResetActive_->hide();
    showTripHints(true);

    // The buttons swap their pictures while held; the mouse stays with the area over them.
    auto* nextArea = new PressArea("NextPressArea", imgNext_);
    nextArea->lieOver(imgNextActive_);
    auto* resetArea = new PressArea("ResetPressArea", imgReset_);
    resetArea->lieOver(imgResetActive_);
    connect(nextArea, &PressArea::pressed, this, &TripMeterWindow::nextPressed);
    connect(nextArea, &PressArea::released, this, &TripMeterWindow::nextReleased);
    connect(resetArea, &PressArea::pressed, this, &TripMeterWindow::resetPressed);
    connect(resetArea, &PressArea::released, this, &TripMeterWindow::resetReleased);

    menu_ = new QMenuBar(this);
    menu_->setObjectName("MainMenu1");
    stayOnTop_ = menu_->addAction("Toggle \"Stay on top\"");
    stayOnTop_->setObjectName("StayOnTop");
    stayOnTop_->setVisible(false);
    menu_->hide();

    connect(imgSetHaltGreen_, &PictureControl::clicked, this,
            [this] { dialogs_.showMessage(kNoFunctionMessage); });
    connect(imgView_, &PictureControl::clicked, this, &TripMeterWindow::toggleFrame);
    connect(lblTrip_, &PictureControl::clicked, this, &TripMeterWindow::toggleFrame);
    connect(stayOnTop_, &QAction::triggered, this, &TripMeterWindow::stayOnTopClicked);

    state_.trip.framed = false;  // a new window comes without its frame
    fitToPicture();              // its size first, so the stored place is kept on the screen with it
    restorePlacement();
    setStaysOnTop(Settings::read(Settings::kTripStayOnTop));
    reportShownIn(state_.shell.shown.tripMeter);
}

bool TripMeterWindow::staysOnTop() const {
    return state_.trip.staysOnTop;
}

bool TripMeterWindow::hasFrame() const {
    return state_.trip.framed;
}

// Changing a window flag hides the window; it comes back where it stood.
void TripMeterWindow::setFlagKeepingPlace(Qt::WindowType flag, bool on) {
    if (windowFlags().testFlag(flag) == on) return;
    const bool wasVisible = isVisible();
    const QPoint where = pos();
    setWindowFlag(flag, on);
    move(where);
    if (wasVisible) show();
}

void TripMeterWindow::setStaysOnTop(bool onTop) {
    state_.trip.staysOnTop = onTop;
    setFlagKeepingPlace(Qt::WindowStaysOnTopHint, onTop);
}

// The client area is the instrument's picture, with the menu bar above it when framed.
void TripMeterWindow::fitToPicture() {
    const int menuHeight = menu_->isVisibleTo(this) ? menu_->sizeHint().height() : 0;
    menu_->setGeometry(0, 0, imgView_->width(), menuHeight);
    face_->setGeometry(0, menuHeight, imgView_->width(), imgView_->height());
    setFixedSize(imgView_->width(), imgView_->height() + menuHeight);
}

void TripMeterWindow::showTrip() {
    if (const std::optional<std::string> text =
            updateTrip(state_.trip, state_.transport.dataIndex, state_.stage.record))
        tripShown(*text);
}

// --- Instrument ------------------------------------------------------------------

void TripMeterWindow::tripShown(const std::string& reading) {
    lblTrip_->setText(QString::fromStdString(reading));
}

void TripMeterWindow::dataOpened(const PlaybackPosition* atStart) {
    if (!atStart) {
        // A stage without data has no trip to show.
        hide();
        return;
    }
    tripShown(std::to_string(tripMeterFirstReading(atStart->dataIndex, state_.stage.record)));
    show();
    raise();
}

// Still the stage being left: its start.
void TripMeterWindow::stageClosed() {
    tripShown(std::to_string(state_.stage.record.tripAtStartOfStage));
}

// --- Buttons -------------------------------------------------------------------------

void TripMeterWindow::nextPressed() {
    TripMeterState& trip = state_.trip;
    trip.tripLabelHeld = true;
    nextHeld_ = true;
    imgNext_->hide();
    imgNextActive_->show();
    // The reading names the trip the release selects; the hints already tell the state after it.
    const bool trip2Next = !trip.trip2Selected;
    lblTrip_->setText(trip2Next ? "Trip 2" : "Trip 1");
    showTripHints(trip2Next);
}

void TripMeterWindow::showTripHints(bool trip2) {
    imgNext_->setToolTip(trip2 ? "Click to select TRIP 1" : "Click to select TRIP 2");
    lblTrip_->setToolTip(trip2 ? "Trip 2 showing" : "Trip 1 showing");
    imgReset_->setToolTip(trip2 ? "Click to reset Trip 2" : "Click to reset Trip 1");
}

void TripMeterWindow::nextReleased() {
    if (!nextHeld_) return;
    nextHeld_ = false;
    TripMeterState& trip = state_.trip;
    trip.trip2Selected = !trip.trip2Selected;
    trip.tripLabelHeld = false;
    imgNext_->show();
    imgNextActive_->hide();
    showTrip();
}

void TripMeterWindow::resetPressed() {
    state_.trip.tripLabelHeld = true;
    resetHeld_ = true;
    imgReset_->hide();
    imgResetActive_->show();
    lblTrip_->setText("Reset");
}

void TripMeterWindow::resetReleased() {
    if (!resetHeld_) return;
    resetHeld_ = false;
    TripMeterState& trip = state_.trip;
    (trip.trip2Selected ? trip.trip2Base : trip.trip1Base) = trip.currentTrip;
    imgReset_->show();
    imgResetActive_->hide();
    trip.tripLabelHeld = false;
    showTrip();
}

// --- Frame and stay on top ----------------------------------------------------------------

void TripMeterWindow::toggleFrame() {
    state_.trip.framed = !state_.trip.framed;
    showFrame();
}

void TripMeterWindow::showFrame() {
    const bool framed = state_.trip.framed;
    stayOnTop_->setVisible(framed);
    menu_->setVisible(framed);
    setFlagKeepingPlace(Qt::FramelessWindowHint, !framed);
    fitToPicture();
}

void TripMeterWindow::stayOnTopClicked() {
    setStaysOnTop(!state_.trip.staysOnTop);
    stayOnTop_->setVisible(false);
}

}  // namespace ralvio
