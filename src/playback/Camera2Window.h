#pragma once
// Window showing the stage's second camera video; hidden until the user opens it.
#include "playback/AppState.h"
#include "shell/WindowPlacement.h"

class QLabel;

namespace ralvio {

class TFrmCamera2 : public PlacedWindow {
    Q_OBJECT
public:
    explicit TFrmCamera2(AppState& state);

private:
    AppState& state_;
};

}  // namespace ralvio
