/*
 * Gives the second camera window its title and restores its placement.
 */
#include "playback/Camera2Window.h"

namespace ralvio {

TFrmCamera2::TFrmCamera2(AppState& state) : PlacedWindow("FrmCamera2"), state_(state) {
    setWindowTitle("Second camera");
    restorePlacement();
}

}  // namespace ralvio
