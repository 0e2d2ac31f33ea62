/*
 * Connects the import's menu items with Import::StageImport and answers what that import asks of
 * the window. Control goes both ways: a menu item calls import_, which calls back through the
 * StageImportHost methods here, and these pass the request on to the command host, the stage
 * loader or the sounds.
 */
#include "import/ImportCommands.h"

#include "common/SettingsKeys.h"
#include "notes/SoundLibrary.h"
#include "playback/MainWindowView.h"
#include "playback/StageLoader.h"
#include "session/AppState.h"

namespace ralvio {

// import_ receives *this while the object is still being built. It is the last member declared, so
// host_, loader_ and sounds_ are already set if it calls back; keep it last.
ImportCommands::ImportCommands(CommandHost& host, StageLoader& loader, SoundLibrary& sounds,
                               MediaPlayer& video, Import::ImportProgress& progress)
    : host_(host),
      loader_(loader),
      sounds_(sounds),
      import_(host.state().stage, *this, host.dialogs(), video, progress) {
    host.bind(MenuItem::InsertNewVideo, [this] { insertNewVideo(); });
    host.bind(MenuItem::ImportRaceModeNotes, [this] { importRaceModeNotesFromRumi(); });
    // The tick is stored, then shown as stored; the import reads it.
    host.bind(MenuItem::AutoDeleteSearchPaths, [this] {
        Settings::write(Settings::kDeleteSearchPath, host_.isChecked(MenuItem::AutoDeleteSearchPaths));
        host_.setChecked(MenuItem::AutoDeleteSearchPaths, Settings::read(Settings::kDeleteSearchPath));
    });
}

void ImportCommands::insertNewVideo() {
    import_.insertNewVideo();
}

void ImportCommands::importRaceModeNotesFromRumi() {
    import_.importRaceModeNotesFromRumi();
}

std::optional<std::string> ImportCommands::chooseVideoFile(const Import::VideoFileRequest& request) {
    FilePick pick;
    // The setting's default names no folder: the dialog stays where it was.
    if (!request.initialFolder.empty()) pick.folder = request.initialFolder;
    pick.filter = request.filter;
    pick.defaultExtension = request.defaultSuffix;
    return host_.pickFile(pick);
}

int ImportCommands::selectedStageIndex() const {
    return host_.state().selection.index;
}

// The list is filled again from Stages.def, which now ends with the new stage.
void ImportCommands::addStageToList(const std::string& /*stageName*/, int index) {
    // The order matters: the list must hold the new stage before its index is selected and shown.
    host_.view().showStageCaptions();
    host_.state().selection.select(index);
    host_.view().showSelectedStage(index);
}

void ImportCommands::resetStageView() {
    loader_.resetStageView();
}

void ImportCommands::reloadStage() {
    loader_.reloadStage();
}

void ImportCommands::playComplete() {
    sounds_.callNoteWord(0, SoundLibrary::kComplete, Definitions::System, false);
}

// Both switches are read from the menu ticks when the import asks, not kept from an earlier
// moment, so a changed tick counts without a restart.
bool ImportCommands::noSyncOfDataToVideo() const {
    return host_.isChecked(MenuItem::NoSyncAtImport);
}

bool ImportCommands::deleteSearchPathsAfterImport() const {
    return host_.isChecked(MenuItem::AutoDeleteSearchPaths);
}

}  // namespace ralvio
