#pragma once
// The road book's picture of the next entry; hidden until the user opens it.
#include "playback/Instrument.h"
#include "widgets/PlacedWindow.h"

namespace ralvio {

struct AppState;

class RoadBookWindow : public PlacedWindow, public Instrument {
    Q_OBJECT
public:
    explicit RoadBookWindow(AppState& state);

    // Instrument
    void stageClosed() override { hide(); }

private:
    AppState& state_;
};

}  // namespace ralvio
