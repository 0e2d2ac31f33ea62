#include "import/track/RoadProfile.h"

#include <GeographicLib/Constants.hpp>
#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/TransverseMercator.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "import/logs/LogText.h"
#include "import/track/Smoothing.h"
#include "import/track/StandingStill.h"

namespace ralvio::Import {

namespace {

std::string metresText(double v) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, 1);
    return std::string(digits, end.ptr) + " m";
}

RoadBuild failure(std::string message) {
    RoadBuild b;
    b.message = std::move(message);
    return b;
}

// Between two fixes the time a log's speeds take and its own time disagree by
// more than this only across a gap in the log (a receiver that lost its fix
// and gives its last one at 0 m/s) or where the wander of a slow receiver
// outruns it; there the speed its times give stands in.
constexpr double kSpeedDisagreement = 1.5;
// ms: the stretch of the log over which its speeds are matched to its own time.
constexpr double kSpeedMatchWindowMs = 10'000.0;
// m/s: the time table passes over records slower than this (as the program's does).
constexpr double kMovingSpeed = 0.1;

// The fixes on the road: the curve through the knots, and where the distance
// axis meets the road (anchors: a distance along the track and the distance
// along the road there, linear in between). A fix is a knot, or a stand is one
// at the spot its fixes wander about. Fixes before or after a stand that lie as
// near its spot as its own fixes do are no knots: the curve runs from the last
// fix beyond them straight to the spot, so the wander cannot turn it back (and
// a log that begins or ends with them stands there).
struct RoadAxis {
    RoadCurve curve;
    std::vector<double> anchorS, anchorR;
    std::vector<double> heightAt, height;  // distance along the road, metres

    // The distance along the road at `metres` along the distance axis.
    double roadAt(double metres) const {
        const auto it = std::upper_bound(anchorS.begin(), anchorS.end(), metres);
        if (it == anchorS.begin()) return anchorR.front();
        const auto i = static_cast<std::size_t>(it - anchorS.begin()) - 1;
        if (i + 1 >= anchorS.size()) return anchorR.back();
        const double u = (metres - anchorS[i]) / (anchorS[i + 1] - anchorS[i]);
        return anchorR[i] + u * (anchorR[i + 1] - anchorR[i]);
    }
};

// What each fix is to the road: a knot of its own, one beside a stand, or one of stand r.
constexpr std::ptrdiff_t kOwnKnot = -1, kBesideStand = -2;

