#include "RoadModel.h"

#include <algorithm>
#include <cmath>

#include "DemoRandom.h"

namespace demo {
namespace {

// Radius of each corner severity (index 0 is the hairpin), metres.
constexpr double kRadius[7] = {11.0, 20.0, 32.0, 50.0, 80.0, 130.0, 220.0};

struct CornerShape {
    Corner corner;
    double kappa = 0.0;  // signed body curvature
    double ramp = 0.0;   // length of each transition
    double hold = 0.0;   // length of the constant (or tightening) part
};

double cornerCurvature(const CornerShape& c, double u) {
    double t = u - c.corner.start;
    double total = 2 * c.ramp + c.hold;
    if (t < 0 || t > total) return 0.0;
    double k = c.kappa;
    if (c.corner.tightens && c.hold > 0) {
        // the curvature grows through the body, then eases out from the tighter value
        double f = std::clamp((t - c.ramp) / c.hold, 0.0, 1.0);
        if (t > c.ramp + c.hold) f = 1.0;
        k *= 1.0 + 0.4 * f;
    }
    if (t < c.ramp) return k * t / c.ramp;
    if (t > c.ramp + c.hold) return k * (total - t) / c.ramp;
    return k;
}

enum class CornerKind { Any, Hairpin, Quick };

CornerShape makeCorner(DemoRandom& rnd, double start, int direction, CornerKind kind) {
    CornerShape s;
    int severity = rnd.integer(0, 19);
    // mostly medium corners, a few slow ones and the odd hairpin
    static const int kSeverityTable[20] = {0, 1, 1, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6};
    static const int kQuickTable[4] = {2, 3, 3, 4};
    if (kind == CornerKind::Hairpin) {
        severity = 0;
    } else if (kind == CornerKind::Quick) {
        severity = kQuickTable[severity % 4];
    } else {
        severity = kSeverityTable[severity];
    }
    double radius = kRadius[severity] * rnd.range(0.9, 1.1);
    double turn;
    if (kind == CornerKind::Quick) {
        turn = rnd.range(0.45, 0.9);
    } else if (severity == 0) {
        turn = rnd.range(2.6, 3.0);
    } else if (severity <= 2) {
        turn = rnd.range(1.0, 2.0);
    } else if (severity <= 4) {
        turn = rnd.range(0.5, 1.7);
    } else {
        turn = rnd.range(0.3, 0.8);
    }
    s.corner.start = start;
    s.corner.direction = direction;
    s.corner.severity = severity;
    s.corner.turnRadians = turn;
    s.corner.longCorner = severity >= 3 && turn > 1.6;
    s.corner.tightens = severity >= 2 && !s.corner.longCorner && rnd.chance(0.2);
    s.corner.dontCut = severity >= 2 && severity <= 4 && rnd.chance(0.25);
    s.kappa = direction / radius;
    double arc = turn * radius;  // what a plain arc of this turn would need
    s.ramp = std::clamp(radius * 0.45, 6.0, 30.0);
    if (arc < 2 * s.ramp) {
        s.ramp = arc;  // two ramps with no body turn as much as one arc of the ramp's length
        s.hold = 0.0;
    } else {
        s.hold = arc - s.ramp;  // each ramp turns half as much as the same length of arc
    }
    s.corner.end = start + 2 * s.ramp + s.hold;
    return s;
}

}  // namespace

Road Road::generate(uint64_t seed, const RoadParams& params) {
    DemoRandom rnd(seed);
    Road road;
    road.length_ = params.length;
    road.runIn_ = params.runIn;

    // The plan: a start straight, then corners and straights up to a finish straight.
    std::vector<CornerShape> shapes;
    double u = rnd.range(60.0, 110.0);
    double drift = 0.0;  // heading change so far, kept bounded so the road wanders but does not loop
    const double lastCornerEnd = params.length - std::min(180.0, 0.2 * params.length);
    int series = 0;  // quick corners still to come in a twisty section
    int lastDirection = 1;
    while (true) {
        int direction = rnd.chance(0.5) ? 1 : -1;
        if (series > 0) direction = -lastDirection;
        if (drift > 1.4) direction = -1;
        if (drift < -1.4) direction = 1;
        // every stage gets at least one hairpin, early enough to be on the shortest roads
        CornerKind kind =
            shapes.size() == 2 ? CornerKind::Hairpin : (series > 0 ? CornerKind::Quick : CornerKind::Any);
        CornerShape shape = makeCorner(rnd, u, direction, kind);
        if (shape.corner.end > lastCornerEnd) shape = makeCorner(rnd, u, direction, CornerKind::Quick);
        if (shape.corner.end > lastCornerEnd) break;
        drift += direction * shape.corner.turnRadians * (shape.corner.tightens ? 1.2 : 1.0);
        shapes.push_back(shape);
        lastDirection = direction;
        u = shape.corner.end;
        double straight;
        if (series > 0) {
            --series;
            straight = rnd.range(6.0, 40.0);
        } else if (shapes.size() == 2) {
            straight = rnd.range(2.0, 10.0);  // and the hairpin comes straight after this one
        } else {
            double pick = rnd.unit();  // mostly short straights, now and then a long one to go flat out
            straight = pick < 0.15 ? rnd.range(2.0, 10.0)
                                   : (pick < 0.22 ? rnd.range(400.0, 520.0) : rnd.range(25.0, 170.0));
            if (kind == CornerKind::Any && rnd.chance(0.25)) series = 3;
        }
        if (straight > 110.0 && rnd.chance(0.55))
            road.crests_.push_back({u + straight * rnd.range(0.35, 0.65)});
        u += straight;
    }
    for (const CornerShape& s : shapes) road.corners_.push_back(s.corner);

    // Hills: two slow waves plus a sharp bump at each crest.
    double p1 = rnd.range(0, 2 * M_PI), p2 = rnd.range(0, 2 * M_PI);
    double a1 = rnd.range(12.0, 25.0), a2 = rnd.range(4.0, 9.0);
    auto altitude = [&](double v) {
        double h = params.baseAltitude + a1 * std::sin(2 * M_PI * v / 1700.0 + p1) +
                   a2 * std::sin(2 * M_PI * v / 520.0 + p2);
        for (const Crest& c : road.crests_) h += 3.5 * std::exp(-std::pow((v - c.at) / 16.0, 2));
        return h;
    };

    const int samples = static_cast<int>(std::ceil(params.length + 2 * params.runIn)) + 1;
    road.curvature_.resize(samples);
    road.heading_.resize(samples);
    road.x_.resize(samples);
    road.y_.resize(samples);
    road.altitude_.resize(samples);
    std::size_t next = 0;  // first shape that may still cover the sample
    for (int k = 0; k < samples; ++k) {
        double v = k - params.runIn;
        double kappa = 0.0;
        while (next < shapes.size() && shapes[next].corner.end < v) ++next;
        for (std::size_t j = next; j < shapes.size() && shapes[j].corner.start <= v; ++j)
            kappa += cornerCurvature(shapes[j], v);
        road.curvature_[k] = kappa;
        road.altitude_[k] = altitude(v);
    }
    road.heading_[0] = params.startHeading;
    road.x_[0] = -params.runIn * std::cos(params.startHeading);
    road.y_[0] = -params.runIn * std::sin(params.startHeading);
    for (int k = 1; k < samples; ++k) {
        road.heading_[k] = road.heading_[k - 1] + 0.5 * (road.curvature_[k - 1] + road.curvature_[k]);
        double mid = 0.5 * (road.heading_[k - 1] + road.heading_[k]);
        road.x_[k] = road.x_[k - 1] + std::cos(mid);
        road.y_[k] = road.y_[k - 1] + std::sin(mid);
    }
    return road;
}

double Road::sample(const std::vector<double>& v, double u) const {
    double k = std::clamp(u + runIn_, 0.0, static_cast<double>(v.size() - 1));
    std::size_t i = static_cast<std::size_t>(k);
    if (i + 1 >= v.size()) return v.back();
    double f = k - static_cast<double>(i);
    return v[i] + (v[i + 1] - v[i]) * f;
}

double Road::curvatureAt(double u) const {
    return sample(curvature_, u);
}
double Road::headingAt(double u) const {
    return sample(heading_, u);
}
double Road::xAt(double u) const {
    return sample(x_, u);
}
double Road::yAt(double u) const {
    return sample(y_, u);
}
double Road::altitudeAt(double u) const {
    return sample(altitude_, u);
}
double Road::slopeAt(double u) const {
    return (altitudeAt(u + 2.0) - altitudeAt(u - 2.0)) / 4.0;
}

}  // namespace demo
