/*
 * Turns a stage's plan, trips and map alignment into a catalogue record, and writes the records in
 * the given order below a common header.
 */
#include "StageCatalogue.h"

#include "FileOut.h"
#include "GpsLogStage.h"
#include "catalogue/StageFile.h"

namespace demo {

ralvio::StageRecord stageRecordFor(const StageModel& stage, const MapAlignment& alignment) {
    const StagePlan& plan = stage.plan();
    ralvio::StageRecord s;
    s.videoFile = videoFileOf(plan);
    s.stageName = plan.name;
    s.unitFactor = plan.unitFactor;
    s.dx = 1.0;
    // Without measured data the trips keep the record's own defaults.
    if (plan.measuredData) {
        s.tripAtFF = stage.tripAtFF();
        s.tripAtSOM = plan.tripAtSOM;
        s.tripAtStartOfStage = stage.tripAtStartOfStage();
    }
    s.mapOffsetX = alignment.offsetX;
    s.mapOffsetY = alignment.offsetY;
    s.mapScaleX = alignment.scaleX;
    s.mapScaleY = alignment.scaleY;
    s.mapRotation = alignment.rotation;
    // Only the first digit differs: 2 with pace notes, 1 without.
    s.stageFlags = plan.notes ? "2000000000" : "1000000000";
    s.hideLowerPercent = plan.hideLowerPercent;
    return s;
}

void writeStageCatalogue(const std::string& path, const std::vector<ralvio::StageRecord>& stages) {
    std::vector<std::string> lines = {"4", "14", kEventName, ""};
    for (const ralvio::StageRecord& s : stages) {
        std::vector<std::string> block = ralvio::StageFile::stageLines(s);
        lines.insert(lines.end(), block.begin(), block.end());
    }
    writeLines(path, lines);
}

}  // namespace demo
