#pragma once
// The road of one demo stage: a plan of straights, corners and crests, and the
// geometry sampled every metre along it (curvature, heading, plane position,
// altitude). Road coordinate u runs from 0 at the first measured record to
// length() at the last; a straight run-in and run-out lie beyond both ends so
// the cameras always see road.
#include <cstdint>
#include <vector>

namespace demo {

struct Corner {
    double start = 0.0;  // u where the curvature begins to build
    double end = 0.0;    // u where it is back to 0
    int direction = 1;   // +1 left, -1 right
    int severity = 4;    // 1 slowest .. 6 fastest; 0 hairpin
    double turnRadians = 0.0;
    bool longCorner = false;
    bool tightens = false;
    bool dontCut = false;
};

struct Crest {
    double at = 0.0;  // u of the top
};

struct RoadParams {
    double length = 3000.0;     // metres of measured road
    double runIn = 400.0;       // straight before u = 0 and after the end
    double startHeading = 0.0;  // radians, 0 = east, counter-clockwise
    double baseAltitude = 150.0;
};

class Road {
public:
    static Road generate(uint64_t seed, const RoadParams& params);

    double length() const { return length_; }
    double runIn() const { return runIn_; }

    // Geometry at road coordinate u (clamped to the sampled span); linear between samples.
    double curvatureAt(double u) const;  // rad/m, > 0 bends left
    double headingAt(double u) const;    // rad, counter-clockwise from east
    double xAt(double u) const;          // metres east of the start
    double yAt(double u) const;          // metres north of the start
    double altitudeAt(double u) const;   // metres
    double slopeAt(double u) const;      // rise per metre

    const std::vector<Corner>& corners() const { return corners_; }
    const std::vector<Crest>& crests() const { return crests_; }

private:
    double sample(const std::vector<double>& v, double u) const;
    double length_ = 0.0, runIn_ = 0.0;
    std::vector<double> curvature_, heading_, x_, y_, altitude_;  // index k at u = k - runIn
    std::vector<Corner> corners_;
    std::vector<Crest> crests_;
};

}  // namespace demo
