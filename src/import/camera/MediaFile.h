#pragma once
// A video file as libavformat reads it without decoding: its length, its
// metadata, and the packets of one stream with their times. Times count from
// the video's first picture, as the player's position does.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/IoResult.h"

namespace ralvio::Import {

class MediaFile {
public:
    MediaFile();
    ~MediaFile();
    MediaFile(const MediaFile&) = delete;
    MediaFile& operator=(const MediaFile&) = delete;

    // Opens the file and reads its header; the message names the file.
    IoResult open(const std::string& path);

    const std::string& path() const { return path_; }
    bool hasVideo() const;
    // From the first picture to the end of the longest stream, in ms (0 when unknown).
    int64_t lengthMs() const;
    // The stream of the camera's GPMF telemetry: sample type 'gpmd', or else a
    // data track whose handler says "GoPro MET"; -1 when there is none.
    int telemetryStream() const;
    // A metadata value of the file, or of its first video stream; "" when absent.
    std::string containerTag(const char* key) const;
    std::string videoTag(const char* key) const;

    struct Packet {
        double startMs = 0;     // presentation time, from the first picture
        double durationMs = 0;  // 0 when the file does not say
        std::vector<uint8_t> bytes;
    };
    // The next packet of `stream` in the file; false at its end, or on a read
    // error with `error` set. Packets of other streams are not read.
    bool nextPacket(int stream, Packet& packet, IoResult& error);

private:
    struct Context;
    std::unique_ptr<Context> context_;
    std::string path_;
};

}  // namespace ralvio::Import
