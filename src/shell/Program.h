#pragma once
// The whole program: the stage video's player MediaPlayer1 and the second
// camera's player on libmpv, the playback bound to the main window, and the
// eleven windows in their order. Windows go first at the end, the players last,
// so no window paints from a player that is gone.
#include <QStringList>
#include <memory>

#include "platform/MpvPlayer.h"
#include "playback/AppState.h"
#include "playback/PlaybackController.h"
#include "shell/AppWindows.h"
#include "shell/MainWindowPlayback.h"

namespace ralvio {

struct ProgramOptions {
    MpvPlayerOptions player;
    PlaybackController::Clock clock;  // empty: the system tick count
};

class Program {
public:
    // Builds the windows and runs the main window's start-up sequence.
    Program(AppState& state, const QStringList& arguments, ProgramOptions options = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    AppWindows& windows() { return windows_; }
    TForm1& mainWindow() { return *windows_.form1; }
    MainWindowPlayback& playback() { return *playback_; }
    MpvPlayer& mediaPlayer1() { return *mediaPlayer1_; }
    MpvPlayer& camera2Player() { return *camera2Player_; }

private:
    std::unique_ptr<MpvPlayer> mediaPlayer1_;
    std::unique_ptr<MpvPlayer> camera2Player_;
    std::unique_ptr<MainWindowPlayback> playback_;
    AppWindows windows_;
};

}  // namespace ralvio
