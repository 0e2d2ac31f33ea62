/*
 * Makes the readiness label before restoring the placement, and sets its text to "Running"
 * afterwards.
 */
#include "views/SpeedProfileWindow.h"

#include <QLabel>

namespace ralvio {

TFrmSpeedProfile::TFrmSpeedProfile(AppState& state) : PlacedWindow("FrmSpeedProfile"), state_(state) {
    setWindowTitle("Speed profile");
    lblMode_ = makeReadinessLabel(*this);
    restorePlacement();
    lblMode_->setText("Running");
}

}  // namespace ralvio
