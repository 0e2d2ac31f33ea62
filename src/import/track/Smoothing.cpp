/*
 * Takes weighted means of a series with a symmetric bell of weights, either one bell for the whole
 * series or one per sample. Both overloads read the input span and write to a separate copy, so a
 * smoothed value never feeds into its neighbours' sums. Only half of a kernel is stored,
 * normalised as if both halves were there. The per-sample overload gets its weights from Kernels,
 * whose radius limit keeps the mirrored reads inside the series.
 */
#include "import/track/Smoothing.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace ralvio::Import {

std::vector<double> gaussianSmoothed(std::span<const double> samples, double sigma) {
    const std::size_t n = samples.size();
    std::vector<double> out(samples.begin(), samples.end());
    // The negated test also turns away a NaN sigma, which `sigma <= 0.0` would let through.
    if (n < 2 || !(sigma > 0.0)) return out;

    // Mirrored through an end, a sample reaches at most n - 1 steps beyond it.
    const auto radius =
        static_cast<std::ptrdiff_t>(std::min<double>(std::ceil(4.0 * sigma), static_cast<double>(n - 1)));
    std::vector<double> weight(static_cast<std::size_t>(radius) + 1);
    double total = 0.0;
    // A weight off the centre serves two neighbours and so counts twice in the total; after the
    // division a constant series comes out unchanged.
    for (std::ptrdiff_t d = 0; d <= radius; ++d) {
        weight[static_cast<std::size_t>(d)] = std::exp(-0.5 * static_cast<double>(d * d) / (sigma * sigma));
        total += d == 0 ? weight[0] : 2.0 * weight[static_cast<std::size_t>(d)];
    }
    for (double& w : weight) w /= total;

    const auto last = static_cast<std::ptrdiff_t>(n) - 1;
    // Samples 3, 5, 7 continue to the left as 2 * 3 - 5 = 1 and 2 * 3 - 7 = -1. The mirrored index
    // stays valid only while the radius is at most n - 1.
    const auto at = [&](std::ptrdiff_t i) {
        if (i < 0) return 2.0 * samples[0] - samples[static_cast<std::size_t>(-i)];
        if (i > last)
            return 2.0 * samples[static_cast<std::size_t>(last)] -
                   samples[static_cast<std::size_t>(2 * last - i)];
        return samples[static_cast<std::size_t>(i)];
    };
    for (std::ptrdiff_t i = 0; i <= last; ++i) {
        double sum = weight[0] * samples[static_cast<std::size_t>(i)];
        // The whole kernel fits inside the series here, so the range checks of at() can be skipped
        // with the same result.
        if (i >= radius && i + radius <= last) {
            for (std::ptrdiff_t d = 1; d <= radius; ++d)
                sum += weight[static_cast<std::size_t>(d)] *
                       (samples[static_cast<std::size_t>(i - d)] + samples[static_cast<std::size_t>(i + d)]);
        } else {
            for (std::ptrdiff_t d = 1; d <= radius; ++d)
                sum += weight[static_cast<std::size_t>(d)] * (at(i - d) + at(i + d));
        }
        out[static_cast<std::size_t>(i)] = sum;
    }
    return out;
}

namespace {

// Kernels of the sigmas in use, normalised, from the centre out; sigmas are
// taken to the nearest quarter step so that a few kernels serve a whole road.
class Kernels {
public:
    explicit Kernels(std::size_t samples) : maxRadius_(samples > 0 ? samples - 1 : 0) {}
    const std::vector<double>& of(double sigma) {
        // Sigma 1.3 gives 5.2, so key 5, spread 1.25 and radius 5. Key 0 must not occur: it would
        // divide by a spread of zero.
        const long quarter = std::lround(sigma * 4.0);
        auto [it, added] = kernels_.try_emplace(quarter);
        // The reference handed out survives later insertions, as std::map does not move its
        // values.
        if (!added) return it->second;
        const double s = static_cast<double>(quarter) / 4.0;
        const auto radius =
            static_cast<std::size_t>(std::min<double>(std::ceil(4.0 * s), static_cast<double>(maxRadius_)));
        std::vector<double>& w = it->second;
        w.resize(radius + 1);
        double total = 0.0;
        for (std::size_t d = 0; d <= radius; ++d) {
            w[d] = std::exp(-0.5 * static_cast<double>(d * d) / (s * s));
            total += d == 0 ? w[0] : 2.0 * w[d];
        }
        for (double& v : w) v /= total;
        return w;
    }

private:
    std::size_t maxRadius_;
    std::map<long, std::vector<double>> kernels_;
};

}  // namespace

std::vector<double> gaussianSmoothed(std::span<const double> samples, std::span<const double> sigma) {
    const std::size_t n = samples.size();
    std::vector<double> out(samples.begin(), samples.end());
    if (n < 2 || sigma.size() != n) return out;
    const auto last = static_cast<std::ptrdiff_t>(n) - 1;
    const auto at = [&](std::ptrdiff_t i) {
        if (i < 0) return 2.0 * samples[0] - samples[static_cast<std::size_t>(-i)];
        if (i > last)
            return 2.0 * samples[static_cast<std::size_t>(last)] -
                   samples[static_cast<std::size_t>(2 * last - i)];
        return samples[static_cast<std::size_t>(i)];
    };
    Kernels kernels(n);
    for (std::ptrdiff_t i = 0; i <= last; ++i) {
        // From 0.125 up a sigma rounds to at least one quarter step (0.125 * 4 = 0.5, rounded away
        // from zero). A smaller one, or NaN, leaves the sample as copied into out.
        if (!(sigma[static_cast<std::size_t>(i)] >= 0.125)) continue;
        const std::vector<double>& w = kernels.of(sigma[static_cast<std::size_t>(i)]);
        const auto radius = static_cast<std::ptrdiff_t>(w.size()) - 1;
        double sum = w[0] * samples[static_cast<std::size_t>(i)];
        for (std::ptrdiff_t d = 1; d <= radius; ++d)
            sum += w[static_cast<std::size_t>(d)] * (at(i - d) + at(i + d));
        out[static_cast<std::size_t>(i)] = sum;
    }
    return out;
}

}  // namespace ralvio::Import
