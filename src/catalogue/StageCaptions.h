#pragma once
// Captions and ticks of the main window that follow the current stage and the
// settings. Pure text; the main window applies them to its menu items.
#include <optional>
#include <string>

#include "catalogue/StageRecord.h"

namespace ralvio::StageCaptions {

inline constexpr const char* kMakerWebAddress = "www.ralvio.example";

struct StageMenuCaptions {
    // PosForSOM, PosForStartSS, PosForFlyingFinish; empty when unitFactor <= 0:
    // those three captions then stay as they are.
    std::optional<std::string> posForSOM;
    std::optional<std::string> posForStartSS;
    std::optional<std::string> posForFlyingFinish;
    std::string setDx;                      // SetDx
    std::string setLowerPartOfVideoToHide;  // SetLowerPartOfVideoToHide
    bool hideStartFlagChecked = false;      // HideStartFlag
    bool hideFFflagChecked = false;         // HideFFflag
};

StageMenuCaptions forStage(const StageRecord& stage);

// "Ralvio by <web address> showing <event name>" (event name in file bytes).
std::string windowCaption(const std::string& eventName);

// Captions that show a setting's value.
std::string updateInterval(int milliseconds);        // "Update interval 20 ms"
std::string distanceToAdvanceNotesCall(int metres);  // "Distance to advance notes call 50"
std::string reverseSpeed(int speed);                 // "Set reverse speed (10)"
std::string cameraDelayAtStart(int milliseconds);    // "Set camera delay at start (500 ms)"

}  // namespace ralvio::StageCaptions
