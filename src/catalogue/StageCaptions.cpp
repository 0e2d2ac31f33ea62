/*
 * Formats values from a stage record or a single setting into caption strings, keeping no state,
 * so a caption goes stale until its function is called again after a change.
 */
#include "catalogue/StageCaptions.h"

#include "common/Numbers.h"

namespace ralvio::StageCaptions {

StageMenuCaptions forStage(const StageRecord& stage) {
    StageMenuCaptions c;
    c.hideStartFlagChecked = stage.hideStartFlag();
    c.hideFFflagChecked = stage.hideFlyingFinishFlag();

    // Exact comparison: only a factor of precisely 1 shows the stored metres unconverted, and
    // 1.0001 already takes the mile branch.
    if (stage.unitFactor == 1.0) {
        c.posForSOM = "Pos for start of data " + std::to_string(stage.tripAtSOM) + " m";
        c.posForStartSS = "Pos for start of SS " + std::to_string(stage.tripAtStartOfStage) + " m";
        c.posForFlyingFinish = "Pos for Flying Finish " + std::to_string(stage.tripAtFF) + " m";
    } else if (stage.unitFactor > 0.0) {
        // The > 0 test above keeps this division away from zero. With a factor of 1.609344, 1609 m
        // gives 999.79 and shows as 1000.
        const auto shown = [&](int32_t metres) { return std::to_string(Round(metres / stage.unitFactor)); };
        c.posForSOM = "Pos for start of data " + shown(stage.tripAtSOM) + " mi*1000";
        c.posForStartSS = "Pos for start of SS " + shown(stage.tripAtStartOfStage) + " mi*1000";
        c.posForFlyingFinish = "Pos for Flying Finish " + shown(stage.tripAtFF) + " mi*1000";
    }

    // Stays in metres whatever the unit factor is.
    c.setDx = "Set dx " + FormatFloatShort(stage.dx) + " m";
    c.setLowerPartOfVideoToHide =
        "Set % of lower part of video to hide (" + std::to_string(stage.hideLowerPercent) + "%)";
    return c;
}

std::string windowCaption(const std::string& eventName) {
    // The leading std::string makes each + a string concatenation; two plain char pointers cannot
    // be added.
    return std::string("Ralvio by ") + kMakerWebAddress + " showing " + eventName;
}

std::string updateInterval(int milliseconds) {
    return "Update interval " + std::to_string(milliseconds) + " ms";
}

std::string distanceToAdvanceNotesCall(int metres) {
    return "Distance to advance notes call " + std::to_string(metres);
}

std::string reverseSpeed(int speed) {
    return "Set reverse speed (" + std::to_string(speed) + ")";
}

std::string cameraDelayAtStart(int milliseconds) {
    return "Set camera delay at start (" + std::to_string(milliseconds) + " ms)";
}

}  // namespace ralvio::StageCaptions
