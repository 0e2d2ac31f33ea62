#pragma once
// The trip meter: a small borderless picture of the instrument with its reading,
// on top of the other windows unless FrmTrip1/StayOnTop says otherwise.
#include "playback/AppState.h"
#include "shell/WindowPlacement.h"

class QLabel;

namespace ralvio {

class TFrmTrip1 : public PlacedWindow {
    Q_OBJECT
public:
    explicit TFrmTrip1(AppState& state);

    bool staysOnTop() const;
    void setStaysOnTop(bool onTop);

    QLabel* imgView() const { return imgView_; }
    QLabel* lblTrip() const { return lblTrip_; }

private:
    AppState& state_;
    QLabel* imgView_ = nullptr;
    QLabel* lblTrip_ = nullptr;
};

}  // namespace ralvio
