/*
 * Opens the measured data, builds the time table from it and sets the current record, in that
 * order, since each step uses the result of the one before. Only a failed open gives false; a
 * failed time table is reported and the result is still true.
 */
#include "views/StageDataOpening.h"

#include "common/CompanionFiles.h"
#include "data/TripRules.h"
#include "platform/UserDialogs.h"
#include "session/AppState.h"

namespace ralvio {

bool openStageDataBeforePlay(AppState& state, UserDialogs& dialogs) {
    if (state.transport.playState != PlayState::Play) return true;
    StageSession& stage = state.stage;
    const std::string name = Companion::companionFile(stage.record.videoFile, Companion::kMeasuredData);
    std::string path = Companion::locate(name, stage.eventFolder);
    // With nothing located, open() still gets a path and its error text is what the user sees.
    if (path.empty()) path = Companion::localPath(name, stage.eventFolder);
    std::string error;
    if (!stage.data.open(path, &error)) {
        // Whatever was open is closed now: nothing may read on from it.
        state.transport.dataIndex = TransportState::kNoData;
        dialogs.showMessage(error);
        return false;
    }
    const std::string table = Companion::localPath(TimeTable::kFileName, stage.eventFolder);
    if (!stage.timeTable.build(
            stage.data, stage.record, table,
            [&dialogs](const std::string& text) { dialogs.showMessage(text); }, &error))
        dialogs.showMessage(error);
    state.transport.dataIndex = StageStartIndex(stage.record, stage.timeTable.count());
    return true;
}

}  // namespace ralvio
