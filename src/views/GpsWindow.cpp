#include "views/GpsWindow.h"

#include "session/AppState.h"
#include "widgets/ReadinessLabel.h"

namespace ralvio {

GpsWindow::GpsWindow(AppState& state) : PlacedWindow(Settings::WindowSection::Gps), state_(state) {
    setWindowTitle("GPS coordinates");
    lblMode_ = new ReadinessLabel(*this, state.ready.gps);
    lblMode_->setReady(false);
    restorePlacement();
    reportShownIn(state.shell.shown.gps);
    lblMode_->setReady(true);
}

}  // namespace ralvio
