#pragma once
// The trip meter: a small borderless picture of the instrument with its red
// reading, a switch between Trip 1 and Trip 2, a reset of the shown trip and a
// dummy button. The playback writes the reading (tripShown); this window picks
// the trip, resets it and handles its own frame and stay-on-top.
#include "playback/Instrument.h"
#include "widgets/PlacedWindow.h"

class QAction;
class QMenuBar;

namespace ralvio {

struct AppState;

class PictureControl;
class UserDialogs;

class TripMeterWindow : public PlacedWindow, public Instrument {
    Q_OBJECT
public:
    static constexpr const char* kNoFunctionMessage = "No function";

    TripMeterWindow(AppState& state, UserDialogs& dialogs);

    // The state's (TripMeterState), which the window's flags show.
    bool staysOnTop() const;
    void setStaysOnTop(bool onTop);
    // A single-line frame with the menu bar (true) or none.
    bool hasFrame() const;

    PictureControl* meterPicture() const { return meterPicture_; }
    PictureControl* tripReading() const { return tripReading_; }
    PictureControl* nextButton() const { return nextButton_; }
    PictureControl* nextButtonHeld() const { return nextButtonHeld_; }
    PictureControl* resetButton() const { return resetButton_; }
    PictureControl* resetButtonHeld() const { return resetButtonHeld_; }
    PictureControl* setHaltButton() const { return setHaltButton_; }
    QAction* stayOnTopItem() const { return stayOnTop_; }
    QMenuBar* menu() const { return menu_; }

    // The switch and reset buttons, pressed and released.
    void nextPressed();
    void nextReleased();
    void resetPressed();
    void resetReleased();

    // Instrument
    void stageClosed() override;
    void dataOpened(const PlaybackPosition* atStart) override;
    void tripShown(const std::string& reading) override;

private:
    void toggleFrame();
    void showFrame();
    // The hints of the switch, the reading and the reset for the trip shown.
    void showTripHints(bool trip2);
    void setFlagKeepingPlace(Qt::WindowType flag, bool on);
    void fitToPicture();
    void showTrip();
    void stayOnTopClicked();

    AppState& state_;
    UserDialogs& dialogs_;
    QWidget* face_ = nullptr;
    QMenuBar* menu_ = nullptr;
    QAction* stayOnTop_ = nullptr;
    PictureControl* meterPicture_ = nullptr;
    PictureControl* tripReading_ = nullptr;
    PictureControl* nextButton_ = nullptr;
    PictureControl* nextButtonHeld_ = nullptr;
    PictureControl* resetButton_ = nullptr;
    PictureControl* resetButtonHeld_ = nullptr;
    PictureControl* setHaltButton_ = nullptr;
    bool nextHeld_ = false;
    bool resetHeld_ = false;
};

}  // namespace ralvio
