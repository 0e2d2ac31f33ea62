#pragma once
// Stages.def of the demo event: the header and one 14-line block per stage.
#include <string>
#include <vector>

#include "EventPlan.h"
#include "catalogue/StageRecord.h"

namespace demo {

struct MapAlignment {
    double offsetX = 0, offsetY = 0, scaleX = 0, scaleY = 0, rotation = 0;
};

ralvio::StageRecord stageRecordFor(const StageModel& stage, const MapAlignment& alignment);
void writeStageCatalogue(const std::string& path, const std::vector<ralvio::StageRecord>& stages);

}  // namespace demo
