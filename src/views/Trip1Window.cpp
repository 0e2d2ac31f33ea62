#include "views/Trip1Window.h"

#include <QLabel>

#include "common/Pictures.h"
#include "common/SettingsKeys.h"

namespace ralvio {

TFrmTrip1::TFrmTrip1(AppState& state) : PlacedWindow("FrmTrip1", true), state_(state) {
    setWindowTitle("Trip");
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);

    imgView_ = new QLabel(this);
    imgView_->setObjectName("ImgView");
    imgView_->setPixmap(QPixmap::fromImage(Pictures::tripMeterFace()));
    imgView_->setGeometry(0, 0, 174, 104);

    lblTrip_ = new QLabel("0", this);
    lblTrip_->setObjectName("LblTrip");
    lblTrip_->setToolTip("Trip 2 showing");
    lblTrip_->setGeometry(imgView_->x() + 16, imgView_->y() + 24, 100, 26);
    lblTrip_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font = lblTrip_->font();
    font.setPixelSize(21);
    font.setBold(true);
    lblTrip_->setFont(font);
    lblTrip_->setStyleSheet("color: red; background-color: maroon;");

    restorePlacement();
    setStaysOnTop(Settings::read(Settings::kTripStayOnTop));
    setFixedSize(imgView_->size());
}

bool TFrmTrip1::staysOnTop() const {
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void TFrmTrip1::setStaysOnTop(bool onTop) {
    if (onTop == staysOnTop()) return;
    const bool wasVisible = isVisible();
    const QPoint where = pos();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);  // hides the window; show it again
    move(where);
    if (wasVisible) show();
}

}  // namespace ralvio
