#include "import/track/PaceModel.h"

#include <algorithm>
#include <cmath>

#include "common/Numbers.h"

namespace ralvio::Import {

namespace {

// The forward pass integrates in steps of at most a metre, so a coarse dx does
// not overshoot where the power limit takes over from traction.
constexpr double kIntegrationStep = 1.0;

// Below this the time table counts a record as standing still (as the program does).
constexpr double kMovingSpeed = 0.1;

double cornerSpeed(double curvature, const TopCarLimits& car) {
    const double bend = std::fabs(curvature);
    if (!(bend > 1e-9)) return car.topSpeed;  // straight, or no value
    return std::min(car.topSpeed, std::sqrt(car.lateralGrip / bend));
}

double accelerationAt(double speed, const TopCarLimits& car) {
    if (speed <= 0.0) return car.traction;
    return std::min(car.traction, car.powerPerMass / speed);
}

}  // namespace

std::vector<double> topCarSpeeds(std::span<const double> curvature, double dx,
                                 std::span<const std::size_t> standingStarts, const TopCarLimits& car) {
    const std::size_t n = curvature.size();
    std::vector<double> limit(n);
    for (std::size_t k = 0; k < n; ++k) limit[k] = cornerSpeed(curvature[k], car);
    for (std::size_t k : standingStarts)
        if (k < n) limit[k] = 0.0;
    if (n == 0 || !(dx > 0.0)) return limit;

    const int steps = std::max(1, static_cast<int>(std::ceil(dx / kIntegrationStep)));
    const double h = dx / steps;
    std::vector<double> speed(n);
    speed[0] = limit[0];
    for (std::size_t k = 1; k < n; ++k) {
        double v = speed[k - 1];
        for (int s = 0; s < steps && v < limit[k]; ++s)
            v = std::sqrt(v * v + 2.0 * accelerationAt(v, car) * h);
        speed[k] = std::min(limit[k], v);
    }
    for (std::size_t k = n - 1; k-- > 0;)
        speed[k] = std::min(speed[k], std::sqrt(speed[k + 1] * speed[k + 1] + 2.0 * car.braking * dx));
    return speed;
}

std::vector<double> recordSpeeds(std::span<const double> speed) {
    std::vector<double> out(speed.begin(), speed.end());
    for (std::size_t k = 0; k + 1 < speed.size(); ++k) out[k] = (speed[k] + speed[k + 1]) / 2.0;
    return out;
}

std::vector<int32_t> throttleStates(std::span<const double> speed, double dx, double topSpeed) {
    const std::size_t n = speed.size();
    std::vector<int32_t> state(n, 0);
    if (!(dx > 0.0)) return state;
    for (std::size_t k = 0; k < n; ++k) {
        // The change from this record to the next; the last record keeps the one before.
        const std::size_t a = k + 1 < n ? k : (k > 0 ? k - 1 : k);
        const std::size_t b = std::min(a + 1, n - 1);
        const double acceleration = (speed[b] * speed[b] - speed[a] * speed[a]) / (2.0 * dx);
        if (acceleration > kThrottleDeadBand)
            state[k] = 1;
        else if (acceleration < -kThrottleDeadBand)
            state[k] = -1;
        else
            state[k] = speed[k] >= topSpeed - 1e-6 ? 1 : 0;
    }
    return state;
}

int32_t stageTimeMs(std::span<const double> speed, double dx, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to && i < speed.size(); ++i)
        if (speed[i] > kMovingSpeed) sum += 1000.0 / speed[i] * dx;
    return Round(sum);
}

}  // namespace ralvio::Import
