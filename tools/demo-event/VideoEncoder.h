#pragma once
// Renders videos frame by frame on worker threads and pipes the frames, in
// order, into one ffmpeg per video (MPEG-4 Part 2 in .avi with the XVID tag).
#include <string>
#include <vector>

#include "VideoRenderer.h"

namespace demo {

struct VideoJob {
    std::string path;
    const FrameRenderer* renderer = nullptr;
    int frames = 0;
};

// Blocks until every video is written; throws std::runtime_error when ffmpeg
// cannot be started or fails.
void encodeVideos(const std::vector<VideoJob>& jobs, int threads);

}  // namespace demo
