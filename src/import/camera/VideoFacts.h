#pragma once
// What a video says of itself that the import needs: how long it is, when it
// was made, and whether it carries its own GPS track.
#include <cstdint>
#include <string>

#include "import/TrackPoint.h"
#include "platform/IoResult.h"

namespace ralvio::Import {

struct VideoFacts {
    IoResult opened;       // failed, with the message naming the file, when it cannot be read
    int64_t lengthMs = 0;  // from the first picture to the end, as the player counts it
    // The creation time of the metadata, ms since 1970 UTC: the container's,
    // else the video stream's; kNoTime when neither holds one. Action cameras
    // often write their own clock's local time here, marked as UTC.
    int64_t creationUtcMs = kNoTime;
    // Whether its telemetry carries GPS samples (readCameraTrack reads them).
    bool hasGpsTrack = false;
    // UTC of video time 0 by the camera's GPS, from the first payloads with a
    // fix; kNoTime without one.
    int64_t gpsUtcAtStartMs = kNoTime;
};

VideoFacts videoFacts(const std::string& videoPath);

}  // namespace ralvio::Import
