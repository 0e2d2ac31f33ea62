/*
 * Builds the altitude plot window, setting its label to "Running" only after the placement is
 * restored.
 */
#include "views/AltPlotWindow.h"

#include <QLabel>

namespace ralvio {

TFrmAltPlot::TFrmAltPlot(AppState& state) : PlacedWindow("FrmAltPlot"), state_(state) {
    setWindowTitle("Altitude plot");
    lblMode_ = makeReadinessLabel(*this);
    restorePlacement();
    lblMode_->setText("Running");
}

}  // namespace ralvio
