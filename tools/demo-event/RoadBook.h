#pragma once
// A stage's road book: the "...RBK" list of trips and pictures, and the
// pictures themselves (start, junctions, hazards, flying finish, stop).
#include <string>
#include <vector>

#include "EventPlan.h"

namespace demo {

struct RoadBookEntry {
    int trip = 0;         // display units
    std::string picture;  // relative to the video's folder
};

// Writes the pictures into `folder`/`pictureFolder` and the road book file at `rbkPath`.
std::vector<RoadBookEntry> writeRoadBook(const std::string& folder, const std::string& pictureFolder,
                                         const std::string& rbkPath, const StageModel& stage);

}  // namespace demo
