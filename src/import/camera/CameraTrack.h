#pragma once
// The GPS track an action camera keeps inside its own video, in the GPMF
// telemetry of the video's data track: one camera file is then a whole stage,
// in step with its picture to the sample.
#include <cstdint>
#include <string>

#include "import/TrackPoint.h"
#include "platform/IoResult.h"

namespace ralvio::Import {

// What the reading found beside the points.
struct CameraTrackInfo {
    std::string device;                   // the camera's name, as its telemetry gives it
    int payloads = 0;                     // telemetry packets read
    int gpsSamples = 0;                   // GPS samples in the file
    int droppedWithoutFix = 0;            // of them, left out for want of a fix
    int64_t utcAtVideoStartMs = kNoTime;  // UTC (ms since 1970) of video time 0, by the camera's GPS
};

// Reads the camera's GPS fixes into `track`: times are the video's own, in ms
// from its first picture (timesAbsolute false), spread evenly over each
// payload's time in the video; a point's origin is its sample's number in the
// file. On failure `track` is left as it was and the message says why, naming
// the file; on success the message notes the samples left out without a fix
// (empty when there were none).
IoResult readCameraTrack(const std::string& videoPath, Track& track, CameraTrackInfo* info = nullptr);

// The message for a video without a GPS track of its own.
std::string noGpsTrackText(const std::string& videoPath);

}  // namespace ralvio::Import
