#include "views/GpsWindow.h"

#include "session/AppState.h"
#include "widgets/ReadinessLabel.h"

namespace ralvio {

GpsWindow::GpsWindow(AppState& state) : PlacedWindow(Settings::WindowSection::Gps), state_(state) {
    setWindowTitle("GPS coordinates");
    readinessLabel_ = new ReadinessLabel(*this, state.ready.gps);
    readinessLabel_->setReady(false);
    restorePlacement();
    reportShownIn(state.shell.shown.gps);
    readinessLabel_->setReady(true);
}

}  // namespace ralvio
