#include "views/StageMapWindow.h"

#include "widgets/ReadinessLabel.h"

namespace ralvio {

StageMapWindow::StageMapWindow(AppState& state) : PlacedWindow("FrmStageMap"), state_(state) {
    setWindowTitle("Stage map");
    lblMode_ = new ReadinessLabel(*this, state.ready.stageMap);
    lblMode_->setReady(false);
    restorePlacement();
    reportShownIn(state.shell.shown.stageMap);
}

}  // namespace ralvio
