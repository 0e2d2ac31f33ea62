#pragma once
// A profile of the stage along its trip with the driven part marked: one
// window class, two windows, the speed profile and the altitude plot. Hidden
// until the user opens it.
#include "playback/Instrument.h"
#include "session/AppState.h"
#include "widgets/PlacedWindow.h"

namespace ralvio {

class ReadinessLabel;

enum class ProfileKind { Speed, Altitude };

class ProfileWindow : public PlacedWindow, public Instrument {
    Q_OBJECT
public:
    ProfileWindow(AppState& state, ProfileKind kind);

    ProfileKind kind() const { return kind_; }
    ReadinessLabel* lblMode() const { return lblMode_; }

    // Instrument
    void stageClosed() override { hide(); }

private:
    AppState& state_;
    ProfileKind kind_;
    ReadinessLabel* lblMode_ = nullptr;
};

}  // namespace ralvio
