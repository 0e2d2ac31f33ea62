#pragma once
// The overview map of all stages of the event; hidden until the user opens it.
#include "session/AppState.h"
#include "widgets/PlacedWindow.h"

namespace ralvio {

class OverviewWindow : public PlacedWindow {
    Q_OBJECT
public:
    explicit OverviewWindow(AppState& state);

private:
    AppState& state_;
};

}  // namespace ralvio
