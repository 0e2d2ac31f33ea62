/*
 * Builds a trip meter from picture controls and turns mouse presses on them into changes of the
 * shared playback state. A press swaps a button for its pressed picture and sets tripLabelHeld;
 * the release acts only while that picture is up, then updates the state, clears the flag and
 * calls showTrip for a new reading. A click on the instrument or on the reading switches the frame
 * and the menu bar together. Each such switch ends in fitToPicture, because the window's fixed
 * size depends on whether the menu bar takes up room.
 */
#include "views/Trip1Window.h"

#include <QAction>
#include <QMenuBar>
#include <QMouseEvent>

#include "common/SettingsKeys.h"
#include "platform/Dialogs.h"
#include "playback/PlaybackPictures.h"
#include "shell/ImageControl.h"

namespace ralvio {

namespace {

ImageControl* makeButton(QWidget* parent, const char* name, TripButton button, bool pressed, QPoint at) {
    auto* img = new ImageControl(name, parent);
    img->setPicture(TripButtonPicture(button, pressed));
    img->move(at);
    return img;
}

}  // namespace

TFrmTrip1::TFrmTrip1(AppState& state) : PlacedWindow("FrmTrip1", true), state_(state) {
    setWindowTitle("Trip");
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);

    // The instrument and its buttons, moved down as one when the menu bar shows.
    face_ = new QWidget(this);
    face_->setObjectName("Face");
    imgView_ = new ImageControl("ImgView", face_);
    imgView_->setPicture(TripMeterPicture());
    imgView_->move(0, 0);

    lblTrip_ = new ImageControl("LblTrip", face_);
    lblTrip_->setText("0");
    lblTrip_->setToolTip("Trip 2 showing");
    // Both controls are children of face_, so the reading keeps its place on the instrument when
    // the menu bar pushes face_ down.
    lblTrip_->setGeometry(imgView_->x() + 16, imgView_->y() + 24, kTripReadingRect.width(),
                          kTripReadingRect.height());
    lblTrip_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font = lblTrip_->font();
    font.setPixelSize(21);
    font.setBold(true);
    lblTrip_->setFont(font);
    lblTrip_->setStyleSheet("color: red; background-color: maroon;");

    // Each pressed look lies exactly on its button and shows only while it is held.
    imgNext_ = makeButton(face_, "ImgNEXT", TripButton::Next, false, kTripNextButtonPos);
    imgNextActive_ = makeButton(face_, "ImgNEXTActive", TripButton::Next, true, kTripNextButtonPos);
    imgReset_ = makeButton(face_, "ImgRESET", TripButton::Reset, false, kTripResetButtonPos);
    imgResetActive_ = makeButton(face_, "ImgRESETActive", TripButton::Reset, true, kTripResetButtonPos);
    imgSetHaltGreen_ =
        makeButton(face_, "ImgSETHALTgreen", TripButton::SetHaltGreen, false, kTripSetHaltButtonPos);
    imgNextActive_->hide();
    imgResetActive_->hide();
    imgNext_->setToolTip("Click to select TRIP 1");
    imgReset_->setToolTip("Click to reset Trip 2");

    menu_ = new QMenuBar(this);
    menu_->setObjectName("MainMenu1");
    stayOnTop_ = menu_->addAction("Toggle \"Stay on top\"");
    stayOnTop_->setObjectName("StayOnTop");
    // The item starts hidden together with its bar; toggleFrame brings both out when the window
    // gets its frame.
    stayOnTop_->setVisible(false);
    menu_->hide();

    // A hidden button loses the mouse to the pressed look over it, so both take
    // the press and the release; the handlers ignore a release without a press.
    for (ImageControl* img : {imgNext_, imgNextActive_}) {
        connect(img, &ImageControl::mouseDown, this, [this] { imgNEXTMouseDown(); });
        connect(img, &ImageControl::mouseUp, this, [this] { imgNEXTMouseUp(); });
    }
    for (ImageControl* img : {imgReset_, imgResetActive_}) {
        connect(img, &ImageControl::mouseDown, this, [this] { imgRESETMouseDown(); });
        connect(img, &ImageControl::mouseUp, this, [this] { imgRESETMouseUp(); });
    }
    connect(imgSetHaltGreen_, &ImageControl::clicked, this, &TFrmTrip1::imgSETHALTgreenClick);
    connect(imgView_, &ImageControl::clicked, this, &TFrmTrip1::imgViewClick);
    connect(lblTrip_, &ImageControl::clicked, this, &TFrmTrip1::lblTripClick);
    connect(stayOnTop_, &QAction::triggered, this, &TFrmTrip1::stayOnTopClick);

    fitToPicture();  // its size first, so the stored place is kept on the screen with it
    restorePlacement();
    // The window was created on top, so a stored true returns early in setFlagKeepingPlace and
    // only a stored false changes the flag.
    setStaysOnTop(Settings::read(Settings::kTripStayOnTop));
}

