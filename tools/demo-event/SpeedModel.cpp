/*
 * Works out how fast a car can go at each whole metre of a road, then answers questions about
 * speed, throttle and time from the stored tables. Run::drive caps the speed by curvature, sweeps
 * forward for acceleration and backward for braking, and adds up the time of each metre. The
 * lookups depend on index k standing for u = k in the tables.
 */
#include "SpeedModel.h"

#include <algorithm>
#include <cmath>

namespace demo {

Run Run::drive(const Road& road, const CarLimits& car) {
    const int n = static_cast<int>(std::floor(road.length())) + 1;
    std::vector<double> limit(n), forward(n), speed(n);
    for (int k = 0; k < n; ++k) {
        // the tightest curvature within a few metres sets the corner speed
        double kappa = 0.0;
        for (int d = -3; d <= 3; ++d) kappa = std::max(kappa, std::fabs(road.curvatureAt(k + d)));
        // With kTopCar a curvature of 0.02 gives sqrt(13 / 0.02), about 25.5 m/s; the 1e-6 test
        // keeps straights from dividing by zero.
        double v = kappa > 1e-6 ? std::sqrt(car.lateralGrip / kappa) : car.topSpeed;
        limit[k] = std::min(v, car.topSpeed);
    }
    limit[n - 1] = std::min(limit[n - 1], car.endSpeed);

    forward[0] = 0.0;
    for (int k = 1; k < n; ++k) {
        double v = forward[k - 1];
        double a = car.accel * (1.0 - 0.8 * (v / car.topSpeed) * (v / car.topSpeed));
        forward[k] = std::min(limit[k], std::sqrt(v * v + 2.0 * a));
    }
    speed = forward;
    // Walking backward lets a slow corner lower the metres before it; the forward pass alone would
    // arrive there too fast.
    for (int k = n - 2; k >= 0; --k)
        speed[k] = std::min(speed[k], std::sqrt(speed[k + 1] * speed[k + 1] + 2.0 * car.braking));

    Run run;
    run.speed_ = speed;
    run.throttle_.resize(n);
    run.time_.resize(n);
    for (int k = 0; k < n; ++k) {
        bool braking = speed[k] < forward[k] - 0.05 || (k + 1 < n && speed[k + 1] < speed[k] - 0.05);
        bool cornering = limit[k] < car.topSpeed && speed[k] >= limit[k] - 0.05;
        run.throttle_[k] = braking ? -1 : (cornering ? 0 : 1);
        run.time_[k] = k == 0 ? 0.0 : run.time_[k - 1] + 2.0 / (speed[k - 1] + speed[k]);
    }
    return run;
}

static double lerp(const std::vector<double>& v, double u) {
    double k = std::clamp(u, 0.0, static_cast<double>(v.size() - 1));
    std::size_t i = static_cast<std::size_t>(k);
    if (i + 1 >= v.size()) return v.back();
    return v[i] + (v[i + 1] - v[i]) * (k - static_cast<double>(i));
}

double Run::speedAt(double u) const {
    return lerp(speed_, u);
}
double Run::timeAt(double u) const {
    return lerp(time_, u);
}

int Run::throttleAt(double u) const {
    long k = std::lround(std::clamp(u, 0.0, length()));
    return throttle_[static_cast<std::size_t>(k)];
}

double Run::positionAt(double t) const {
    if (t <= 0.0) return 0.0;
    if (t >= time_.back()) return length();
    // The two early returns keep t inside the table, so i and i + 1 are both valid indices.
    auto it = std::upper_bound(time_.begin(), time_.end(), t);
    std::size_t i = static_cast<std::size_t>(it - time_.begin()) - 1;
    double span = time_[i + 1] - time_[i];
    return static_cast<double>(i) + (span > 0 ? (t - time_[i]) / span : 0.0);
}

}  // namespace demo
