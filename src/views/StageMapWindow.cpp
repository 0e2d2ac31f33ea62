#include "views/StageMapWindow.h"

#include <QLabel>

namespace ralvio {

TFrmStageMap::TFrmStageMap(AppState& state) : PlacedWindow("FrmStageMap"), state_(state) {
    setWindowTitle("Stage map");
    // Stays "Start" until the first stage has been shown after start-up.
    lblMode_ = makeReadinessLabel(*this);
    restorePlacement();
}

}  // namespace ralvio
