#pragma once
// Process-wide state: the current stage, its open files and the playback
// variables. One object, owned by main(), handed to the windows.
#include "catalogue/StageRecord.h"
#include "data/MeasuredDataFile.h"
#include "data/TimeTable.h"
#include "playback/PlaybackState.h"

namespace ralvio {

struct AppState {
    StageRecord stage;
    MeasuredDataFile data;
    TimeTable timeTable;
    PlaybackState playback;
};

}  // namespace ralvio
