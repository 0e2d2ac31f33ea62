#include "playback/Camera2Window.h"

#include "platform/MediaPlayer.h"
#include "platform/VideoWidget.h"

namespace ralvio {

TFrmCamera2::TFrmCamera2(AppState& state) : PlacedWindow("FrmCamera2"), state_(state) {
    setWindowTitle("Camera 2");
    animate1_ = new VideoWidget(this);
    animate1_->setObjectName("Animate1");
    restorePlacement();
    formResize();
}

void TFrmCamera2::formResize() {
    animate1_->setGeometry(0, 0, width(), height());
    if (player_) player_->setDisplayRect(0, 0, animate1_->width(), animate1_->height());
}

void TFrmCamera2::resizeEvent(QResizeEvent* event) {
    PlacedWindow::resizeEvent(event);
    formResize();
}

}  // namespace ralvio
