#pragma once
// Small videos for the camera tests: plain ones made with ffmpeg (cached in the
// build folder), and ones with a GPMF data track of given payloads, written
// with libavformat the way an action camera lays its file out.
#include <cstdint>
#include <string>
#include <vector>

namespace ralvio::test {

struct PlainVideo {
    std::string container = "mp4";  // "mp4", "mov" or "mkv"
    double seconds = 2.0;           // at 25 pictures a second, no sound
    std::string creationTime;       // the file's creation_time, none when empty
};

// The path of such a video, made on first use; throws when ffmpeg fails.
std::string plainVideo(const PlainVideo& video);

// A sound file with no picture (AAC in MP4, one second).
std::string audioOnlyFile();

struct TelemetryPacket {
    std::string bytes;
    int64_t startMs = 0;
    int64_t durationMs = 1001;
};

// Writes an MP4 to `path`: the pictures of a plain video of `seconds`, the
// first one at `videoStartMs` of the file's clock, and a data track of sample
// type 'gpmd' ("GoPro MET") holding the packets at their times. Throws on failure.
void writeVideoWithTelemetry(const std::string& path, const std::vector<TelemetryPacket>& packets,
                             double seconds = 4.0, int64_t videoStartMs = 0);

}  // namespace ralvio::test
