#pragma once
// The rewrites of the records' video times that the sync tools store, on
// records in memory: a constant offset, the linear correction about an
// anchor, and the way back to the recording times. Times that would leave
// the 32-bit range stop at its ends.
#include <cstdint>
#include <span>

#include "data/MeasuredDataRecord.h"

namespace ralvio {

using RecordSpan = std::span<MeasuredDataRecord>;

// v + offset, held to the 32-bit range.
int32_t offsetTime(int32_t videoTimeMs, int32_t offsetMs);
// Every record's video time moved by the offset.
void addOffset(RecordSpan records, int32_t offsetMs);

// Linearize: v + Round(offset / (current - anchor) * (v - anchor)), in double
// precision in that order. The anchor keeps its time, `currentMs` moves by the
// whole offset, every other time in proportion, on both sides of the anchor.
int32_t linearizedTime(int32_t videoTimeMs, int32_t anchorMs, int32_t currentMs, int32_t offsetMs);
// False, and nothing rewritten, when the current time is the anchor.
bool linearize(RecordSpan records, int32_t anchorMs, int32_t currentMs, int32_t offsetMs);

// Every record back at its recording time (the camera delay stays applied).
void resetToDataTime(RecordSpan records);

}  // namespace ralvio
