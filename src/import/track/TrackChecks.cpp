/*
 * Decides whether a track can be used and which of its points are kept. checkTrack first gathers
 * the indices of the points that have a position, then tests coordinates, count, times and speeds;
 * the first fault met ends the check with a message. What passes goes through the jump filter,
 * which numbers its fixes by their place in that index list, not in Track::points. The filter
 * picks an anchor and works outwards from it, with isGpsJump as its only measure.
 */
#include "import/track/TrackChecks.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Math.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "import/logs/LogText.h"

namespace ralvio::Import {

namespace {

// to_chars without a precision writes the fewest digits that read back as the same double,
// whatever the locale: 91.5 stays "91.5".
std::string shortestText(double v) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, v);
    return std::string(digits, end.ptr);
}

std::string secondsText(double ms) {
    char digits[400];  // room for any double in fixed form
    const auto end = std::to_chars(digits, digits + sizeof digits, ms / 1000.0, std::chars_format::fixed, 3);
    return std::string(digits, end.ptr) + " s";
}

bool hasPosition(const TrackPoint& p) {
    return !std::isnan(p.latitude) && !std::isnan(p.longitude);
}

// The message of a point whose position cannot be used, or "".
std::string positionFault(const TrackPoint& p) {
    if (!(std::fabs(p.latitude) <= 90.0))
        return "latitude " + shortestText(p.latitude) + " lies outside -90..90";
    if (!(std::fabs(p.longitude) <= 180.0))
        return "longitude " + shortestText(p.longitude) + " lies outside -180..180";
    // Both must be exactly zero; a fix on the equator or on the zero meridian alone passes.
    if (p.latitude == 0.0 && p.longitude == 0.0) return "position 0/0 (a receiver without a fix writes that)";
    return {};
}

// ok keeps its default false and track stays empty, so no half-filtered result gets out.
TrackCheck failure(std::string message) {
    TrackCheck c;
    c.message = std::move(message);
    return c;
}

// Accepts from `anchor` on in the direction `step` (+1 or -1), each fix measured
// against the last one accepted.
void acceptFrom(const Track& track, const std::vector<std::size_t>& fixes, std::size_t anchor, int step,
                bool timed, std::vector<char>& accepted) {
    // Signed, because the backward walk ends when i reaches -1; an unsigned index would wrap round
    // instead.
    const auto count = static_cast<std::ptrdiff_t>(fixes.size());
    std::size_t last = anchor;
    for (auto i = static_cast<std::ptrdiff_t>(anchor) + step; i >= 0 && i < count; i += step) {
        const auto k = static_cast<std::size_t>(i);
        // A jump leaves `last` where it was, so the next fix is measured from the last accepted
        // one, over a longer time and thus with a wider allowance.
        if (isGpsJump(track.points[fixes[last]], track.points[fixes[k]], timed)) continue;
        accepted[k] = 1;
        last = k;
    }
}

}  // namespace

std::string pointPlace(const Track& track, const TrackPoint& point) {
    return placeText(track, point.origin);
}

bool isGpsJump(const TrackPoint& from, const TrackPoint& next, bool timed) {
    if (!timed) {
        // AngDiff takes the short way round: 179.999 and -179.999 are 0.002 degrees apart, not
        // 359.998.
        const double dLon = GeographicLib::Math::AngDiff(next.longitude, from.longitude);
        const double scaled = std::cos(from.latitude * M_PI / 180.0) * dLon;
        return !(std::fabs(scaled) < kJumpDegrees && std::fabs(from.latitude - next.latitude) < kJumpDegrees);
    }
    double metres = 0.0;
    GeographicLib::Geodesic::WGS84().Inverse(from.latitude, from.longitude, next.latitude, next.longitude,
                                             metres);
    // In doubles: the times of a damaged log may lie further apart than an int64 holds.
    const double dt =
        std::max(static_cast<double>(kJumpTimeResolutionMs),
                 std::fabs(static_cast<double>(next.timeMs) - static_cast<double>(from.timeMs)));
    // With times 3 s apart the limit is 30 + 90 * 3 = 300 m; equal times count as 1 s, giving 120
    // m.
    return metres > kJumpSlack + kJumpSpeed * dt / 1000.0;
}

