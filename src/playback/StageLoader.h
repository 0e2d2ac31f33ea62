#pragma once
// Choosing and loading a stage: the stage list's change handler and the steps it
// is made of. The icons go through PlaybackDisplay (setShown); the few things
// only stage loading touches go through StageView. The main window implements both.
#include <string>
#include <vector>

#include "playback/AppState.h"
// Files are found through PlaybackController::eventFolder(), the working folder.
#include "playback/PlaybackDisplay.h"

namespace ralvio {

class PlaybackController;

class StageView {
public:
    virtual ~StageView() = default;
    // Selects an item of ComboBox1 without running its change handler.
    virtual void selectStage(int index) = 0;
    // Lines of the description list ListBox1 (bytes, Windows-1252).
    virtual void setDescriptionLines(const std::vector<std::string>& lines) = 0;
    // The menu item "Insert new description".
    virtual void setInsertDescriptionEnabled(bool enabled) = 0;
    virtual void setSyncTimeCaption(const std::string& text) = 0;  // LblSyncTime
    virtual void setSyncPosition(int ms) = 0;                      // ScrollBarSync
    virtual void focusPlayButton() {}
    virtual void repaintMainWindow() {}
    // The sound library check of the note calls: sets ImgNotesSound/ImgNotesSoundNo.
    virtual void checkSoundLibrary() {}
};

class StageLoader {
public:
    static constexpr const char* kNoDataMessage = "No data file available";
    static constexpr const char* kDefaultMapName = "DefaultMap.BMP";

    StageLoader(AppState& app, PlaybackController& playback, StageView& view);

    // ComboBox1Change: the user picked a stage.
    void comboBox1Change();
    // Start-up: the remembered stage's record and icons (the video opens later).
    // False when Stages.def could not be read (the message is shown).
    bool loadSelectedStageAtStartUp();
    // After a tool changed the stage's files.
    void reloadStage();

    void resetStageView();
    // False when Stages.def could not be read (the message is shown); nothing else then changes.
    bool loadStageRecord();
    void updateNotesIcons();
    void updatePrintedNotesIcon();
    void checkMeasuredDataFile();
    void updateStageMapIcon();
    void loadStageDescription();
    void updateOverViewIcon();

private:
    // The existing file of that name next to the video ("" when there is none).
    std::string existing(const std::string& name) const;
    std::string companion(const char* extension) const;
    void writeFirstStartPlacements();

    AppState& app_;
    PlaybackController& playback_;
    PlaybackDisplay& display_;
    StageView& view_;
};

}  // namespace ralvio
