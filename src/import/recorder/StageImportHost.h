#pragma once
// What the stage import asks of the main window: the file dialog, the stage
// list, the stage's reloading, the word "Complete" and two menu ticks. The
// import asks the user everything else through UserDialogs.
#include <optional>
#include <string>

#include "import/recorder/VideoFileFilter.h"

namespace ralvio::Import {

class StageImportHost {
public:
    virtual ~StageImportHost() = default;

    // OpenDialog1 with the request's filter, folder and default suffix; the
    // chosen file (UTF-8), nullopt when the user cancelled.
    virtual std::optional<std::string> chooseVideoFile(const VideoFileRequest& request) = 0;

    // The stage list's selection; -1 while it names no stage.
    virtual int selectedStageIndex() const = 0;
    // Adds the name (Windows-1252) at the end of the stage list and selects
    // item `index`, the new stage, without running the list's change handler.
    virtual void addStageToList(const std::string& stageName, int index) = 0;

    virtual void resetStageView() = 0;  // ResetStageView: playback stopped
    virtual void reloadStage() = 0;     // ReloadStage for the selected stage

    // The system word "Complete", without waiting (callNoteWord code 0, system definitions).
    virtual void playComplete() = 0;

    // The ticks of "No sync of data to video at import" and of
    // "Automaticaly delete all search paths from stage definition file".
    virtual bool noSyncOfDataToVideo() const = 0;
    virtual bool deleteSearchPathsAfterImport() const = 0;
};

}  // namespace ralvio::Import
