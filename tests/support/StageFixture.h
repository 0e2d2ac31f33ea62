#pragma once
// Small event folders for playback tests: a Stages.def written by hand and
// stand-in files (a scripted player only looks at the video's name). Measured
// data files are written with MeasuredDataBuilder.
#include <string>
#include <vector>

#include "catalogue/StageRecord.h"

namespace ralvio::test {

// A metric stage "SS1.avi" with dx 1 m, everything else 0 and all flags shown.
StageRecord simpleStage(const std::string& videoFile = "SS1.avi");

// Stages.def in `folder` with the stages in order (numbers in plain decimal).
void writeStagesDef(const std::string& folder, const std::vector<StageRecord>& stages);

// A file with a few bytes (stands in for a video, picture or notes file).
void touch(const std::string& path, const std::string& bytes = "x");

}  // namespace ralvio::test
