#pragma once
// Renders videos frame by frame on worker threads and pipes the frames, in
// order, into one ffmpeg per video (MPEG-4 Part 2: in .avi with the XVID tag,
// in .mp4 as a camera writes it, with its creation time).
#include <string>
#include <vector>

#include "VideoRenderer.h"

namespace demo {

struct VideoJob {
    std::string path;
    const FrameRenderer* renderer = nullptr;
    int frames = 0;
    std::string creationTime;  // .mp4: the file's creation_time, such as "2024-05-11T09:30:00Z"
};

// Blocks until every video is written; throws std::runtime_error when ffmpeg
// cannot be started or fails.
void encodeVideos(const std::vector<VideoJob>& jobs, int threads);

}  // namespace demo
