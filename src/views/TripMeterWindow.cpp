#include "views/TripMeterWindow.h"

#include <QAction>
#include <QMenuBar>

#include "common/SettingsKeys.h"
#include "platform/UserDialogs.h"
#include "playback/Readouts.h"
#include "session/AppState.h"
#include "views/PlaybackPictures.h"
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
    meterPicture_ = new PictureControl("ImgView", face_);
    meterPicture_->setPicture(TripMeterPicture());
    meterPicture_->move(0, 0);

    tripReading_ = new ReadingLabel<PictureControl>("LblTrip", face_);  // a new text at every record
    tripReading_->setText("0");
    tripReading_->move(meterPicture_->x() + 16, meterPicture_->y() + 24);
    // Its box never changes: a new text then asks its face for no new layout.
    tripReading_->setFixedSize(kTripReadingRect.size());
    tripReading_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font = tripReading_->font();
    font.setPixelSize(21);
    font.setBold(true);
    tripReading_->setFont(font);
    QPalette colours = tripReading_->palette();
    colours.setColor(QPalette::WindowText, Qt::red);
    colours.setColor(QPalette::Window, QColor(0x80, 0, 0));  // maroon
    tripReading_->setPalette(colours);
    tripReading_->setAutoFillBackground(true);

    // Each pressed look lies exactly on its button and shows only while it is held.
    nextButton_ = makeButton(face_, "ImgNEXT", TripButton::Next, false, kTripNextButtonPos);
    nextButtonHeld_ = makeButton(face_, "ImgNEXTActive", TripButton::Next, true, kTripNextButtonPos);
    resetButton_ = makeButton(face_, "ImgRESET", TripButton::Reset, false, kTripResetButtonPos);
    resetButtonHeld_ = makeButton(face_, "ImgRESETActive", TripButton::Reset, true, kTripResetButtonPos);
    setHaltButton_ =
        makeButton(face_, "ImgSETHALTgreen", TripButton::SetHaltGreen, false, kTripSetHaltButtonPos);
    nextButtonHeld_->hide();
    resetButtonHeld_->hide();
    showTripHints(true);

    // The buttons swap their pictures while held; the mouse stays with the area over them.
    auto* nextArea = new PressArea("NextPressArea", nextButton_);
    nextArea->lieOver(nextButtonHeld_);
    auto* resetArea = new PressArea("ResetPressArea", resetButton_);
    resetArea->lieOver(resetButtonHeld_);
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

    connect(setHaltButton_, &PictureControl::clicked, this,
            [this] { dialogs_.showMessage(kNoFunctionMessage); });
    connect(meterPicture_, &PictureControl::clicked, this, &TripMeterWindow::toggleFrame);
    connect(tripReading_, &PictureControl::clicked, this, &TripMeterWindow::toggleFrame);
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
    const int menuHeight = state_.trip.framed ? menu_->sizeHint().height() : 0;
    menu_->setGeometry(0, 0, meterPicture_->width(), menuHeight);
    face_->setGeometry(0, menuHeight, meterPicture_->width(), meterPicture_->height());
    setFixedSize(meterPicture_->width(), meterPicture_->height() + menuHeight);
}

void TripMeterWindow::showTrip() {
    if (const std::optional<std::string> text =
            updateTrip(state_.trip, state_.transport.dataIndex, state_.stage.record))
        tripShown(*text);
}

// --- Instrument ------------------------------------------------------------------

void TripMeterWindow::tripShown(const std::string& reading) {
    tripReading_->setText(QString::fromStdString(reading));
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
    nextButton_->hide();
    nextButtonHeld_->show();
    // The reading names the trip the release selects; the hints already tell the state after it.
    const bool trip2Next = !trip.trip2Selected;
    tripReading_->setText(trip2Next ? "Trip 2" : "Trip 1");
    showTripHints(trip2Next);
}

void TripMeterWindow::showTripHints(bool trip2) {
    nextButton_->setToolTip(trip2 ? "Click to select TRIP 1" : "Click to select TRIP 2");
    tripReading_->setToolTip(trip2 ? "Trip 2 showing" : "Trip 1 showing");
    resetButton_->setToolTip(trip2 ? "Click to reset Trip 2" : "Click to reset Trip 1");
}

void TripMeterWindow::nextReleased() {
    if (!nextHeld_) return;
    nextHeld_ = false;
    TripMeterState& trip = state_.trip;
    trip.trip2Selected = !trip.trip2Selected;
    trip.tripLabelHeld = false;
    nextButton_->show();
    nextButtonHeld_->hide();
    showTrip();
}

void TripMeterWindow::resetPressed() {
    state_.trip.tripLabelHeld = true;
    resetHeld_ = true;
    resetButton_->hide();
    resetButtonHeld_->show();
    tripReading_->setText("Reset");
}

void TripMeterWindow::resetReleased() {
    if (!resetHeld_) return;
    resetHeld_ = false;
    TripMeterState& trip = state_.trip;
    (trip.trip2Selected ? trip.trip2Base : trip.trip1Base) = trip.currentTrip;
    resetButton_->show();
    resetButtonHeld_->hide();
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
