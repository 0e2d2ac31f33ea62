#include "StageCatalogue.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "FileOut.h"

namespace demo {
namespace {

// The 23-character float form of the stage file: sign place, d.dddddddddddddd, E, sign, 4 digits.
std::string float23(double v) {
    if (v == 0.0 || !std::isfinite(v)) return " 0.00000000000000E+0000";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14E", std::fabs(v));
    std::string text(buf);
    std::size_t e = text.find('E');
    int exponent = std::atoi(text.c_str() + e + 1);
    char tail[24];
    std::snprintf(tail, sizeof tail, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return std::string(v < 0 ? "-" : " ") + text.substr(0, e) + tail;
}

std::vector<std::string> stageBlock(const ralvio::StageRecord& s) {
    return {s.videoFile,
            s.stageName,
            std::to_string(s.tripAtFF),
            float23(s.unitFactor),
            float23(s.dx),
            std::to_string(s.tripAtSOM),
            std::to_string(s.tripAtStartOfStage),
            float23(s.mapOffsetX),
            float23(s.mapOffsetY),
            float23(s.mapScaleX),
            float23(s.mapScaleY),
            float23(s.mapRotation),
            s.stageFlags,
            std::to_string(s.hideLowerPercent)};
}

}  // namespace

ralvio::StageRecord stageRecordFor(const StageModel& stage, const MapAlignment& alignment) {
    const StagePlan& plan = stage.plan();
    ralvio::StageRecord s;
    s.videoFile = plan.base + ".avi";
    s.stageName = plan.name;
    s.unitFactor = plan.unitFactor;
    s.dx = 1.0;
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
    s.stageFlags = plan.notes ? "2000000000" : "1000000000";
    s.hideLowerPercent = plan.hideLowerPercent;
    return s;
}

void writeStageCatalogue(const std::string& path, const std::vector<ralvio::StageRecord>& stages) {
    std::vector<std::string> lines = {"4", "14", kEventName, ""};
    for (const ralvio::StageRecord& s : stages) {
        std::vector<std::string> block = stageBlock(s);
        lines.insert(lines.end(), block.begin(), block.end());
    }
    writeLines(path, lines);
}

}  // namespace demo
