#include "views/RoadBookWindow.h"
#include "session/AppState.h"

namespace ralvio {

RoadBookWindow::RoadBookWindow(AppState& state)
    : PlacedWindow(Settings::WindowSection::RoadBook), state_(state) {
    setWindowTitle("Road book");
    restorePlacement();
    reportShownIn(state.shell.shown.roadBook);
}

}  // namespace ralvio
