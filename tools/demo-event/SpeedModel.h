#pragma once
// A car driven along a Road as fast as its limits allow: lateral grip in the
// corners, acceleration and braking along the road, a top speed. Gives speed,
// throttle state and elapsed time every metre from u = 0 (standing start) to
// the end of the road (rolling to a stop control).
#include <vector>

#include "RoadModel.h"

namespace demo {

struct CarLimits {
    double lateralGrip;  // m/s^2 the tyres hold in a corner
    double accel;        // m/s^2 from standstill, falling off towards top speed
    double braking;      // m/s^2
    double topSpeed;     // m/s
    double endSpeed;     // m/s at the last metre
};

// A World Rally Car on gravel, and the slower car that filmed the demo video.
inline constexpr CarLimits kTopCar{13.0, 7.5, 11.0, 50.0, 6.0};
inline constexpr CarLimits kVideoCar{7.0, 3.6, 6.5, 33.0, 4.0};

class Run {
public:
    static Run drive(const Road& road, const CarLimits& car);

    double speedAt(double u) const;  // m/s
    int throttleAt(double u) const;  // 1 full, 0 medium, -1 braking
    double timeAt(double u) const;   // seconds from the start
    double length() const { return static_cast<double>(speed_.size() - 1); }
    // Road coordinate reached after t seconds (0 before the start, length() after the end).
    double positionAt(double t) const;

private:
    std::vector<double> speed_, time_;  // index k at u = k
    std::vector<int> throttle_;
};

}  // namespace demo
