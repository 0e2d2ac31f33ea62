#pragma once
// Window showing the speed profile of the stage with the driven part marked; hidden until the user opens it.
#include "playback/AppState.h"
#include "shell/WindowPlacement.h"

class QLabel;

namespace ralvio {

class TFrmSpeedProfile : public PlacedWindow {
    Q_OBJECT
public:
    explicit TFrmSpeedProfile(AppState& state);

    // Readiness label: "Start" while the window must not draw, "Running" once it may.
    QLabel* lblMode() const { return lblMode_; }

private:
    AppState& state_;
    QLabel* lblMode_ = nullptr;
};

}  // namespace ralvio
