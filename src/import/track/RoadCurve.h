#pragma once
// The road as a smooth curve in a plane: knots (the fixes, or the spot where the
// logger stood) at distances along the road, joined by a cubic curve, taken at
// equal steps, smoothed, and its heading. RoadProfile lays the records on it.
#include <cstddef>
#include <vector>

namespace ralvio::Import {

// m: the smoothing (Gaussian sigma) of the positions before the heading is taken.
// Removes the fix-to-fix jitter of a receiver; a hairpin of 10 m radius keeps its
// curvature (a symmetric smoothing keeps the heading of a circle exactly).
inline constexpr double kPositionSmoothing = 6.0;
// Where the fixes lie farther apart (a log of one fix a second), the smoothing
// is this many times their spacing instead: the receiver's noise then turns the
// trace at every fix, and only a wider smoothing tells it from the road's bends.
inline constexpr double kSpacingSmoothing = 1.25;
// m of smoothing a metre: how fast the smoothing may widen along the road. A
// smoothing that widens faster than itself (a fix every 5 m, then a gap of
// 500 m in the log) takes neighbouring points from very different stretches
// and bends a straight chord.
inline constexpr double kSmoothingSlope = 0.25;

struct RoadCurve {
    std::vector<double> s, x, y;  // knots: distance along the road (ascending), position in the plane

    void add(double si, double xi, double yi) {
        s.push_back(si);
        x.push_back(xi);
        y.push_back(yi);
    }
};

// The curve at 0, step, 2 step, ... (`count` samples; past the last knot its
// end), smoothed; a single knot gives its position throughout.
struct CurveSamples {
    std::vector<double> x, y;
    std::vector<double> heading;  // radians counter-clockwise from east, continued through +-pi
};
CurveSamples smoothedSamples(const RoadCurve& curve, std::size_t count, double step);

// v at a fractional index, linear between samples, the ends beyond them.
double valueAt(const std::vector<double>& v, double index);

// A quantity known at distances s (ascending, repeats allowed), taken every
// step: linear between them; where several share a distance the last of them;
// before the first and after the last distance the end value.
template <typename Value>
std::vector<double> everyStep(const std::vector<double>& s, std::size_t count, double step, Value value) {
    std::vector<double> out(count);
    const std::size_t n = s.size();
    std::size_t i = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const double at = static_cast<double>(k) * step;
        while (i + 1 < n && s[i + 1] <= at) ++i;
        if (i + 1 >= n || at <= s[i]) {
            out[k] = value(i);
        } else {
            const double u = (at - s[i]) / (s[i + 1] - s[i]);
            out[k] = value(i) + u * (value(i + 1) - value(i));
        }
    }
    return out;
}

}  // namespace ralvio::Import
