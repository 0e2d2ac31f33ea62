#pragma once
// The import's Tools items: "Insert new video" (a new stage from a video, with
// the recording program's measured data or without) and "Import race mode notes
// from Rumi". The window gives the file dialog, the stage list and the progress
// dialog through the command host; the stage is reloaded by the stage loading.
#include "commands/CommandHost.h"
#include "import/recorder/StageImport.h"
#include "import/recorder/StageImportHost.h"

namespace ralvio {

class MediaPlayer;
class SoundLibrary;
class StageLoader;

namespace Import {
class ImportProgress;
}

class ImportCommands : public CommandSet, private Import::StageImportHost {
public:
    // `video` is the main video player, which the import opens for the video's
    // length; `progress` shows a long conversion with Cancel.
    ImportCommands(CommandHost& host, StageLoader& loader, SoundLibrary& sounds, MediaPlayer& video,
                   Import::ImportProgress& progress);

    void insertNewVideo();
    void importRaceModeNotesFromRumi();

private:
    // StageImportHost
    std::optional<std::string> chooseVideoFile(const Import::VideoFileRequest& request) override;
    int selectedStageIndex() const override;
    void addStageToList(const std::string& stageName, int index) override;
    void resetStageView() override;
    void reloadStage() override;
    void playComplete() override;
    bool noSyncOfDataToVideo() const override;
    bool deleteSearchPathsAfterImport() const override;

    CommandHost& host_;
    StageLoader& loader_;
    SoundLibrary& sounds_;
    Import::StageImport import_;
};

}  // namespace ralvio
