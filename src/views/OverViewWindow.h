#pragma once
// Window showing the overview map of all stages of the event; hidden until the user opens it.
#include "playback/AppState.h"
#include "shell/WindowPlacement.h"

class QLabel;

namespace ralvio {

class TFrmOverView : public PlacedWindow {
    Q_OBJECT
public:
    explicit TFrmOverView(AppState& state);

private:
    AppState& state_;
};

}  // namespace ralvio
