/*
 * Computes new video times for records in memory, by a constant offset, by a proportional shift or
 * from the recording times. The first two work out their sums in 64 bits and pass them through
 * held, so a large shift stops at the range's end instead of wrapping.
 */
#include "sync/SyncRewrite.h"

#include <algorithm>
#include <limits>

#include "common/Numbers.h"

namespace ralvio {

namespace {

int32_t held(int64_t ms) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(ms, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t offsetTime(int32_t videoTimeMs, int32_t offsetMs) {
    return held(static_cast<int64_t>(videoTimeMs) + offsetMs);
}

void addOffset(RecordSpan records, int32_t offsetMs) {
    for (MeasuredDataRecord& r : records) r.videoTimeMs = offsetTime(r.videoTimeMs, offsetMs);
}

// Divides by current minus anchor, so the two must differ; linearize checks that before its loop.
int32_t linearizedTime(int32_t videoTimeMs, int32_t anchorMs, int32_t currentMs, int32_t offsetMs) {
    // The differences in 64 bits: two times far apart do not fit 32.
    const double span = static_cast<double>(static_cast<int64_t>(currentMs) - anchorMs);
    const double fromAnchor = static_cast<double>(static_cast<int64_t>(videoTimeMs) - anchorMs);
    // Anchor 1000, current 5000, offset 200: a record at 3000 shifts by 200 / 4000 * 2000 = 100,
    // one at 0 by -50.
    const double shift = static_cast<double>(offsetMs) / span * fromAnchor;
    return held(static_cast<int64_t>(videoTimeMs) + Round(shift));
}

bool linearize(RecordSpan records, int32_t anchorMs, int32_t currentMs, int32_t offsetMs) {
    if (currentMs == anchorMs) return false;
    for (MeasuredDataRecord& r : records)
        r.videoTimeMs = linearizedTime(r.videoTimeMs, anchorMs, currentMs, offsetMs);
    return true;
}

void resetToDataTime(RecordSpan records) {
    for (MeasuredDataRecord& r : records) r.videoTimeMs = r.dataTimeMs;
}

}  // namespace ralvio
