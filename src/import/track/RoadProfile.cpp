#include "import/track/RoadProfile.h"

#include <GeographicLib/Constants.hpp>
#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/TransverseMercator.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "import/track/Smoothing.h"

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

// A quantity known at distances s (ascending, repeats allowed), taken every dx:
// linear between them; where the car stood (several fixes at one distance) the
// last of them, so the record there gets the moment the car moved on; before
// the first and after the last distance the end value.
template <typename Value>
std::vector<double> everyRecord(const std::vector<double>& s, std::size_t records, double dx, Value value) {
    std::vector<double> out(records);
    const std::size_t n = s.size();
    std::size_t i = 0;
    for (std::size_t k = 0; k < records; ++k) {
        const double x = static_cast<double>(k) * dx;
        while (i + 1 < n && s[i + 1] <= x) ++i;
        if (i + 1 >= n || x <= s[i]) {
            out[k] = value(i);
        } else {
            const double u = (x - s[i]) / (s[i + 1] - s[i]);
            out[k] = value(i) + u * (value(i + 1) - value(i));
        }
    }
    return out;
}

// The fixes projected and joined by a cubic (Hermite) curve along the distance.
struct Curve {
    std::vector<double> s, x, y, tx, ty;  // knots: distance, position, tangent (per metre)

    void add(double si, double xi, double yi) {
        s.push_back(si);
        x.push_back(xi);
        y.push_back(yi);
    }
    // Tangents from the chord over both neighbours: a short noisy step next to a
    // long one cannot turn the curve.
    void makeTangents() {
        const std::size_t n = s.size();
        tx.assign(n, 0.0);
        ty.assign(n, 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t a = i > 0 ? i - 1 : 0, b = i + 1 < n ? i + 1 : n - 1;
            const double span = s[b] - s[a];
            if (span > 0.0) {
                tx[i] = (x[b] - x[a]) / span;
                ty[i] = (y[b] - y[a]) / span;
            }
        }
    }
    // Samples at 0, step, 2 step, ... (count of them) into px, py.
    void sample(std::size_t count, double step, std::vector<double>& px, std::vector<double>& py) const {
        px.resize(count);
        py.resize(count);
        const std::size_t n = s.size();
        std::size_t i = 0;
        for (std::size_t j = 0; j < count; ++j) {
            const double at = static_cast<double>(j) * step;
            while (i + 2 < n && s[i + 1] < at) ++i;
            const double h = s[i + 1] - s[i];
            const double u = std::clamp((at - s[i]) / h, 0.0, 1.0);
            const double u2 = u * u, u3 = u2 * u;
            const double h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2,
                         h11 = u3 - u2;
            px[j] = h00 * x[i] + h10 * h * tx[i] + h01 * x[i + 1] + h11 * h * tx[i + 1];
            py[j] = h00 * y[i] + h10 * h * ty[i] + h01 * y[i + 1] + h11 * h * ty[i + 1];
        }
    }
};

// Heading of the curve at every sample (radians, counter-clockwise from east),
// continued through +-pi so that differences are turns.
std::vector<double> headings(const std::vector<double>& x, const std::vector<double>& y) {
    const std::size_t n = x.size();
    std::vector<double> theta(n, 0.0);
    double previous = 0.0;
    bool known = false;
    for (std::size_t j = 0; j < n; ++j) {
        const std::size_t a = j > 0 ? j - 1 : 0, b = j + 1 < n ? j + 1 : n - 1;
        const double ex = x[b] - x[a], ey = y[b] - y[a];
        double h = previous;
        if (std::hypot(ex, ey) > 1e-9) {
            h = std::atan2(ey, ex);
            if (known) h += 2.0 * M_PI * std::round((previous - h) / (2.0 * M_PI));
            if (!known) {
                // Samples before the first usable heading take it.
                for (std::size_t k = 0; k < j; ++k) theta[k] = h;
            }
            known = true;
        }
        theta[j] = h;
        previous = h;
    }
    return theta;
}

// The smoothing of every sample, in steps: kPositionSmoothing, or more where the
// fixes lie far apart; itself smoothed, so that it changes gently along the road.
std::vector<double> smoothingWidths(const std::vector<double>& knots, std::size_t samples, double step) {
    // The spacing of the fixes at the middle of each gap between them, linear in between.
    std::vector<double> middle, spacing;
    for (std::size_t i = 1; i < knots.size(); ++i) {
        middle.push_back((knots[i - 1] + knots[i]) / 2.0);
        spacing.push_back(knots[i] - knots[i - 1]);
    }
    std::vector<double> sigma = everyRecord(middle, samples, step, [&](std::size_t i) {
        return std::max(kPositionSmoothing, kSpacingSmoothing * spacing[i]) / step;
    });
    return gaussianSmoothed(sigma, kPositionSmoothing / step);
}

