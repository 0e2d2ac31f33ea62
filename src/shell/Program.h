#pragma once
// The whole program: the stage video's player MediaPlayer1 and the second
// camera's player on libmpv, the eleven windows in their order, the playback
// with its registered instruments, and the command classes bound to the menus
// and icons through the command host.
// Windows go first at the end, the players last, so no window paints from a
// player that is gone.
#include <QStringList>
#include <memory>
#include <vector>

#include "notes/NoteCalls.h"
#include "platform/MpvPlayer.h"
#include "playback/Instruments.h"
#include "playback/PlaybackController.h"
#include "playback/StageLoader.h"
#include "shell/AppWindows.h"
#include "shell/WindowCommandHost.h"

namespace ralvio {

struct AppState;

struct ProgramOptions {
    MpvPlayerOptions player;
    PlaybackController::Clock clock;            // empty: the system tick count
    MediaPlayer* stageVideo = nullptr;          // plays the stage video instead of MediaPlayer1 (benchmarks)
    SoundClipPlayer* noteCallPlayer = nullptr;  // plays the note calls instead of MPCallNotes (tests)
    UserDialogs* dialogs = nullptr;             // answers the questions instead of the modal boxes (tests)
};

class NotesCommands;
class SyncCommands;
class RoadAheadView;

namespace Import {
class ImportProgress;
}

class Program {
public:
    // Builds the windows and runs the main window's start-up sequence.
    Program(AppState& state, const QStringList& arguments, ProgramOptions options = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    AppWindows& windows() { return windows_; }
    MainWindow& mainWindow() { return *windows_.main; }
    PlaybackController& playback() { return *playback_; }
    StageLoader& loader() { return *loader_; }
    Instruments& instruments() { return instruments_; }
    RoadAheadView* roadAhead() { return roadAhead_; }
    MpvPlayer& mpvStageVideo() { return *mpvStageVideo_; }
    MediaPlayer& stageVideo() { return *stageVideo_; }
    MpvPlayer& camera2Player() { return *camera2Player_; }
    NotesCommands& notesCommands() { return *notesCommands_; }
    CommandHost& commandHost() { return *commandHost_; }

private:
    void registerInstruments();
    // A command class, kept as long as the main window.
    template <class Commands, class... Args>
    Commands& add(Args&&... args) {
        auto commands = std::make_unique<Commands>(std::forward<Args>(args)...);
        Commands& kept = *commands;
        commands_.push_back(std::move(commands));
        return kept;
    }

    AppState& state_;
    std::unique_ptr<MpvPlayer> mpvStageVideo_;
    std::unique_ptr<MpvPlayer> camera2Player_;
    std::unique_ptr<SoundClipPlayer> mpvNoteCalls_;
    MediaPlayer* stageVideo_;
    SoundClipPlayer* noteCallPlayer_;
    Instruments instruments_;
    std::unique_ptr<PlaybackController> playback_;
    std::unique_ptr<StageLoader> loader_;
    std::unique_ptr<NoteCalls> noteCalls_;
    std::unique_ptr<WindowCommandHost> commandHost_;
    std::unique_ptr<Import::ImportProgress> importProgress_;  // the import's progress dialog
    // The command classes; they go after the windows, whose controls run them.
    std::vector<std::unique_ptr<CommandSet>> commands_;
    NotesCommands* notesCommands_ = nullptr;  // one of commands_
    SyncCommands* syncCommands_ = nullptr;    // one of commands_, and an instrument
    RoadAheadView* roadAhead_ = nullptr;      // a child of the main window
    AppWindows windows_;
};

}  // namespace ralvio
