#pragma once
// One stage of Stages.def: the 14 lines of a stage block, in file order.
#include <cstdint>
#include <string>

namespace ralvio {

struct StageRecord {
    // The flags of a stage without any: none set, no race-mode notes.
    static constexpr const char* kDefaultFlags = "1000000000";

    std::string videoFile;    // at most 100 bytes (Windows-1252); absolute or relative to the event folder
    std::string stageName;    // at most 100 bytes
    int32_t tripAtFF = 0;     // flying finish, metres
    double unitFactor = 0.0;  // metres per display unit: 1 metric, else miles/1000
    double dx = 0.0;          // metres of trip per measured data record
    int32_t tripAtSOM = 0;    // trip of record 0, metres
    int32_t tripAtStartOfStage = 0;  // stage start, metres
    double mapOffsetX = 0.0;         // longitude at the map picture's left edge
    double mapOffsetY = 0.0;         // latitude at the map picture's bottom edge
    double mapScaleX = 0.0;          // 0 with mapScaleY 0: not aligned
    double mapScaleY = 0.0;
    double mapRotation = 0.0;                // radians
    std::string stageFlags = kDefaultFlags;  // 10 option characters
    int32_t hideLowerPercent = 0;            // per cent of the picture's lower part kept out of view

    static constexpr std::size_t kMaxStringLength = 100;
    static constexpr std::size_t kFlagsLength = 10;
    static constexpr int kLinesPerStage = 14;

    bool raceModeNotes() const { return stageFlags.size() > 0 && stageFlags[0] == '2'; }
    bool hideStartFlag() const { return stageFlags.size() > 1 && stageFlags[1] == '1'; }
    bool hideFlyingFinishFlag() const { return stageFlags.size() > 2 && stageFlags[2] == '1'; }
    bool metric() const { return unitFactor == 1.0; }
};

}  // namespace ralvio
