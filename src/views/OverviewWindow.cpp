/*
 * Builds the overview map window on PlacedWindow, sets its title and restores its placement.
 */
#include "views/OverviewWindow.h"
#include "session/AppState.h"

namespace ralvio {

OverviewWindow::OverviewWindow(AppState& state) : PlacedWindow("FrmOverView"), state_(state) {
    setWindowTitle("Over view map");
    restorePlacement();
}

}  // namespace ralvio
