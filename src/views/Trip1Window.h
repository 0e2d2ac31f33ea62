#pragma once
// The trip meter: a small borderless picture of the instrument with its red
// reading, a switch between Trip 1 and Trip 2, a reset of the shown trip and a
// dummy button. Playback writes the reading (ShowTrip); this window picks the
// trip, resets it and handles its own frame and stay-on-top.
#include <functional>

#include "playback/AppState.h"
#include "shell/WindowPlacement.h"

class QAction;
class QMenuBar;

namespace ralvio {

class ImageControl;

class TFrmTrip1 : public PlacedWindow {
    Q_OBJECT
public:
    static constexpr const char* kNoFunctionMessage = "No function";

    explicit TFrmTrip1(AppState& state);

    // Playback's ShowTrip, run after a switch or a reset.
    void setShowTrip(std::function<void()> showTrip) { showTrip_ = std::move(showTrip); }

    bool staysOnTop() const;
    void setStaysOnTop(bool onTop);
    // A single-line frame with the menu bar (true) or none.
    bool hasFrame() const;

    ImageControl* imgView() const { return imgView_; }
    ImageControl* lblTrip() const { return lblTrip_; }
    ImageControl* imgNext() const { return imgNext_; }
    ImageControl* imgNextActive() const { return imgNextActive_; }
    ImageControl* imgReset() const { return imgReset_; }
    ImageControl* imgResetActive() const { return imgResetActive_; }
    ImageControl* imgSetHaltGreen() const { return imgSetHaltGreen_; }
    QAction* stayOnTopItem() const { return stayOnTop_; }
    QMenuBar* menu() const { return menu_; }

    void imgNEXTMouseDown();
    void imgNEXTMouseUp();
    void imgRESETMouseDown();
    void imgRESETMouseUp();
    void imgSETHALTgreenClick();
    void imgViewClick();
    void lblTripClick();
    void stayOnTopClick();

private:
    void toggleFrame();
    void setFlagKeepingPlace(Qt::WindowType flag, bool on);
    void fitToPicture();
    void showTrip();

    AppState& state_;
    std::function<void()> showTrip_;
    QWidget* face_ = nullptr;
    QMenuBar* menu_ = nullptr;
    QAction* stayOnTop_ = nullptr;
    ImageControl* imgView_ = nullptr;
    ImageControl* lblTrip_ = nullptr;
    ImageControl* imgNext_ = nullptr;
    ImageControl* imgNextActive_ = nullptr;
    ImageControl* imgReset_ = nullptr;
    ImageControl* imgResetActive_ = nullptr;
    ImageControl* imgSetHaltGreen_ = nullptr;
};

}  // namespace ralvio
