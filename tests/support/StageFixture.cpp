/*
 * Writes the small files an event folder needs, starting from a stage record that a test can
 * adjust before handing it over. writeStagesDef() builds the whole text in memory and stores it
 * through touch(), which replaces an existing file and throws when it cannot open the path.
 */
#include "support/StageFixture.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace ralvio::test {

namespace {
std::string number(double v) {
    char text[64];
    // 17 significant digits bring a double back exactly; 0.1 is written as 0.10000000000000001.
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}
}  // namespace

StageRecord simpleStage(const std::string& videoFile) {
    StageRecord s;
    s.videoFile = videoFile;
    s.stageName = "Stage " + videoFile;
    s.unitFactor = 1.0;
    s.dx = 1.0;
    s.stageFlags = "1000000000";
    return s;
}

void writeStagesDef(const std::string& folder, const std::vector<StageRecord>& stages) {
    std::string text = "4\r\n14\r\nRally\r\n\r\n";
    for (const StageRecord& s : stages) {
        // The lines carry no field names, so their order alone tells a reader which value is
        // which.
        for (const std::string& line :
             {s.videoFile, s.stageName, std::to_string(s.tripAtFF), number(s.unitFactor), number(s.dx),
              std::to_string(s.tripAtSOM), std::to_string(s.tripAtStartOfStage), number(s.mapOffsetX),
              number(s.mapOffsetY), number(s.mapScaleX), number(s.mapScaleY), number(s.mapRotation),
              s.stageFlags, std::to_string(s.hideLowerPercent)})
            text += line + "\r\n";
    }
    touch(folder + "/Stages.def", text);
}

void touch(const std::string& path, const std::string& bytes) {
    // Binary mode keeps the CR LF pairs as they were built.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path);
    out << bytes;
}

}  // namespace ralvio::test
