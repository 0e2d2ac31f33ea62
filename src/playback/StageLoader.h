#pragma once
// Choosing and loading a stage: the stage list's pick and the steps it is made
// of. Each step decides what the stage offers (StageAvailability) from the files
// that exist; the icon bar is drawn from that.
#include <functional>
#include <string>

namespace ralvio {

struct AppState;

class Instruments;
class MainWindowView;
class PlaybackController;
class UserDialogs;

class StageLoader {
public:
    static constexpr const char* kNoDataMessage = "No data file available";

    StageLoader(AppState& app, PlaybackController& playback, MainWindowView& view, UserDialogs& dialogs,
                Instruments& instruments);

    // The sound library check of the note calls; it sets the notes-sound slot.
    void setSoundLibraryCheck(std::function<void()> check) { checkSoundLibrary_ = std::move(check); }

    // The user picked a stage in the stage list.
    void stagePicked();
    // Start-up: the remembered stage's record and icons (the video opens later).
    // False when Stages.def could not be read (the message is shown).
    bool loadSelectedStageAtStartUp();
    // After a tool changed the stage's files.
    void reloadStage();
    // After a tool rewrote the shown stage's files: playback stopped, the stage
    // read again and its first picture shown, ready for Play, as after a pick.
    void reopenStage();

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
    void checkSoundLibrary();
    void checkSoundLibraryUnlessChecked();
    void showIcons();
    void writeFirstStartPlacements();

    AppState& app_;
    PlaybackController& playback_;
    MainWindowView& view_;
    UserDialogs& dialogs_;
    Instruments& instruments_;
    std::function<void()> checkSoundLibrary_;
};

}  // namespace ralvio
