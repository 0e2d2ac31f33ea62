#pragma once
// Opening the current stage's files: its video, its measured data with the
// time table rebuilt, its notes. Every file is found by one lookup (a name
// that differs only in letter case is found too), so every caller opens the
// same files: the stage start and Play (PlaybackController), the profiles and
// the map opened before Play (openStageDataBeforePlay), and the tools that
// change a stage's files and reload it.
#include <string>
#include <string_view>

namespace ralvio {

struct AppState;
struct StageSession;

class UserDialogs;

// The stage's files where they are; "" for one it does not have.
struct StageFiles {
    std::string video;
    std::string measuredData;
    std::string notes;
    // The time table to rebuild: an existing one under its own name, else
    // "tider.twr" in the event folder.
    std::string timeTable;
};

// The file `name` (a path of Stages.def, or one derived from the video's) where
// it exists, also under another letter case; "" when there is none.
std::string locateStageFile(const StageSession& stage, std::string_view name);
// Every file of the current stage, afresh. Reset sync rewrites the
// measuredData found here; the import looks here once it has written a stage.
StageFiles locateStageFiles(const StageSession& stage);

struct FileOpening {
    bool found = false;   // the file exists
    bool opened = false;  // and is open now
    std::string error;    // why it did not open, for the caller to show or not
};

// The one step: constructed once the stage's record is read, it finds the
// files, and each call opens one of them; callers run the ones they need.
class StageOpening {
public:
    StageOpening(AppState& app, UserDialogs& dialogs);

    const StageFiles& files() const { return files_; }

    // Opens the measured data. When it does not open, whatever was open is
    // closed and there is no current record (the stage has no data).
    FileOpening openMeasuredData();
    // With the measured data open: rebuilds the time table (its messages shown)
    // and puts the current record at the stage start.
    void rebuildTimeTable();
    // Opens the notes; a stage without notes closes those of the stage before.
    FileOpening openNotes();

private:
    AppState& app_;
    UserDialogs& dialogs_;
    StageFiles files_;
};

// A profile or the map opened before the first Play reads the stage's
// measured data afresh: the file opened, the time table rebuilt, the current
// record at the stage start. Does that while the play button reads "&Play";
// otherwise nothing. False (after the message) when the file cannot be
// opened: the caller stops.
bool openStageDataBeforePlay(AppState& state, UserDialogs& dialogs);

}  // namespace ralvio