bool TFrmTrip1::staysOnTop() const {
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

bool TFrmTrip1::hasFrame() const {
    return !windowFlags().testFlag(Qt::FramelessWindowHint);
}

// Changing a window flag hides the window; it comes back where it stood.
void TFrmTrip1::setFlagKeepingPlace(Qt::WindowType flag, bool on) {
    // Without this test an unchanged flag would still hide and show the window again.
    if (windowFlags().testFlag(flag) == on) return;
    const bool wasVisible = isVisible();
    const QPoint where = pos();
    setWindowFlag(flag, on);
    move(where);
    if (wasVisible) show();
}

void TFrmTrip1::setStaysOnTop(bool onTop) {
    setFlagKeepingPlace(Qt::WindowStaysOnTopHint, onTop);
}

// The client area is the instrument's picture, with the menu bar above it when framed.
void TFrmTrip1::fitToPicture() {
    // isVisibleTo asks whether the bar would show along with the window. Plain isVisible is false
    // while the window itself is hidden, as it is in the constructor, and would lose the bar's
    // height.
    const int menuHeight = menu_->isVisibleTo(this) ? menu_->sizeHint().height() : 0;
    menu_->setGeometry(0, 0, imgView_->width(), menuHeight);
    face_->setGeometry(0, menuHeight, imgView_->width(), imgView_->height());
    setFixedSize(imgView_->width(), imgView_->height() + menuHeight);
}

// Does nothing until a callback has been set; the release handlers can therefore call it at any
// time.
void TFrmTrip1::showTrip() {
    if (showTrip_) showTrip_();
}

// Changes only the looks and texts; trip2Selected keeps its old value until the release. With trip
// 2 selected, the reading becomes "Trip 1" and the next button's hint already offers TRIP 2.
void TFrmTrip1::imgNEXTMouseDown() {
    PlaybackState& s = state_.playback;
    s.tripLabelHeld = true;
    imgNext_->hide();
    imgNextActive_->show();
    // The reading names the trip the release selects; the hints already tell the state after it.
    if (s.trip2Selected) {
        lblTrip_->setText("Trip 1");
        imgNext_->setToolTip("Click to select TRIP 2");
        lblTrip_->setToolTip("Trip 1 showing");
        imgReset_->setToolTip("Click to reset Trip 1");
    } else {
        lblTrip_->setText("Trip 2");
        imgNext_->setToolTip("Click to select TRIP 1");
        lblTrip_->setToolTip("Trip 2 showing");
        imgReset_->setToolTip("Click to reset Trip 2");
    }
}

void TFrmTrip1::imgNEXTMouseUp() {
    // The pressed picture serves as the record that a press came first. It is hidden again below,
    // so a second release cannot switch the trip back.
    if (!imgNextActive_->isVisibleTo(this)) return;
    PlaybackState& s = state_.playback;
    s.trip2Selected = !s.trip2Selected;
    // The trip and the flag are both settled before showTrip, so its callback sees the new
    // selection and a label that is no longer held.
    s.tripLabelHeld = false;
    imgNext_->show();
    imgNextActive_->hide();
    showTrip();
}

void TFrmTrip1::imgRESETMouseDown() {
    state_.playback.tripLabelHeld = true;
    imgReset_->hide();
    imgResetActive_->show();
    lblTrip_->setText("Reset");
}

void TFrmTrip1::imgRESETMouseUp() {
    if (!imgResetActive_->isVisibleTo(this)) return;
    // Only the selected trip's base moves: with trip 2 selected and currentTrip at 1200, trip2Base
    // becomes 1200 and trip1Base stays as it was.
    PlaybackState& s = state_.playback;
    (s.trip2Selected ? s.trip2Base : s.trip1Base) = s.currentTrip;
    imgReset_->show();
    imgResetActive_->hide();
    s.tripLabelHeld = false;
    showTrip();
}

void TFrmTrip1::imgSETHALTgreenClick() {
    Dialogs::showMessage(kNoFunctionMessage);
}

void TFrmTrip1::imgViewClick() {
    toggleFrame();
}

void TFrmTrip1::lblTripClick() {
    toggleFrame();
}

// The new state is worked out once, before any flag changes. The bar's visibility must be set
// before fitToPicture, which measures it: going from frameless to framed, the window grows by the
// bar's height, and going back it shrinks by the same amount.
void TFrmTrip1::toggleFrame() {
    const bool framed = !hasFrame();
    stayOnTop_->setVisible(framed);
    menu_->setVisible(framed);
    setFlagKeepingPlace(Qt::FramelessWindowHint, !framed);
    fitToPicture();
}

// The item disappears after one use. It returns when the frame is switched off and on again, since
// toggleFrame shows it with each new frame.
void TFrmTrip1::stayOnTopClick() {
    setStaysOnTop(!staysOnTop());
    stayOnTop_->setVisible(false);
}

}  // namespace ralvio
