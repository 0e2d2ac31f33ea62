/*
 * Builds plane roads out of straights and arcs and drives them to produce GPS tracks with
 * repeatable noise. A SyntheticRoad gives the pose at a distance; sampleTrack steps along it, adds
 * drift and jitter, and projects each point to latitude and longitude. insertStand then splices a
 * wait into such a track, and geodesicLength and trackDistanceAt measure along its fixes. The
 * random sequences come from the seeds passed in, so equal arguments repeat the same draws.
 */
#include "SyntheticTracks.h"

#include <GeographicLib/Constants.hpp>
#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/TransverseMercator.hpp>
#include <algorithm>
#include <cmath>
#include <random>

namespace ralvio::test {

SyntheticRoad& SyntheticRoad::straight(double metres) {
    // The new piece starts at the length so far, so the pieces follow one another without gaps,
    // which at() and curvatureAt() count on.
    pieces_.push_back({length(), metres, 0.0});
    return *this;
}

SyntheticRoad& SyntheticRoad::arc(double radius, double degrees) {
    const double turn = degrees * M_PI / 180.0;
    // The length is positive for both directions and the sign of the turn goes into the curvature:
    // radius 30 and -60 degrees give 31.4 m at -1/30. The radius must be above zero.
    pieces_.push_back({length(), radius * std::fabs(turn), (turn < 0 ? -1.0 : 1.0) / radius});
    return *this;
}

double SyntheticRoad::length() const {
    return pieces_.empty() ? 0.0 : pieces_.back().start + pieces_.back().length;
}

SyntheticRoad::Pose SyntheticRoad::at(double s) const {
    Pose p;
    p.heading = startHeading_;
    for (const Piece& piece : pieces_) {
        // Pieces wholly before s count in full, and the one holding s counts up to it. A distance
        // outside the road ends up at its nearer end.
        const double u = std::clamp(s - piece.start, 0.0, piece.length);
        if (piece.curvature == 0.0) {
            p.x += u * std::cos(p.heading);
            p.y += u * std::sin(p.heading);
        } else {
            const double k = piece.curvature, h = p.heading;
            // The integral of the heading's cosine and sine along the arc, which divides by k and
            // so needs the straight handled apart. From heading 0 with k = 0.1, a quarter turn (u
            // = 15.7) moves x and y by 10 each.
            p.x += (std::sin(h + k * u) - std::sin(h)) / k;
            p.y -= (std::cos(h + k * u) - std::cos(h)) / k;
            p.heading = h + k * u;
        }
        if (s <= piece.start + piece.length) break;
    }
    return p;
}

double SyntheticRoad::curvatureAt(double s) const {
    // At a joint the later piece counts, unlike in at(), where the pose is the same from either
    // side. From the road's end on, the last piece's curvature holds.
    for (const Piece& piece : pieces_)
        if (s < piece.start + piece.length) return piece.curvature;
    return pieces_.empty() ? 0.0 : pieces_.back().curvature;
}

SyntheticRoad SyntheticRoad::winding(double length, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    SyntheticRoad road;
    double side = 1.0;
    // Whole pieces are added until the length is reached, so the road usually comes out somewhat
    // longer than asked.
    while (road.length() < length) {
        road.straight(40.0 + 360.0 * unit(random));
        if (unit(random) < 0.5) side = -side;
        if (unit(random) < 0.05) {
            road.arc(10.0 + 5.0 * unit(random), side * 170.0);
        } else {
            // Uniform in the logarithm, so tight bends are as well represented as wide ones: a
            // draw of 0.5 gives 89 m, not the 210 m midway.
            const double radius = 20.0 * std::pow(20.0, unit(random));  // 20 .. 400 m
            road.arc(radius, side * (20.0 + 120.0 * unit(random)));
        }
    }
    return road;
}

Import::Track sampleTrack(const SyntheticRoad& road, const Sampling& sampling,
                          std::vector<double>* roadDistance) {
    if (roadDistance) roadDistance->clear();
    Import::Track track;
    track.file = "synthetic.gpx";
    track.originKind = Import::OriginKind::Line;
    track.timesAbsolute = true;
    const GeographicLib::TransverseMercator plane(GeographicLib::Constants::WGS84_a(),
                                                  GeographicLib::Constants::WGS84_f(), 1.0);
    double x0 = 0.0, y0 = 0.0;
    // The central meridian runs through the start, where the scale is 1, so metres in the plane
    // stay close to metres on the ground. The offset found here puts the road's origin at the
    // sampling position.
    plane.Forward(sampling.longitude, sampling.latitude, sampling.longitude, x0, y0);

    std::mt19937 random(sampling.seed);
    std::normal_distribution<double> normal(0.0, 1.0);
    const double dt = 1.0 / sampling.rateHz;
    // The wander: a slow random process, itself smoothed over as long again (a
    // receiver's errors change smoothly), so it bends the trace but never kinks it.
    const double keep = std::exp(-dt / sampling.driftSeconds);
    const double follow = keep;
    // The wander starts with its full spread, so the first fixes are as far off the road as later
    // ones may be.
    double wanderX = sampling.drift * normal(random), wanderY = sampling.drift * normal(random);
    double driftX = wanderX, driftY = wanderY;
    double s = 0.0;
    for (int64_t k = 0;; ++k) {
        const SyntheticRoad::Pose p = road.at(s);
        Import::TrackPoint point;
        const double x = x0 + p.x + driftX + sampling.jitter * normal(random);
        const double y = y0 + p.y + driftY + sampling.jitter * normal(random);
        plane.Reverse(sampling.longitude, x, y, point.latitude, point.longitude);
        if (sampling.times)
            point.timeMs = sampling.startMs + std::llround(static_cast<double>(k) * dt * 1000.0);
        if (sampling.heights) point.altitude = sampling.heightAt ? sampling.heightAt(s) : 150.0;
        const double v = sampling.speedAt ? sampling.speedAt(s) : sampling.speed;
        if (sampling.loggedSpeed) point.speed = v;
        point.origin = k + 2;
        track.points.push_back(point);
        if (roadDistance) roadDistance->push_back(s);
        // Checked after the fix is stored, and s is cut to the length below, so the last fix lies
        // exactly at the road's end. The speed must stay above zero for the drive to get there.
        if (s >= road.length()) break;
        s = std::min(road.length(), s + v * dt);
        // Makes up for what the decay takes away: keep² · drift² + (1 - keep²) · drift² = drift²,
        // so the wander's sigma stays the same at any rate.
        const double spread = sampling.drift * std::sqrt(1.0 - keep * keep);
        wanderX = keep * wanderX + spread * normal(random);
        wanderY = keep * wanderY + spread * normal(random);
        driftX = follow * driftX + (1.0 - follow) * wanderX;
        driftY = follow * driftY + (1.0 - follow) * wanderY;
    }
    return track;
}

void insertStand(Import::Track& track, const Stand& stand) {
    // A copy, because the insertion below can move the points and the spot's own speed is changed
    // at the end. An atFix beyond the track throws.
    const Import::TrackPoint spot = track.points.at(stand.atFix);
    std::mt19937 random(stand.seed);
    std::normal_distribution<double> normal(0.0, 1.0);
    std::uniform_real_distribution<double> atRest(0.1, 0.4);
    const double dt = 1.0 / stand.rateHz;
    const double keep = std::exp(-dt / 10.0);  // the wander changes over some 10 s
    const double spread = stand.wander * std::sqrt(1.0 - keep * keep);
    constexpr double kMetresPerDegree = 111'195.0;
    const double east = kMetresPerDegree * std::cos(spot.latitude * M_PI / 180.0);
    double wx = 0.0, wy = 0.0;
    std::vector<Import::TrackPoint> waiting;
    const auto count = static_cast<int64_t>(std::llround(stand.seconds * stand.rateHz));
    for (int64_t j = 1; j <= count; ++j) {
        wx = keep * wx + spread * normal(random);
        wy = keep * wy + spread * normal(random);
        Import::TrackPoint p = spot;
        p.latitude += wy / kMetresPerDegree;
        p.longitude += wx / east;
        if (spot.hasTime()) p.timeMs = spot.timeMs + std::llround(static_cast<double>(j) * dt * 1000.0);
        if (spot.hasAltitude()) p.altitude = spot.altitude + 0.5 * normal(random);
        if (spot.hasSpeed()) p.speed = atRest(random);
        waiting.push_back(p);
    }
    // Equals the last waiting fix's offset from the spot, so the drive resumes after the interval
    // it had before: 60 s at 1 Hz adds 60 fixes and moves the rest by 60,000 ms.
    const auto shift = std::llround(static_cast<double>(count) * dt * 1000.0);
    // Done before the insertion, while atFix + 1 is still the first fix of the onward drive;
    // afterwards the waiting fixes would be shifted too.
    for (std::size_t i = stand.atFix + 1; i < track.points.size(); ++i)
        if (track.points[i].hasTime()) track.points[i].timeMs += shift;
    track.points.insert(track.points.begin() + static_cast<std::ptrdiff_t>(stand.atFix) + 1, waiting.begin(),
                        waiting.end());
    if (spot.hasSpeed()) track.points[stand.atFix].speed = atRest(random);
    for (std::size_t i = 0; i < track.points.size(); ++i)
        track.points[i].origin = static_cast<int64_t>(i) + 2;
}

double geodesicLength(const Import::Track& track) {
    double total = 0.0;
    const Import::TrackPoint* last = nullptr;
    for (const Import::TrackPoint& p : track.points) {
        if (std::isnan(p.latitude) || std::isnan(p.longitude)) continue;
        if (last) {
            double metres = 0.0;
            GeographicLib::Geodesic::WGS84().Inverse(last->latitude, last->longitude, p.latitude, p.longitude,
                                                     metres);
            total += metres;
        }
        last = &p;
    }
    return total;
}

double trackDistanceAt(const Import::Track& track, const std::vector<double>& roadDistance, double s) {
    double along = 0.0;
    for (std::size_t i = 1; i < track.points.size() && i < roadDistance.size(); ++i) {
        const Import::TrackPoint &a = track.points[i - 1], &b = track.points[i];
        double metres = 0.0;
        GeographicLib::Geodesic::WGS84().Inverse(a.latitude, a.longitude, b.latitude, b.longitude, metres);
        // Shares the chord between two fixes in proportion to the road between them: with fixes at
        // 10 and 12 m, s = 11 takes half the chord. Past the last fix, the whole length is
        // returned.
        if (roadDistance[i] >= s) {
            const double span = roadDistance[i] - roadDistance[i - 1];
            return along + (span > 0 ? (s - roadDistance[i - 1]) / span : 0.0) * metres;
        }
        along += metres;
    }
    return along;
}

}  // namespace ralvio::test
