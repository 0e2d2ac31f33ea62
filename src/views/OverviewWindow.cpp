#include "views/OverviewWindow.h"
#include "session/AppState.h"

namespace ralvio {

OverviewWindow::OverviewWindow(AppState& state)
    : PlacedWindow(Settings::WindowSection::OverView), state_(state) {
    setWindowTitle("Over view map");
    restorePlacement();
}

}  // namespace ralvio
