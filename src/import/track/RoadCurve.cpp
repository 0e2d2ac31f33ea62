#include "import/track/RoadCurve.h"

#include <algorithm>
#include <cmath>

#include "import/track/Smoothing.h"

namespace ralvio::Import {

namespace {

// Tangents (per metre) from the chord over both neighbours: a short noisy step
// next to a long one cannot turn the curve.
void tangents(const RoadCurve& c, std::vector<double>& tx, std::vector<double>& ty) {
    const std::size_t n = c.s.size();
    tx.assign(n, 0.0);
    ty.assign(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t a = i > 0 ? i - 1 : 0, b = i + 1 < n ? i + 1 : n - 1;
        const double span = c.s[b] - c.s[a];
        if (span > 0.0) {
            tx[i] = (c.x[b] - c.x[a]) / span;
            ty[i] = (c.y[b] - c.y[a]) / span;
        }
    }
}

// The cubic (Hermite) curve through the knots at 0, step, 2 step, ...
void sample(const RoadCurve& c, std::size_t count, double step, std::vector<double>& px,
            std::vector<double>& py) {
    const std::size_t n = c.s.size();
    px.assign(count, c.x.empty() ? 0.0 : c.x.front());
    py.assign(count, c.y.empty() ? 0.0 : c.y.front());
    if (n < 2) return;
    std::vector<double> tx, ty;
    tangents(c, tx, ty);
    std::size_t i = 0;
    for (std::size_t j = 0; j < count; ++j) {
        const double at = static_cast<double>(j) * step;
        while (i + 2 < n && c.s[i + 1] < at) ++i;
        const double h = c.s[i + 1] - c.s[i];
        const double u = std::clamp((at - c.s[i]) / h, 0.0, 1.0);
        const double u2 = u * u, u3 = u2 * u;
        const double h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
        px[j] = h00 * c.x[i] + h10 * h * tx[i] + h01 * c.x[i + 1] + h11 * h * tx[i + 1];
        py[j] = h00 * c.y[i] + h10 * h * ty[i] + h01 * c.y[i + 1] + h11 * h * ty[i + 1];
    }
}

// Heading of the curve at every sample, continued through +-pi so that
// differences are turns.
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
// knots lie far apart; widening no faster than kSmoothingSlope, and itself
// smoothed, so that it changes gently along the road.
std::vector<double> smoothingWidths(const std::vector<double>& knots, std::size_t samples, double step) {
    if (knots.size() < 2) return std::vector<double>(samples, kPositionSmoothing / step);
    // The spacing of the knots at the middle of each gap between them, linear in between.
    std::vector<double> middle, spacing;
    for (std::size_t i = 1; i < knots.size(); ++i) {
        middle.push_back((knots[i - 1] + knots[i]) / 2.0);
        spacing.push_back(knots[i] - knots[i - 1]);
    }
    std::vector<double> sigma = everyStep(middle, samples, step, [&](std::size_t i) {
        return std::max(kPositionSmoothing, kSpacingSmoothing * spacing[i]) / step;
    });
    for (std::size_t j = 1; j < samples; ++j) sigma[j] = std::min(sigma[j], sigma[j - 1] + kSmoothingSlope);
    for (std::size_t j = samples - 1; j-- > 0;) sigma[j] = std::min(sigma[j], sigma[j + 1] + kSmoothingSlope);
    return gaussianSmoothed(sigma, kPositionSmoothing / step);
}

}  // namespace

CurveSamples smoothedSamples(const RoadCurve& curve, std::size_t count, double step) {
    CurveSamples out;
    sample(curve, count, step, out.x, out.y);
    const std::vector<double> sigma = smoothingWidths(curve.s, count, step);
    out.x = gaussianSmoothed(out.x, sigma);
    out.y = gaussianSmoothed(out.y, sigma);
    out.heading = headings(out.x, out.y);
    return out;
}

double valueAt(const std::vector<double>& v, double index) {
    const double at = std::clamp(index, 0.0, static_cast<double>(v.size() - 1));
    const auto i = static_cast<std::size_t>(at);
    if (i + 1 >= v.size()) return v.back();
    return v[i] + (at - static_cast<double>(i)) * (v[i + 1] - v[i]);
}

}  // namespace ralvio::Import
