#pragma once
// The main window's side of the playback: shows what the playback loop and the
// stage loading ask for on TForm1 and the instrument windows (PlaybackDisplay,
// StageView), owns the loop and the loader, and connects the play button, the
// jump buttons, the WRC-pace toggle, the stage list and the timers to them.
#include <QPointer>
#include <array>
#include <memory>

#include "playback/AppState.h"
#include "playback/PlaybackController.h"
#include "playback/StageLoader.h"
#include "shell/MainWindow.h"

class QWidget;

namespace ralvio {

struct AppWindows;
class RoadAheadView;
class TFrmCamera2;
class TFrmTrip1;

class MainWindowPlayback : public PlaybackDisplay, public StageView {
public:
    // Builds on the main window before its start-up sequence; `camera2` may be null.
    MainWindowPlayback(AppState& state, TForm1& form, MediaPlayer& mediaPlayer1, MediaPlayer* camera2,
                       PlaybackController::Clock clock = {});
    ~MainWindowPlayback() override;
    MainWindowPlayback(const MainWindowPlayback&) = delete;
    MainWindowPlayback& operator=(const MainWindowPlayback&) = delete;

    // Once every window exists: the instrument windows it drives.
    void attachWindows(AppWindows& windows);
    // What the shell's start-up and logo timer call.
    ShellHooks hooks();

    PlaybackController& controller() { return controller_; }
    StageLoader& loader() { return loader_; }
    RoadAheadView* roadAhead() const { return roadAhead_; }

    // PlaybackDisplay
    void setPlayCaption(PlayState state) override;
    void setShown(Control control, bool shown) override;
    bool isShown(Control control) const override;
    void setTimerEnabled(Timer timer, bool enabled) override;
    void setSpeedEstimate(const std::string& text) override;
    void setTotalTime(const std::string& text) override;
    void setWindowHints(const std::string& hint) override;
    int selectedStageIndex() const override;
    int syncOffsetMs() const override;
    Size mainClientSize() const override;
    void placeVideoArea(const Rect& area) override;
    void focusMainWindow() override;
    void refreshCaptionsAndStageList() override;
    void showMessage(const std::string& text) override;
    std::string inputBox(const std::string& caption, const std::string& prompt,
                         const std::string& defaultText) override;
    bool isWindowShown(Window window) const override;
    void showWindow(Window window) override;
    void hideWindow(Window window) override;
    void placeAndShowLogo() override;
    void setTripReading(const std::string& text) override;
    void setCamera2Caption(const std::string& text) override;
    Size camera2ClientSize() const override;
    void placeCamera2VideoArea(const Rect& area) override;
    void setCamera2VideoShown(bool shown) override;
    void drawRoadAhead() override;

    // StageView
    void selectStage(int index) override;
    void setDescriptionLines(const std::vector<std::string>& lines) override;
    void setInsertDescriptionEnabled(bool enabled) override;
    void setSyncTimeCaption(const std::string& text) override;
    void setSyncPosition(int ms) override;
    void focusPlayButton() override;
    void repaintMainWindow() override;

private:
    static constexpr int kControlCount = static_cast<int>(Control::ImgSpeedProfile) + 1;
    static constexpr int kWindowCount = static_cast<int>(Window::FrmTorvaLogga) + 1;

    void findControls();
    void connectControls();
    void placeRoadAhead();
    QWidget* control(Control c) const { return controls_[static_cast<std::size_t>(c)]; }
    QWidget* window(Window w) const { return windows_[static_cast<std::size_t>(w)]; }
    QTimer* timer(Timer t) const;

    AppState& state_;
    TForm1& form_;
    MediaPlayer& mediaPlayer1_;
    PlaybackController controller_;
    StageLoader loader_;
    std::array<QWidget*, kControlCount> controls_{};
    std::array<QPointer<QWidget>, kWindowCount> windows_{};
    RoadAheadView* roadAhead_ = nullptr;
    QPointer<TFrmTrip1> trip1_;
    QPointer<TFrmCamera2> camera2Window_;
};

}  // namespace ralvio
