#include "views/RoadBookWindow.h"

namespace ralvio {

TFrmRoadBook::TFrmRoadBook(AppState& state) : PlacedWindow("FrmRoadBook"), state_(state) {
    setWindowTitle("Road book");
    restorePlacement();
}

}  // namespace ralvio