double valueAt(const std::vector<double>& v, double index) {
    const double at = std::clamp(index, 0.0, static_cast<double>(v.size() - 1));
    const auto i = static_cast<std::size_t>(at);
    if (i + 1 >= v.size()) return v.back();
    return v[i] + (at - static_cast<double>(i)) * (v[i + 1] - v[i]);
}

}  // namespace

RoadBuild buildRoadProfile(const Track& track, const CheckedTrack& checked, const RoadOptions& options) {
    const double dx = options.dx;
    if (!(dx > 0.0) || !std::isfinite(dx)) return failure("dx must be a number of metres above 0");
    const std::vector<std::size_t>& fixes = checked.accepted;
    if (fixes.size() < 2) return failure(track.file + ": fewer than two GPS positions");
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
        return failure(track.file + ": the track is " + metresText(length) + " long, shorter than dx (" +
                       metresText(dx) + ")");
    const auto perRecord = static_cast<std::size_t>(std::max(1.0, std::ceil(dx / kGridStep - 1e-9)));
    if (steps + 1.0 > static_cast<double>(kMaxRecords) ||
        steps * static_cast<double>(perRecord) + 1.0 > static_cast<double>(kMaxRecords))
        return failure(track.file + ": the track is " + metresText(length) + " long; at dx " +
                       metresText(dx) + " that is more than " + std::to_string(kMaxRecords) + " records");
    const std::size_t records = static_cast<std::size_t>(steps) + 1;
    const std::size_t samples = (records - 1) * perRecord + 1;
    const double step = dx / static_cast<double>(perRecord);

    // The plane, and the curve through the fixes (a fix where the car stood adds nothing).
    const double lon0 = point(0).longitude;
    const GeographicLib::TransverseMercator plane(GeographicLib::Constants::WGS84_a(),
                                                  GeographicLib::Constants::WGS84_f(), 1.0);
    Curve curve;
    for (std::size_t i = 0; i < fixes.size(); ++i) {
        if (i > 0 && !(s[i] > curve.s.back())) continue;
        double x = 0.0, y = 0.0;
        plane.Forward(lon0, point(i).latitude, point(i).longitude, x, y);
        curve.add(s[i], x, y);
    }
    curve.makeTangents();

    std::vector<double> x, y;
    curve.sample(samples, step, x, y);
    const std::vector<double> sigma = smoothingWidths(curve.s, samples, step);
    x = gaussianSmoothed(x, sigma);
    y = gaussianSmoothed(y, sigma);
    const std::vector<double> theta = headings(x, y);

    RoadBuild build;
    RoadProfile& road = build.road;
    road.dx = dx;
    road.trackLength = length;
    road.latitude.resize(records);
    road.longitude.resize(records);
    road.curvature.resize(records);
    const double half = static_cast<double>(perRecord) / 2.0;
    for (std::size_t k = 0; k < records; ++k) {
        const std::size_t j = k * perRecord;
        // The turn over the record's own metre(s), centred on it.
        const double from = std::max(0.0, static_cast<double>(j) - half);
        const double to = std::min(static_cast<double>(samples - 1), static_cast<double>(j) + half);
        road.curvature[k] =
            to > from ? (valueAt(theta, to) - valueAt(theta, from)) / ((to - from) * step) : 0.0;
        plane.Reverse(lon0, x[j], y[j], road.latitude[k], road.longitude[k]);
    }

    // Heights from the fixes that have one.
    std::vector<double> heightAt, height;
    for (std::size_t i = 0; i < fixes.size(); ++i)
        if (std::isfinite(point(i).altitude)) {
            heightAt.push_back(s[i]);
            height.push_back(point(i).altitude);
        }
    road.hasAltitude = !height.empty();
    if (road.hasAltitude) {
        const std::vector<double> raw =
            everyRecord(heightAt, samples, step, [&](std::size_t i) { return height[i]; });
        const std::vector<double> smooth = gaussianSmoothed(raw, kAltitudeSmoothing / step);
        road.altitude.resize(records);
        for (std::size_t k = 0; k < records; ++k) road.altitude[k] = smooth[k * perRecord];
    } else {
        road.altitude.assign(records, 0.0);
    }

    if (checked.timed) {
        road.firstTimeMs = point(0).timeMs;
        road.timeMs = everyRecord(s, records, dx, [&](std::size_t i) {
            return static_cast<double>(point(i).timeMs) - static_cast<double>(road.firstTimeMs);
        });
    }
    if (options.loggedSpeed) {
        const std::vector<double> raw =
            everyRecord(s, records, dx, [&](std::size_t i) { return point(i).speed; });
        road.loggedSpeed = gaussianSmoothed(raw, kPositionSmoothing / dx);
    }
    build.ok = true;
    return build;
}

}  // namespace ralvio::Import
