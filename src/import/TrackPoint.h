#pragma once
// A GPS log as every reader delivers it: one point per fix, in the order of the
// file, with what the log holds. What a log lacks is NaN (or kNoTime); the
// readers never invent a value. The track model turns these into records.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace ralvio::Import {

inline constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();
inline constexpr int64_t kNoTime = std::numeric_limits<int64_t>::min();

struct TrackPoint {
    double latitude = kMissing;   // degrees, WGS 84, north positive
    double longitude = kMissing;  // degrees, WGS 84, east positive
    double altitude = kMissing;   // metres above sea level
    int64_t timeMs = kNoTime;     // ms: UTC since 1970 (Track::timesAbsolute), else from the log's own zero
    double speed = kMissing;      // m/s, as logged
    double distance = kMissing;   // metres along the track, as logged
    double throttle = kMissing;   // 0..1, as logged
    double brake = kMissing;      // 0..1, as logged
    int64_t origin = 0;           // where it stands in the file: a line, or a sample (from 1)

    bool hasTime() const { return timeMs != kNoTime; }
    bool hasAltitude() const { return !std::isnan(altitude); }
    bool hasSpeed() const { return !std::isnan(speed); }
};

// What `origin` counts, for messages ("line 12", "sample 310").
enum class OriginKind { Line, Sample };

struct Track {
    std::string file;  // the log's path as the user gave it, for messages
    OriginKind originKind = OriginKind::Line;
    bool timesAbsolute = true;  // the times are UTC wall-clock times
    // Times of day without a date (not timesAbsolute): ms from UTC midnight of the
    // log's first day, going on past 24 h when the log runs over midnight.
    bool timesOfDay = false;
    std::vector<TrackPoint> points;
    // What the reader passed over and the user should know (a damaged line left
    // out, a file cut short), one line each; empty for a clean log.
    std::vector<std::string> notes;
};

}  // namespace ralvio::Import
