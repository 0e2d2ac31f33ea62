#pragma once
// The stage the demo makes the way a crew with a GPS logger would: a GPX of the
// run the video shows (a fix a second, with a receiver's noise in position and
// height), the video with a creation time on the logger's clock, and then the
// program's own import of the two, which appends the stage to Stages.def.
#include <cstdint>
#include <string>

#include "EventPlan.h"

namespace demo {

// The video's creation time and the log's first fix: camera and logger started together.
inline constexpr const char* kLogStartIso = "2024-05-11T09:30:00Z";
inline constexpr int64_t kLogStartUtcMs = 1'715'419'800'000;

// "SS5.mp4" for a stage made from a GPS log (a camera's file), else "SS1.avi".
std::string videoFileOf(const StagePlan& plan);

void writeGpsLog(const std::string& path, const StageModel& stage);

// Runs the import of the stage's video and log into the event's Stages.def;
// throws std::runtime_error with the import's message when it fails.
void importGpsLogStage(const std::string& eventFolder, const StageModel& stage);

}  // namespace demo