TrackCheck checkTrack(const Track& track, const TrackCheckOptions& options) {
    std::vector<std::size_t> fixes;
    fixes.reserve(track.points.size());
    int64_t withoutPosition = 0;
    const TrackPoint* firstTimed = nullptr;
    const TrackPoint* firstUntimed = nullptr;
    for (std::size_t i = 0; i < track.points.size(); ++i) {
        const TrackPoint& p = track.points[i];
        if (!hasPosition(p)) {
            ++withoutPosition;
            continue;
        }
        if (std::string fault = positionFault(p); !fault.empty())
            return failure(pointPlace(track, p) + ": " + fault);
        if (p.hasTime()) {
            if (!firstTimed) firstTimed = &p;
        } else if (!firstUntimed) {
            firstUntimed = &p;
        }
        fixes.push_back(i);
    }
    // The filter below marks its anchor without a further test, so it needs a list that is not
    // empty.
    if (fixes.size() < 2)
        return failure(quotedPath(track.file) + ": fewer than two GPS positions (" +
                       std::to_string(fixes.size()) + " found)");

    if (firstUntimed && options.needTimes)
        return failure(pointPlace(track, *firstUntimed) +
                       ": no time, but the video is tied to the log's times");
    if (firstUntimed && firstTimed)
        return failure(pointPlace(track, *firstUntimed) +
                       ": no time, while other points of the log have one");
    // Mixed logs have been refused above, so either all fixes have a time here or none has.
    const bool timed = firstUntimed == nullptr;

    for (std::size_t k = 0; k < fixes.size(); ++k) {
        const TrackPoint& p = track.points[fixes[k]];
        if (timed && k > 0) {
            const TrackPoint& before = track.points[fixes[k - 1]];
            // Equal times pass. The comparison is with the fix just before, even one the jump
            // filter drops later.
            if (p.timeMs < before.timeMs)
                return failure(
                    pointPlace(track, p) + ": the time goes back " +
                    secondsText(static_cast<double>(before.timeMs) - static_cast<double>(p.timeMs)) +
                    " from " + originText(track, before.origin));
        }
        // Written as a negated test so that a NaN speed fails too, since every comparison with NaN
        // is false.
        if (options.needSpeeds && !(p.speed >= 0.0 && std::isfinite(p.speed)))
            return failure(
                pointPlace(track, p) +
                (p.hasSpeed() ? ": speed " + shortestText(p.speed) + " m/s" : std::string(": no speed")) +
                ", but the logged speed was chosen");
    }

    // The longest run of fixes that follow each other without a jump anchors the filter.
    std::size_t bestStart = 0, bestLength = 1, runStart = 0;
    // k runs one past the last fix to close the final run. With five fixes and a jump only between
    // the first two, k = 1 closes a run of 1 and k = 5 one of 4, so the anchor is fix 1. On a tie
    // the earlier run stays.
    for (std::size_t k = 1; k <= fixes.size(); ++k) {
        if (k < fixes.size() && !isGpsJump(track.points[fixes[k - 1]], track.points[fixes[k]], timed))
            continue;
        if (k - runStart > bestLength) {
            bestLength = k - runStart;
            bestStart = runStart;
        }
        runStart = k;
    }
    std::vector<char> accepted(fixes.size(), 0);
    accepted[bestStart] = 1;
    // The forward walk accepts the rest of the anchor's run by itself, as no step inside it is a
    // jump.
    acceptFrom(track, fixes, bestStart, +1, timed, accepted);
    acceptFrom(track, fixes, bestStart, -1, timed, accepted);

    TrackCheck check;
    check.track.timed = timed;
    check.track.withoutPosition = withoutPosition;
    // Collected in ascending k, which restores the file's order after the backward walk.
    for (std::size_t k = 0; k < fixes.size(); ++k)
        if (accepted[k]) check.track.accepted.push_back(fixes[k]);
    check.track.jumpsFiltered = static_cast<int64_t>(fixes.size() - check.track.accepted.size());
    // Two fixes too far apart end here: the anchor alone remains, with 1 jump filtered.
    if (check.track.accepted.size() < 2)
        return failure(quotedPath(track.file) + ": fewer than two GPS positions left after " +
                       std::to_string(check.track.jumpsFiltered) +
                       (check.track.jumpsFiltered == 1 ? " GPS jump filtered" : " GPS jumps filtered"));
    check.ok = true;
    return check;
}

}  // namespace ralvio::Import
