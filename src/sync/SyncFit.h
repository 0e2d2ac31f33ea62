#pragma once
// The sync fitted from several marks: where each marked record is seen in the
// video against the video time the record has now, fitted by least squares to
// a straight line, seen = offset + scale x record time. The line is the
// offset at video time 0 and the drift (scale - 1) the camera's clock ran
// off; every record's video time is then moved onto it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sync/SyncRewrite.h"

namespace ralvio {

// One mark as the fit takes it.
struct SyncFitPoint {
    int32_t record = 0;
    int32_t videoTimeMs = 0;  // the record's video time now
    int64_t seenAtMs = 0;     // where the user saw it in the video
};

enum class SyncFitRefusal {
    TooFewMarks,    // fewer than two
    SameRecord,     // two marks at one record
    SameVideoTime,  // every mark at the same video time: no drift can be told
    Backwards,      // the line runs backwards: later records earlier in the video
};

struct SyncFit {
    double offsetMs = 0.0;  // the line at record time 0
    double scale = 1.0;     // video ms per record ms
    // Seen minus fitted, ms, by point in the order given.
    std::vector<double> residualsMs;

    // A record time moved onto the line (rounded, held to the 32-bit range).
    int32_t fittedTime(int32_t videoTimeMs) const;
    // ms the line gains on the record times in a minute of them.
    double driftMsPerMinute() const { return (scale - 1.0) * 60000.0; }
};

struct SyncFitResult {
    std::optional<SyncFit> fit;
    std::optional<SyncFitRefusal> refusal;  // set when there is no fit
};

SyncFitResult fitSyncPoints(std::span<const SyncFitPoint> points);

// Every record's video time moved onto the fitted line.
void applySyncFit(RecordSpan records, const SyncFit& fit);

}  // namespace ralvio
