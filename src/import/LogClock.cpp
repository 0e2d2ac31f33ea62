/*
 * Finds the UTC time at which a video starts and shifts logs that hold only times of day onto a
 * calendar day near it. videoStartOf comes first; its result then serves both placeTimesOfDay and
 * the texts shown to the user.
 */
#include "import/LogClock.h"

#include <cstdio>
#include <ctime>

namespace ralvio::Import {

namespace {

constexpr int64_t kDayMs = 86'400'000;

// Rounds down, where / rounds towards zero: floorDiv(-1, 1000) is -1, not 0. Times before 1970
// need this to fall in the right second and day.
int64_t floorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

VideoStart videoStartOf(const VideoFacts& facts) {
    if (facts.gpsUtcAtStartMs != kNoTime) return {facts.gpsUtcAtStartMs, VideoStartSource::CameraGps};
    if (facts.creationUtcMs != kNoTime) return {facts.creationUtcMs, VideoStartSource::CreationTime};
    return {};
}

// Milliseconds are dropped. gmtime_r fails when the year does not fit, and the plain number is
// shown instead.
std::string utcText(int64_t utcMs) {
    const std::time_t seconds = static_cast<std::time_t>(floorDiv(utcMs, 1000));
    std::tm tm{};
    if (!gmtime_r(&seconds, &tm)) return std::to_string(utcMs) + " ms since 1970";
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d UTC", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

// utcMs must be set for the first two sources, as it is read without a test; videoStartOf keeps to
// that.
std::string videoStartText(const VideoStart& start) {
    switch (start.source) {
        case VideoStartSource::CameraGps:
            return "by the camera's GPS clock, " + utcText(*start.utcMs);
        case VideoStartSource::CreationTime:
            return "by its creation time, " + utcText(*start.utcMs);
        case VideoStartSource::FirstFix:
            break;
    }
    return "at the log's first fix (the video holds no time of its own)";
}

std::optional<int64_t> placeTimesOfDay(Track& track, const VideoStart& start) {
    if (!track.timesOfDay) return std::nullopt;
    const TrackPoint* first = nullptr;
    for (const TrackPoint& p : track.points)
        if (p.hasTime()) {
            first = &p;
            break;
        }
    int64_t midnight = 0;
    if (first && start.utcMs) {
        // The day of the video, or the one before or after when the log's first
        // fix lies nearer the video's start that way (a run over midnight).
        const int64_t day = floorDiv(*start.utcMs, kDayMs) * kDayMs;
        midnight = day;
        for (const int64_t candidate : {day - kDayMs, day + kDayMs}) {
            // Computed in double, so that extreme times cannot overflow an int64_t sum.
            const auto gap = [&](int64_t m) {
                const double d = static_cast<double>(m) + static_cast<double>(first->timeMs) -
                                 static_cast<double>(*start.utcMs);
                return d < 0 ? -d : d;
            };
            // With the video starting at 23:59 and the first fix at 00:01, the video's own day
            // gives a gap of 23 h 58 min and the next day one of 2 min, so the next day is taken.
            // On a tie the video's day stays.
            if (gap(candidate) < gap(midnight)) midnight = candidate;
        }
    }
    // The same midnight is added to each timed fix, which leaves the differences between them as
    // they were.
    for (TrackPoint& p : track.points)
        if (p.hasTime()) p.timeMs += midnight;
    // With the flag cleared, a second call returns at the top and cannot add the day twice.
    track.timesOfDay = false;
    track.timesAbsolute = true;
    return midnight;
}

}  // namespace ralvio::Import
