#pragma once
// Gaussian smoothing of samples taken at equal steps (along the road).
#include <span>
#include <vector>

namespace ralvio::Import {

// Each sample becomes the Gaussian-weighted mean of its neighbours, `sigma`
// given in steps and the kernel cut at four sigma. Beyond the ends the samples
// continue mirrored through the end sample (point reflection), so a straight
// line stays straight to its very ends and an end keeps its slope. A sigma of 0
// or less, or fewer than two samples, leaves the samples as they are.
std::vector<double> gaussianSmoothed(std::span<const double> samples, double sigma);

// The same with a sigma of its own for every sample (in steps, as many as the
// samples): wide where the fixes lie far apart, narrow where they are close.
std::vector<double> gaussianSmoothed(std::span<const double> samples, std::span<const double> sigma);

}  // namespace ralvio::Import
