#include "import/camera/VideoFacts.h"

#include <cmath>
#include <vector>

#include "import/camera/CreationTime.h"
#include "import/camera/Gpmf.h"
#include "import/camera/MediaFile.h"
#include "import/camera/Median.h"

namespace ralvio::Import {

namespace {

// Payloads looked at for the GPS: enough to outvote a first one whose clock was not yet set.
constexpr int kPayloadsLookedAt = 9;

}  // namespace

VideoFacts videoFacts(const std::string& videoPath) {
    VideoFacts facts;
    MediaFile file;
    facts.opened = file.open(videoPath);
    if (!facts.opened) return facts;
    if (!file.hasVideo()) {
        facts.opened = IoResult::failure("Cannot open the video \"" + videoPath + "\": no video stream");
        return facts;
    }
    facts.lengthMs = file.lengthMs();
    // The container's date is the one users and tools set; the stream's is the fallback.
    for (const std::string& text : {file.containerTag("creation_time"), file.videoTag("creation_time")}) {
        if (const auto utc = parseCreationTime(text)) {
            facts.creationUtcMs = *utc;
            break;
        }
    }

    const int stream = file.telemetryStream();
    if (stream < 0) return facts;
    std::vector<int64_t> utcAtZero;
    MediaFile::Packet packet;
    IoResult readError;
    for (int n = 0; n < kPayloadsLookedAt && file.nextPacket(stream, packet, readError); ++n) {
        if (!std::isfinite(packet.startMs)) continue;
        const GpmfPayload payload = parseGpmf(packet.bytes, packet.startMs, packet.durationMs);
        if (payload.gpsSamples > 0) facts.hasGpsTrack = true;
        if (payload.utcAtStartMs != kNoTime)
            utcAtZero.push_back(payload.utcAtStartMs - std::llround(packet.startMs));
    }
    if (!utcAtZero.empty()) facts.gpsUtcAtStartMs = median(std::move(utcAtZero));
    return facts;
}

}  // namespace ralvio::Import
