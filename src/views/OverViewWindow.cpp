/*
 * Titles the overview map window and restores its placement on construction.
 */
#include "views/OverViewWindow.h"

namespace ralvio {

TFrmOverView::TFrmOverView(AppState& state) : PlacedWindow("FrmOverView"), state_(state) {
    setWindowTitle("Over view map");
    restorePlacement();
}

}  // namespace ralvio
