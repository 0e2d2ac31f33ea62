#pragma once
// The checks every track goes through after its reader, whatever the format:
// what makes a log unusable is an error that names the file and the point;
// single bad fixes (GPS jumps) are filtered and counted.
//
// Errors (nothing is imported):
//  - fewer than two points with a position, before or after the jump filter;
//  - a latitude outside -90..90 or a longitude outside -180..180, or 0/0: a
//    damaged file, a reader that took the wrong fields, or a receiver without a
//    fix. Whichever it is, the log does not describe the stage, and guessing
//    which of its fixes are sound would hide that;
//  - a point without a time when the video is tied to the log's times (or
//    some points with a time and others without);
//  - a time earlier than the point before it;
//  - a point without a speed (or a negative one) when the logged speed is used.
// Left out and counted:
//  - points without a position (NaN): the log says it had none there;
//  - GPS jumps, see below.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "import/TrackPoint.h"

namespace ralvio::Import {

// A fix is a jump when it lies farther from the last accepted one than a car
// can go in the time between them:
// m/s: 324 km/h, far beyond any rally car, so only a receiver's jump exceeds it.
inline constexpr double kJumpSpeed = 90.0;
// m: what two sound fixes may disagree by on top of the way driven (a poor fix
// a receiver still reports); so the least jump is 120 m.
inline constexpr double kJumpSlack = 30.0;
// ms: times closer than this count as this far apart; loggers that stamp whole
// seconds give several fixes the same time.
inline constexpr int64_t kJumpTimeResolutionMs = 1000;
// Points without a time: the recording program's own rule, a jump is farther than
// this many degrees of latitude, or of longitude scaled by the cosine of the latitude.
inline constexpr double kJumpDegrees = 0.01;

struct TrackCheckOptions {
    bool needTimes = true;    // the video is tied to the log's times
    bool needSpeeds = false;  // the logged speed replaces the model's
};

struct CheckedTrack {
    std::vector<std::size_t> accepted;  // indices into Track::points, in the file's order
    bool timed = false;                 // every accepted point has a time
    int64_t jumpsFiltered = 0;
    int64_t withoutPosition = 0;  // points without a position, left out
};

struct TrackCheck {
    bool ok = false;
    std::string message;  // when not ok: what is wrong, naming the file and the point
    CheckedTrack track;
};

// Runs every check and the jump filter. The filter starts from the longest run
// of fixes that agree with each other (so a bad first fix cannot lock it out)
// and from there goes forwards and backwards, dropping every fix that is a jump
// from the last one accepted.
TrackCheck checkTrack(const Track& track, const TrackCheckOptions& options = {});

// Where a point stands, for messages, as the log readers write it:
// "\"log.gpx\" line 12" or "\"clip.mp4\" point 310".
std::string pointPlace(const Track& track, const TrackPoint& point);

// True when `next` is a GPS jump from the accepted fix `from` (both with a
// position; `timed`: both have times, and they are used).
bool isGpsJump(const TrackPoint& from, const TrackPoint& next, bool timed);

}  // namespace ralvio::Import
