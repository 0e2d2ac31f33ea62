#pragma once
// The GPS coordinates of the current place; hidden until the user opens it.
#include "playback/Instrument.h"
#include "widgets/PlacedWindow.h"

namespace ralvio {

struct AppState;

class ReadinessLabel;

class GpsWindow : public PlacedWindow, public Instrument {
    Q_OBJECT
public:
    explicit GpsWindow(AppState& state);

    ReadinessLabel* readinessLabel() const { return readinessLabel_; }

    // Instrument
    void stageClosed() override { hide(); }

private:
    AppState& state_;
    ReadinessLabel* readinessLabel_ = nullptr;
};

}  // namespace ralvio
