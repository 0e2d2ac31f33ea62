#pragma once
// One payload of an action camera's GPMF telemetry (the samples of about a
// second, as one packet of the video's data track): its streams, and the GPS
// fixes in it as track points timed in the video's own clock. Pure, bounded and
// safe on any bytes: a damaged payload gives a message, never a read past it.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "import/TrackPoint.h"

namespace ralvio::Import {

// One stream (STRM) of the payload and its sample data.
struct GpmfStream {
    std::string key;            // the sample data's key: "GPS5", "ACCL", ...
    std::string name;           // STNM, when the stream names itself
    char type = 0;              // the samples' value type ('s', 'l', '?' for a TYPE-described one)
    int sampleSize = 0;         // bytes of one sample
    int samples = 0;            // samples in this payload (repeat counts, summed over repeated keys)
    std::vector<double> scale;  // SCAL divisors: one for all fields, or one a field
};

struct GpmfPayload {
    std::string device;               // the first device's name (DVNM)
    std::vector<GpmfStream> streams;  // in their order in the payload
    // The fixes, in order, timed evenly over the payload; a fix's origin is its
    // sample number in the file, counted from `firstSample` over every GPS sample.
    // Heights are as the camera gives them (GPS5: above the WGS 84 ellipsoid),
    // missing for a 2D fix; speeds are the 2D ground speed.
    std::vector<TrackPoint> points;
    int gpsSamples = 0;         // GPS samples read (GPS9 where the payload has it, else GPS5)
    int droppedWithoutFix = 0;  // of them, left out for want of a fix
    // The UTC (ms since 1970) the GPS gives for the payload's start time:
    // GPSU (GPS5 payloads) or the samples' own times (GPS9); kNoTime without a fix.
    int64_t utcAtStartMs = kNoTime;
    // When the camera took in the first GPS sample (STMP), in ms of its own
    // recording clock; NaN where the camera does not say (before HERO7 and MAX).
    double firstSampleStampMs = kMissing;
    // What is damaged and at which byte; empty for a whole payload. A damaged
    // payload gives no points (its streams up to the damage stay, to show).
    std::string error;

    bool ok() const { return error.empty(); }
};

// The deepest nesting a payload may use (DEVC > STRM > a nested sample).
inline constexpr int kMaxGpmfDepth = 8;

// Parses one payload that the video shows from `startMs` for `durationMs`
// (ms from the start of the video). Sample i of n is placed at
// startMs + i * durationMs / n.
GpmfPayload parseGpmf(std::span<const uint8_t> bytes, double startMs, double durationMs,
                      int64_t firstSample = 1);

}  // namespace ralvio::Import
