/*
 * Walks the fixes once and copies them to a new list, putting interpolated points along the WGS84
 * geodesic before a fix that lies too far from the last sound one. The new list replaces the
 * track's own only after the walk, and only when a gap was bridged.
 */
#include "import/GapBridge.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#include <cmath>
#include <vector>

#include "import/track/TrackChecks.h"

namespace ralvio::Import {

namespace {

// NaN and infinity fail here, and so does exactly 0/0, which counts as no position at all.
bool soundPosition(const TrackPoint& p) {
    return std::isfinite(p.latitude) && std::isfinite(p.longitude) && std::fabs(p.latitude) <= 90.0 &&
           std::fabs(p.longitude) <= 180.0 && !(p.latitude == 0.0 && p.longitude == 0.0);
}

double between(double a, double b, double f) {
    if (std::isnan(a) || std::isnan(b)) return kMissing;
    return a + f * (b - a);
}

}  // namespace

BridgedGaps bridgeGaps(Track& track, std::size_t maxPoints) {
    BridgedGaps result;
    const GeographicLib::Geodesic& earth = GeographicLib::Geodesic::WGS84();
    std::vector<TrackPoint> out;
    std::size_t added = 0;
    // Points into track.points, so that list must not change before the loop is over. Fixes
    // without a sound position are copied but do not move it, so a gap is measured across them.
    const TrackPoint* last = nullptr;  // the last fix with a sound position
    for (const TrackPoint& p : track.points) {
        if (!soundPosition(p)) {
            out.push_back(p);
            continue;
        }
        if (last && added < maxPoints && last->hasTime() == p.hasTime() &&
            (!p.hasTime() || p.timeMs >= last->timeMs) && !isGpsJump(*last, p, p.hasTime())) {
            double metres = 0.0;
            earth.Inverse(last->latitude, last->longitude, p.latitude, p.longitude, metres);
            if (metres > kBridgedGap) {
                const GeographicLib::GeodesicLine line =
                    earth.InverseLine(last->latitude, last->longitude, p.latitude, p.longitude);
                // A gap of 1750 m is cut into 175 pieces by 174 points, 10 m apart. At 5000 m the
                // limit of 200 pieces holds and the points lie 25 m apart.
                int n = static_cast<int>(std::floor(metres / kBridgeStep));
                if (n > kMaxBridgePoints) n = kMaxBridgePoints;
                // added is below maxPoints here, so the unsigned difference cannot wrap round.
                if (static_cast<std::size_t>(n) > maxPoints - added) n = static_cast<int>(maxPoints - added);
                for (int i = 1; i < n; ++i) {
                    const double f = static_cast<double>(i) / n;
                    TrackPoint q;
                    line.Position(f * metres, q.latitude, q.longitude);
                    q.altitude = between(last->altitude, p.altitude, f);
                    q.speed = between(last->speed, p.speed, f);
                    // Without times on both sides q keeps the time a new TrackPoint starts with.
                    if (p.hasTime())
                        q.timeMs = last->timeMs + std::llround(f * (static_cast<double>(p.timeMs) -
                                                                    static_cast<double>(last->timeMs)));
                    q.origin = p.origin;
                    out.push_back(q);
                }
                added += static_cast<std::size_t>(n > 1 ? n - 1 : 0);
                ++result.gaps;
                if (metres > result.longest) result.longest = metres;
            }
        }
        out.push_back(p);
        last = &p;
    }
    if (result.gaps > 0) track.points = std::move(out);
    return result;
}

}  // namespace ralvio::Import
