#pragma once
// The overview map of all stages of the event; hidden until the user opens it.
#include "widgets/PlacedWindow.h"

namespace ralvio {

struct AppState;

class OverviewWindow : public PlacedWindow {
    Q_OBJECT
public:
    explicit OverviewWindow(AppState& state);

private:
    AppState& state_;
};

}  // namespace ralvio
