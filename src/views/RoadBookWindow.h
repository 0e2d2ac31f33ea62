#pragma once
// Window showing the road-book pictures of the stage; hidden until the user opens it.
#include "playback/AppState.h"
#include "shell/WindowPlacement.h"

class QLabel;

namespace ralvio {

class TFrmRoadBook : public PlacedWindow {
    Q_OBJECT
public:
    explicit TFrmRoadBook(AppState& state);

private:
    AppState& state_;
};

}  // namespace ralvio
