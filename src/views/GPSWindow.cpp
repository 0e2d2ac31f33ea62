/*
 * Builds a GPS coordinates window, restoring its placement before the label reads "Running".
 */
#include "views/GPSWindow.h"

#include <QLabel>

namespace ralvio {

TFrmGPS::TFrmGPS(AppState& state) : PlacedWindow("FrmGPS"), state_(state) {
    setWindowTitle("GPS coordinates");
    lblMode_ = makeReadinessLabel(*this);
    restorePlacement();
    lblMode_->setText("Running");
}

}  // namespace ralvio
