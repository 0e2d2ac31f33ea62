#pragma once
// Roads of known shape and the GPS logs a receiver would record along them:
// straights and arcs in a plane (east x, north y, metres), driven at a speed,
// sampled at a rate, with the receiver's noise (a slow drift and fix-to-fix
// jitter), placed on the earth by a transverse Mercator projection.
#include <cstdint>
#include <functional>
#include <vector>

#include "import/TrackPoint.h"

namespace ralvio::test {

class SyntheticRoad {
public:
    SyntheticRoad& straight(double metres);
    // An arc of `radius` metres turning `degrees` (> 0 to the left).
    SyntheticRoad& arc(double radius, double degrees);

    double length() const;
    struct Pose {
        double x = 0, y = 0, heading = 0;  // heading: radians counter-clockwise from east
    };
    Pose at(double s) const;
    double curvatureAt(double s) const;  // rad/m, > 0 to the left

    // A winding rally road: straights, bends of every radius, now and then a hairpin.
    static SyntheticRoad winding(double length, uint32_t seed);

private:
    struct Piece {
        double start, length, curvature;
    };
    std::vector<Piece> pieces_;
    double startHeading_ = 0.3;
};

struct Sampling {
    double rateHz = 10.0;
    double speed = 20.0;                      // m/s, when speedAt is not set
    std::function<double(double s)> speedAt;  // m/s at distance s
    double jitter = 0.0;                      // m, fix-to-fix noise (sigma per axis)
    double drift = 0.0;                       // m, slow wander (sigma per axis, before smoothing)
    double driftSeconds = 10.0;               // how long the wander takes to change
    uint32_t seed = 1;
    double latitude = 61.5, longitude = 23.8;  // where the road starts
    int64_t startMs = 1'700'000'000'000;       // UTC of the first fix
    bool times = true;
    bool heights = true;
    std::function<double(double s)> heightAt;  // m; 150 m when not set
    bool loggedSpeed = false;                  // write the true speed into each fix
};

// A wait in a drive: the receiver stands `seconds` at fix `atFix` (the times of
// the fixes after it move on by as much) and reports fixes at `rateHz` that
// wander about the spot, a slow random walk of `wander` metres (sigma per axis).
// Their speed, where the log has speeds, is a receiver's at rest (0.1-0.4 m/s);
// their height the spot's within a metre. Lines are counted again from 2.
struct Stand {
    std::size_t atFix = 0;
    double seconds = 60.0;
    double rateHz = 1.0;
    double wander = 3.0;
    uint32_t seed = 1;
};
void insertStand(Import::Track& track, const Stand& stand);

// The fixes of one drive along `road`, from its start to its end; lines count
// from 2. `roadDistance` receives the true distance along the road of each fix.
Import::Track sampleTrack(const SyntheticRoad& road, const Sampling& sampling,
                          std::vector<double>* roadDistance = nullptr);

// The distance along the track's fixes (their geodesic length) up to where the
// drive was `s` metres along the road; `roadDistance` as sampleTrack gave it.
double trackDistanceAt(const Import::Track& track, const std::vector<double>& roadDistance, double s);

// The geodesic length of a track's fixes in order (those with a position).
double geodesicLength(const Import::Track& track);

}  // namespace ralvio::test