RoadAxis roadAxis(const Track& track, const std::vector<std::size_t>& fixes, const std::vector<double>& s,
                  const std::vector<StandingRun>& runs, const GeographicLib::TransverseMercator& plane,
                  double lon0) {
    const std::size_t n = fixes.size();
    const auto point = [&](std::size_t i) -> const TrackPoint& { return track.points[fixes[i]]; };
    std::vector<double> px(n), py(n);
    for (std::size_t i = 0; i < n; ++i)
        plane.Forward(lon0, point(i).latitude, point(i).longitude, px[i], py[i]);

    std::vector<std::ptrdiff_t> role(n, kOwnKnot);
    std::vector<double> spotX(runs.size()), spotY(runs.size()), spotHeight(runs.size(), kMissing);
    std::vector<double> spread(runs.size(), 0.0);  // m: how far the stand's fixes lie from its spot
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const StandingRun& run = runs[r];
        double x = 0.0, y = 0.0, heights = 0.0;
        std::size_t withHeight = 0;
        for (std::size_t j = run.first; j <= run.last; ++j) {
            role[j] = static_cast<std::ptrdiff_t>(r);
            x += px[j];
            y += py[j];
            if (std::isfinite(point(j).altitude)) {
                heights += point(j).altitude;
                ++withHeight;
            }
        }
        const auto count = static_cast<double>(run.last - run.first + 1);
        spotX[r] = x / count;
        spotY[r] = y / count;
        if (withHeight > 0) spotHeight[r] = heights / static_cast<double>(withHeight);
        for (std::size_t j = run.first; j <= run.last; ++j)
            spread[r] = std::max(spread[r], std::hypot(px[j] - spotX[r], py[j] - spotY[r]));
    }
    const auto nearSpot = [&](std::size_t j, std::size_t r) {
        return role[j] == kOwnKnot &&
               std::hypot(px[j] - spotX[r], py[j] - spotY[r]) <= std::min(kStandingRadius, spread[r]);
    };
    for (std::size_t r = 0; r < runs.size(); ++r) {
        for (std::size_t j = runs[r].first; j-- > 0 && nearSpot(j, r);) role[j] = kBesideStand;
        for (std::size_t j = runs[r].last + 1; j < n && nearSpot(j, r); ++j) role[j] = kBesideStand;
    }

    RoadAxis axis;
    RoadCurve& curve = axis.curve;
    // A knot `metres` beyond the last one (none when it adds nothing); its distance along the road.
    const auto knot = [&](double metres, double x, double y) {
        if (curve.s.empty())
            curve.add(0.0, x, y);
        else if (metres > 0.0)
            curve.add(curve.s.back() + metres, x, y);
        return curve.s.back();
    };
    std::vector<char> entry;  // the anchor where a stand begins
    const auto fromLast = [&](double x, double y) {
        return curve.s.empty() ? 0.0 : std::hypot(x - curve.x.back(), y - curve.y.back());
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (role[i] == kBesideStand) continue;
        if (role[i] == kOwnKnot) {
            // From fix to fix the geodesic step, so that a log without stands keeps its distances exactly.
            const bool afterKnot = i > 0 && role[i - 1] == kOwnKnot;
            const double r = knot(afterKnot ? s[i] - s[i - 1] : fromLast(px[i], py[i]), px[i], py[i]);
            axis.anchorS.push_back(s[i]);
            axis.anchorR.push_back(r);
            entry.push_back(0);
            continue;
        }
        const auto at = static_cast<std::size_t>(role[i]);
        const double r = knot(fromLast(spotX[at], spotY[at]), spotX[at], spotY[at]);
        axis.anchorS.push_back(s[runs[at].first]);
        axis.anchorR.push_back(r);
        entry.push_back(1);
        axis.anchorS.push_back(s[runs[at].last]);
        axis.anchorR.push_back(r);
        entry.push_back(0);
        i = runs[at].last;
    }

    // Into and out of a stand the road covers the way to or from the spot; the
    // held stretch begins and ends so that it does not do so faster than the
    // distance axis runs (the turn there would grow with it).
    for (std::size_t k = 1; k + 1 < axis.anchorS.size(); ++k) {
        if (axis.anchorR[k] != axis.anchorR[k + 1] || !entry[k]) continue;
        const double needed = axis.anchorR[k] - axis.anchorR[k - 1];
        axis.anchorS[k] =
            std::min(std::max(axis.anchorS[k], axis.anchorS[k - 1] + needed), axis.anchorS[k + 1]);
    }
    for (std::size_t k = axis.anchorS.size() - 1; k-- > 1;) {
        if (axis.anchorR[k] != axis.anchorR[k - 1] || !entry[k - 1]) continue;
        const double needed = axis.anchorR[k + 1] - axis.anchorR[k];
        axis.anchorS[k] =
            std::max(std::min(axis.anchorS[k], axis.anchorS[k + 1] - needed), axis.anchorS[k - 1]);
    }

    // Heights: a stand's mean at its spot, every other fix's own where it lies on the road.
    for (std::size_t i = 0; i < n; ++i) {
        if (role[i] >= 0) {
            const auto at = static_cast<std::size_t>(role[i]);
            if (std::isfinite(spotHeight[at])) {
                axis.heightAt.push_back(axis.roadAt(s[i]));
                axis.height.push_back(spotHeight[at]);
            }
            i = runs[at].last;
        } else if (std::isfinite(point(i).altitude)) {
            axis.heightAt.push_back(axis.roadAt(s[i]));
            axis.height.push_back(point(i).altitude);
        }
    }
    return axis;
}

