// The camera's GPMF payload parser on any bytes: it never reads past them, a
// damaged payload gives a message and no points, and what a whole one gives
// holds together (counts, times within the payload, sample numbers in order).
// Input: one payload.
#include <cmath>
#include <cstdint>
#include <span>

#include "FuzzCheck.h"
#include "import/camera/Gpmf.h"

using namespace ralvio::Import;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr double kStartMs = 1000, kDurationMs = 1001;
    constexpr int64_t kFirstSample = 7;
    const std::span<const uint8_t> bytes(data, size);
    const GpmfPayload p = parseGpmf(bytes, kStartMs, kDurationMs, kFirstSample);

    if (!p.ok()) {
        FUZZ_CHECK(p.points.empty());
        FUZZ_CHECK(p.error.find("(byte ") != std::string::npos);
        return 0;
    }
    // A GPS sample takes at least 20 bytes of the payload.
    FUZZ_CHECK(p.gpsSamples >= 0 && std::size_t(p.gpsSamples) <= size / 20);
    FUZZ_CHECK(int(p.points.size()) + p.droppedWithoutFix == p.gpsSamples);
    int64_t lastOrigin = kFirstSample - 1, lastTime = INT64_MIN;
    for (const TrackPoint& point : p.points) {
        FUZZ_CHECK(point.timeMs >= int64_t(kStartMs) && point.timeMs <= int64_t(kStartMs + kDurationMs));
        FUZZ_CHECK(point.timeMs >= lastTime);
        FUZZ_CHECK(point.origin > lastOrigin && point.origin < kFirstSample + p.gpsSamples);
        FUZZ_CHECK(!std::isnan(point.latitude) && !std::isnan(point.longitude));
        lastTime = point.timeMs;
        lastOrigin = point.origin;
    }
    for (const GpmfStream& s : p.streams)
        FUZZ_CHECK(s.key.size() == 4 && s.sampleSize <= 255 && s.samples >= 0);

    // The same bytes give the same points, wherever the payload stands in the video.
    const GpmfPayload later = parseGpmf(bytes, kStartMs + 60000, kDurationMs, kFirstSample);
    FUZZ_CHECK(later.ok() && later.points.size() == p.points.size());
    for (std::size_t i = 0; i < p.points.size(); ++i)
        FUZZ_CHECK(later.points[i].timeMs == p.points[i].timeMs + 60000);
    return 0;
}
