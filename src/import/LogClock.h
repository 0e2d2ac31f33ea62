#pragma once
// Where a video starts in a GPS log's clock, and a log of times of day put on
// the video's day, so that each fix finds its picture.
#include <cstdint>
#include <optional>
#include <string>

#include "import/TrackPoint.h"
#include "import/camera/VideoFacts.h"

namespace ralvio::Import {

// Which of the video's clocks gave its start.
enum class VideoStartSource {
    CameraGps,     // the camera's own GPS time: the true UTC
    CreationTime,  // the container's creation time (cameras often write local time there)
    FirstFix,      // none known: the video starts at the log's first fix
};

struct VideoStart {
    std::optional<int64_t> utcMs;  // UTC ms since 1970; nullopt for FirstFix
    VideoStartSource source = VideoStartSource::FirstFix;
};

// The GPS's own UTC when the video has one, else the creation time, else none.
VideoStart videoStartOf(const VideoFacts& facts);

// "by the camera's GPS clock, 2019-11-18 15:45:32 UTC", "at the log's first fix", ...
std::string videoStartText(const VideoStart& start);

// "2019-11-18 15:45:32 UTC"
std::string utcText(int64_t utcMs);

// A log of times of day (Track::timesOfDay) gets the date of the day, before,
// on or after the video's, on which its first fix lies nearest the video's
// start; without a start, 1970-01-01 (the video then starts at the first fix,
// and only the differences count). The times become UTC (timesAbsolute).
// Other tracks are left as they are. Returns the day's midnight added, UTC ms.
std::optional<int64_t> placeTimesOfDay(Track& track, const VideoStart& start);

}  // namespace ralvio::Import
