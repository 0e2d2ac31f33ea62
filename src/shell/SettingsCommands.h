#pragma once
// The commands of the Settings menu and the setting items of the Tools menu.
// Numeric answers are read strictly: anything but a whole number is refused
// and nothing is stored.
#include <QObject>
#include <functional>

class QString;

namespace ralvio {

struct AppState;

class MainWindow;
class MediaPlayer;

class SettingsCommands : public QObject {
public:
    // Binds and offers its menu items of `window`.
    SettingsCommands(AppState& state, MainWindow& window, MediaPlayer& video);

    // The sound library folder changed (the notes read it).
    void setSoundLibraryChanged(std::function<void(const QString&)> changed) {
        soundLibraryChanged_ = std::move(changed);
    }
    // The second camera's window, hidden when its setting is turned off.
    void setSecondCameraWindow(QWidget* window) { secondCamera_ = window; }

    void updateInterval();
    void reverseSpeed();
    void distanceToAdvanceNotesCall();
    void setCameraDelayAtStart();
    void setFolderForSoundsDefinitions();
    // Runs after the item has toggled its own tick.
    void showSecondCamera();
    void setSoundVolume();

private:
    AppState& state_;
    MainWindow& window_;
    MediaPlayer& video_;
    QWidget* secondCamera_ = nullptr;
    std::function<void(const QString&)> soundLibraryChanged_;
};

}  // namespace ralvio
