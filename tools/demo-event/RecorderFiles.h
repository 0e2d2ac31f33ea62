#pragma once
// What the stage import reads from the recording program and the co-driver
// program: the last source file, the setup file, the raw data "rnd.tw", the
// race-mode notes, and the video to pick for the import.
#include <string>

#include "EventPlan.h"

namespace demo {

inline constexpr int kCameraDelayMs = 500;  // the import's default camera delay

void writeRecorderFiles(const std::string& eventFolder, const StageModel& stage);

}  // namespace demo