// The logged speed at every record: along the distance axis between the fixes
// (or the speed the times give, where they disagree), smoothed, and 0 where
// the logger stood. With times, matched to them over
// kSpeedMatchWindowMs: the record's speed is then in metres of the distance
// axis a second, so the time table takes as long over a stretch as the log
// did. That axis runs a little faster than the car where a slow receiver's
// wander adds to it and across gaps in the log, a little slower where sparse
// fixes cut a bend; the logged speed alone would charge those metres at the
// wrong pace.
std::vector<double> loggedSpeeds(const Track& track, const std::vector<std::size_t>& fixes,
                                 const std::vector<double>& s, bool timed, const RoadProfile& road) {
    const auto point = [&](std::size_t i) -> const TrackPoint& { return track.points[fixes[i]]; };
    const std::size_t records = road.size();
    const double dx = road.dx;
    std::vector<double> raw = everyStep(s, records, dx, [&](std::size_t i) { return point(i).speed; });
    for (std::size_t i = 0; timed && i + 1 < fixes.size(); ++i) {
        const double seconds =
            (static_cast<double>(point(i + 1).timeMs) - static_cast<double>(point(i).timeMs)) / 1000.0;
        const double metres = s[i + 1] - s[i];
        if (!(seconds > 0.0) || !(metres > 0.0)) continue;
        // The time the speeds take over the step, linear along it as the records take them.
        const double a = std::max(kMovingSpeed, point(i).speed),
                     b = std::max(kMovingSpeed, point(i + 1).speed);
        const double bySpeeds = std::fabs(b - a) < 1e-9 * b ? metres / a : metres * std::log(b / a) / (b - a);
        if (bySpeeds <= kSpeedDisagreement * seconds && seconds <= kSpeedDisagreement * bySpeeds) continue;
        const double own = metres / seconds;
        const auto first = static_cast<std::size_t>(std::floor(s[i] / dx)) + 1;
        for (std::size_t k = first; k < records && static_cast<double>(k) * dx < s[i + 1]; ++k) raw[k] = own;
    }
    std::vector<double> speed = gaussianSmoothed(raw, kPositionSmoothing / dx);
    for (std::size_t k = 0; k < records; ++k)
        if (road.standing[k]) speed[k] = 0.0;
    if (!timed) return speed;

    // Prefix sums over the records' steps: the way the distance axis covers,
    // and the way the logged speed covers in the log's own time.
    std::vector<double> along(records + 1, 0.0), bySpeed(records + 1, 0.0);
    for (std::size_t k = 0; k < records; ++k) {
        const bool moving = k + 1 < records && !road.standing[k] && !road.standing[k + 1];
        along[k + 1] = along[k] + (moving ? dx : 0.0);
        bySpeed[k + 1] =
            bySpeed[k] + (moving ? speed[k] * (road.timeMs[k + 1] - road.timeMs[k]) / 1000.0 : 0.0);
    }
    std::vector<double> matched = speed;
    std::size_t from = 0, to = 0;  // the window's records [from, to)
    for (std::size_t k = 0; k < records; ++k) {
        while (road.timeMs[from] < road.timeMs[k] - kSpeedMatchWindowMs / 2.0) ++from;
        to = std::max(to, k + 1);
        while (to < records && road.timeMs[to] <= road.timeMs[k] + kSpeedMatchWindowMs / 2.0) ++to;
        const double axis = along[to] - along[from], logged = bySpeed[to] - bySpeed[from];
        if (axis > 0.0 && logged > 0.0) matched[k] = speed[k] * axis / logged;
    }
    return matched;
}

}  // namespace

