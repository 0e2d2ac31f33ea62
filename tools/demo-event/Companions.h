#pragma once
// The smaller companion files of a stage and of the event: the printed notes
// (.PDF), the speed-coloured Google Earth trace (.kml), the description (.TXT),
// "Read Me.txt" and AscToAns.txt.
#include <string>
#include <vector>

#include "EventPlan.h"
#include "PaceNotes.h"

namespace demo {

void writePrintedNotes(const std::string& path, const StageModel& stage,
                       const std::vector<NoteChain>& chains);
void writeKml(const std::string& path, const StageModel& stage);
void writeDescription(const std::string& path, const StageModel& stage);
void writeReadMe(const std::string& path, const std::vector<std::string>& stageNames);
void writeAscToAns(const std::string& path);

}  // namespace demo
