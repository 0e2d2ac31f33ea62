/*
 * Finds the current stage's files once, when a StageOpening is constructed, and opens them into
 * the StageSession held by AppState. The measured data and notes names derive from the record's
 * video name, so the record must be read first. openMeasuredData has to succeed before
 * rebuildTimeTable, which reads that data and then sets the current record.
 * openStageDataBeforePlay runs these two in that order and leaves the notes alone.
 */
#include "playback/StageOpening.h"

#include "common/CompanionFiles.h"
#include "common/EventFiles.h"
#include "data/TripRules.h"
#include "platform/UserDialogs.h"
#include "session/AppState.h"

namespace ralvio {

namespace {

// Where a file of that name is, else where it would be: the path to open or create.
std::string locatedOrLocal(const StageSession& stage, std::string_view name) {
    // The time table build needs a path even when no such file exists yet, so an empty lookup
    // result is not passed on.
    std::string path = locateStageFile(stage, name);
    return path.empty() ? Companion::localPath(name, stage.eventFolder) : path;
}

}  // namespace

std::string locateStageFile(const StageSession& stage, std::string_view name) {
    return Companion::locate(name, stage.eventFolder);
}

StageFiles locateStageFiles(const StageSession& stage) {
    const std::string& video = stage.record.videoFile;
    StageFiles files;
    files.video = locateStageFile(stage, video);
    files.measuredData = locateStageFile(stage, Companion::companionFile(video, Companion::kMeasuredData));
    files.notes = locateStageFile(stage, Companion::companionFile(video, Companion::kNotes));
    files.timeTable = locatedOrLocal(stage, EventFiles::kTimeTable);
    return files;
}

StageOpening::StageOpening(AppState& app, UserDialogs& dialogs)
    : app_(app), dialogs_(dialogs), files_(locateStageFiles(app.stage)) {}

// On success dataIndex keeps its old value, which may belong to the stage before, until
// rebuildTimeTable sets it.
FileOpening StageOpening::openMeasuredData() {
    StageSession& stage = app_.stage;
    FileOpening result;
    result.found = !files_.measuredData.empty();
    // A missing file is opened by its own name all the same: its error says which file.
    const std::string path =
        result.found
            ? files_.measuredData
            : Companion::localPath(Companion::companionFile(stage.record.videoFile, Companion::kMeasuredData),
                                   stage.eventFolder);
    result.opened = stage.data.open(path, &result.error);
    if (!result.opened) {
        // Nothing may read on from what was open before.
        stage.data.close();
        // The negative index makes hasData() false, so no position in the closed data is left
        // behind.
        app_.transport.dataIndex = TransportState::kNoData;
    }
    return result;
}

void StageOpening::rebuildTimeTable() {
    StageSession& stage = app_.stage;
    std::string error;
    if (!stage.timeTable.build(
            stage.data, stage.record, files_.timeTable,
            [this](const std::string& text) { dialogs_.showMessage(text); }, &error))
        dialogs_.showMessage(error);
    // This also runs after a failed build, with the count the table then has.
    app_.transport.dataIndex = StageStartIndex(stage.record, stage.timeTable.count());
}

FileOpening StageOpening::openNotes() {
    FileOpening result;
    result.found = !files_.notes.empty();
    if (!result.found) {
        app_.stage.notes.close();
        // Here error stays empty, which tells a stage without notes from notes that failed to
        // open.
        return result;
    }
    result.opened = app_.stage.notes.open(files_.notes, &result.error);
    return result;
}

bool openStageDataBeforePlay(AppState& state, UserDialogs& dialogs) {
    // Once playback has started, reading afresh would throw the current record back to the stage
    // start.
    if (state.transport.playState != PlayState::Play) return true;
    StageOpening opening(state, dialogs);
    const FileOpening data = opening.openMeasuredData();
    if (!data.opened) {
        dialogs.showMessage(data.error);
        return false;
    }
    opening.rebuildTimeTable();
    return true;
}

}  // namespace ralvio