RoadBuild buildRoadProfile(const Track& track, const CheckedTrack& checked, const RoadOptions& options) {
    const double dx = options.dx;
    if (!(dx > 0.0) || !std::isfinite(dx)) return failure("dx must be a number of metres above 0");
    const std::vector<std::size_t>& fixes = checked.accepted;
    if (fixes.size() < 2) return failure(quotedPath(track.file) + ": fewer than two GPS positions");
    const auto point = [&](std::size_t i) -> const TrackPoint& { return track.points[fixes[i]]; };

    const GeographicLib::Geodesic& earth = GeographicLib::Geodesic::WGS84();
    std::vector<double> s(fixes.size(), 0.0);
    for (std::size_t i = 1; i < fixes.size(); ++i) {
        double metres = 0.0;
        earth.Inverse(point(i - 1).latitude, point(i - 1).longitude, point(i).latitude, point(i).longitude,
                      metres);
        s[i] = s[i - 1] + metres;
    }
    const double length = s.back();
    const double steps = std::floor(length / dx + 1e-9);
    if (steps < 1.0)
        return failure(quotedPath(track.file) + ": the track is " + metresText(length) +
                       " long, shorter than dx (" + metresText(dx) + ")");
    const auto perRecord = static_cast<std::size_t>(std::max(1.0, std::ceil(dx / kGridStep - 1e-9)));
    if (steps + 1.0 > static_cast<double>(kMaxRecords) ||
        steps * static_cast<double>(perRecord) + 2.0 > static_cast<double>(kMaxRecords))
        return failure(quotedPath(track.file) + ": the track is " + metresText(length) + " long; at dx " +
                       metresText(dx) + " that is more than " + std::to_string(kMaxRecords) + " records");
    const std::size_t records = static_cast<std::size_t>(steps) + 1;
    const double step = dx / static_cast<double>(perRecord);

    const std::vector<StandingRun> runs = standingRuns(track, fixes, checked.timed);
    const double lon0 = point(0).longitude;
    const GeographicLib::TransverseMercator plane(GeographicLib::Constants::WGS84_a(),
                                                  GeographicLib::Constants::WGS84_f(), 1.0);
    const RoadAxis axis = roadAxis(track, fixes, s, runs, plane, lon0);
    const double roadLength = axis.curve.s.back();
    // Samples from 0 to the road's end (no more than the distance axis has: the road is not longer).
    std::size_t samples = static_cast<std::size_t>(std::floor(roadLength / step + 1e-9)) + 1;
    if (static_cast<double>(samples - 1) * step < roadLength - 1e-9) ++samples;
    const CurveSamples curve = smoothedSamples(axis.curve, samples, step);
    const auto along = [&](double metres) { return axis.roadAt(metres) / step; };
    const auto headingAt = [&](double index) { return valueAt(curve.heading, index); };

    RoadBuild build;
    RoadProfile& road = build.road;
    road.dx = dx;
    road.trackLength = length;
    road.latitude.resize(records);
    road.longitude.resize(records);
    road.curvature.resize(records);
    road.bend.resize(records);
    road.standing.assign(records, 0);
    const double end = static_cast<double>(records - 1) * dx;
    std::size_t run = 0;
    for (std::size_t k = 0; k < records; ++k) {
        const double at = static_cast<double>(k) * dx;
        const double index = along(at);
        // The turn over the record's own metre(s), centred on it; none where the road is held.
        const double from = std::max(0.0, at - dx / 2.0), to = std::min(end, at + dx / 2.0);
        const double indexFrom = along(from), indexTo = along(to);
        const bool held = indexTo == indexFrom;
        road.curvature[k] =
            !held && to > from ? (headingAt(indexTo) - headingAt(indexFrom)) / (to - from) : 0.0;
        while (run < runs.size() && s[runs[run].last] < at) ++run;
        if (held || (run < runs.size() && s[runs[run].first] <= at)) {
            road.standing[k] = 1;
            road.standingLength += to - from;
        }
        const double roadFrom = std::max(0.0, index - perRecord / 2.0);
        const double roadTo = std::min(static_cast<double>(samples - 1), index + perRecord / 2.0);
        road.bend[k] = roadTo > roadFrom
                           ? (headingAt(roadTo) - headingAt(roadFrom)) / ((roadTo - roadFrom) * step)
                           : 0.0;
        plane.Reverse(lon0, valueAt(curve.x, index), valueAt(curve.y, index), road.latitude[k],
                      road.longitude[k]);
    }

    road.hasAltitude = !axis.height.empty();
    if (road.hasAltitude) {
        const std::vector<double> raw =
            everyStep(axis.heightAt, samples, step, [&](std::size_t i) { return axis.height[i]; });
        const std::vector<double> smooth = gaussianSmoothed(raw, kAltitudeSmoothing / step);
        road.altitude.resize(records);
        for (std::size_t k = 0; k < records; ++k) road.altitude[k] = valueAt(smooth, along(k * dx));
    } else {
        road.altitude.assign(records, 0.0);
    }

    if (checked.timed) {
        road.firstTimeMs = point(0).timeMs;
        road.timeMs = everyStep(s, records, dx, [&](std::size_t i) {
            return static_cast<double>(point(i).timeMs) - static_cast<double>(road.firstTimeMs);
        });
    }
    if (options.loggedSpeed) road.loggedSpeed = loggedSpeeds(track, fixes, s, checked.timed, road);
    build.ok = true;
    return build;
}

}  // namespace ralvio::Import
