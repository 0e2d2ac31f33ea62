#pragma once
// The stage trace as GPX 1.1, for the GPS programs and map viewers users
// have: one track of the stage's points with their altitude, and waypoints at
// the start, the flying finish and each pace note.
//
// A point's time is the place in the stage video where it is seen, counted
// from kVideoEpoch: 2000-01-01T00:00:00Z is the first picture of the video,
// 2000-01-01T00:01:23.040Z the picture at 1 min 23.04 s. (Not 1970: many GPS
// programs take a time at 1970-01-01 for "no time".)
#include <string>

namespace ralvio {

struct StageTrace;

inline constexpr const char* kVideoEpoch = "2000-01-01T00:00:00Z";

// The video position `ms` as a GPX time from kVideoEpoch.
std::string videoTimeText(int64_t ms);
// The document, CR LF lines.
std::string traceGpxText(const StageTrace& trace);

}  // namespace ralvio
