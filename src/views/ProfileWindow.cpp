#include "views/ProfileWindow.h"

#include "widgets/ReadinessLabel.h"

namespace ralvio {

namespace {
bool& readiness(AppState& state, ProfileKind kind) {
    return kind == ProfileKind::Speed ? state.ready.speedProfile : state.ready.altPlot;
}
bool& shown(AppState& state, ProfileKind kind) {
    return kind == ProfileKind::Speed ? state.shell.shown.speedProfile : state.shell.shown.altPlot;
}
}  // namespace

ProfileWindow::ProfileWindow(AppState& state, ProfileKind kind)
    : PlacedWindow(kind == ProfileKind::Speed ? "FrmSpeedProfile" : "FrmAltPlot"), state_(state), kind_(kind) {
    setWindowTitle(kind == ProfileKind::Speed ? "Speed profile" : "Altitude plot");
    lblMode_ = new ReadinessLabel(*this, readiness(state, kind));
    lblMode_->setReady(false);
    restorePlacement();
    reportShownIn(shown(state, kind));
    lblMode_->setReady(true);
}

}  // namespace ralvio
