#pragma once
// The current stage and the files opened for it. Replaced when another stage
// is opened; lives for the whole run.
#include <string>

#include "catalogue/StageRecord.h"
#include "data/MeasuredDataFile.h"
#include "data/NotesFile.h"
#include "data/TimeTable.h"

namespace ralvio {

struct StageSession {
    StageRecord record;       // the one current stage, as read from Stages.def
    MeasuredDataFile data;    // its measured data (closed when the stage has none)
    TimeTable timeTable;      // estimated WRC times of the open data
    NotesFile notes;          // its pace notes (closed when the stage has none)
    std::string eventFolder;  // folder of Stages.def and of relative paths; "" is the current folder
};

}  // namespace ralvio
