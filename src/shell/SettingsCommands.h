#pragma once
// The commands of the Settings menu and the setting items of the Tools menu.
// Numeric answers are read strictly: anything but a whole number is refused
// and nothing is stored.
#include <functional>
#include <string>

#include "commands/CommandHost.h"

namespace ralvio {

class MediaPlayer;

class SettingsCommands : public CommandSet {
public:
    // Binds and offers its menu items.
    SettingsCommands(CommandHost& host, MediaPlayer& video);

    // The sound library folder changed (the notes read it).
    void setSoundLibraryChanged(std::function<void(const std::string&)> changed) {
        soundLibraryChanged_ = std::move(changed);
    }
    // Hides the second camera's window when its setting is turned off.
    void setSecondCameraHider(std::function<void()> hide) { hideSecondCamera_ = std::move(hide); }

    void updateInterval();
    void reverseSpeed();
    void distanceToAdvanceNotesCall();
    void setCameraDelayAtStart();
    void setFolderForSoundsDefinitions();
    // Runs after the item has toggled its own tick.
    void showSecondCamera();
    void setSoundVolume();

private:
    CommandHost& host_;
    MediaPlayer& video_;
    std::function<void()> hideSecondCamera_;
    std::function<void(const std::string&)> soundLibraryChanged_;
};

}  // namespace ralvio
