#pragma once
// The stage map with the GPS trace; hidden until the user opens it.
#include "playback/Instrument.h"
#include "session/AppState.h"
#include "widgets/PlacedWindow.h"

namespace ralvio {

class ReadinessLabel;

class StageMapWindow : public PlacedWindow, public Instrument {
    Q_OBJECT
public:
    explicit StageMapWindow(AppState& state);

    // "Start" until the first stage has been shown after start-up.
    ReadinessLabel* lblMode() const { return lblMode_; }

    // Instrument
    void stageClosed() override { hide(); }

private:
    AppState& state_;
    ReadinessLabel* lblMode_ = nullptr;
};

}  // namespace ralvio
