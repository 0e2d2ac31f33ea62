#pragma once
// Window showing the stage map with the GPS trace; hidden until the user opens it.
#include "playback/AppState.h"
#include "shell/WindowPlacement.h"

class QLabel;

namespace ralvio {

class TFrmStageMap : public PlacedWindow {
    Q_OBJECT
public:
    explicit TFrmStageMap(AppState& state);

    // Readiness label: "Start" while the window must not draw, "Running" once it may.
    QLabel* lblMode() const { return lblMode_; }

private:
    AppState& state_;
    QLabel* lblMode_ = nullptr;
};

}  // namespace ralvio
