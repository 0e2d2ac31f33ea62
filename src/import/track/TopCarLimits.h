#pragma once
// What a top rally car (a World Rally Car on a loose surface) can do: the
// limits the pace model drives the road with. One place for every constant,
// each with its unit and why it has its value.
namespace ralvio::Import {

struct TopCarLimits {
    // m/s^2: sideways grip in a corner, about 1.2 g, what a rally car's tyres hold
    // on gravel (more on tarmac, less on snow); sets the corner speed sqrt(a / curvature).
    double lateralGrip = 12.0;
    // m/s^2: forward grip at low speed, about 0.7 g: 0-100 km/h in about 4 s on loose ground.
    double traction = 7.0;
    // W/kg at the wheels: about 250 kW over 1,460 kg with the crew; above about 24 m/s the
    // engine, not the tyres, limits the acceleration (a = power / speed).
    double powerPerMass = 170.0;
    // m/s^2: braking, about 1 g, what the tyres hold on gravel in a straight line.
    double braking = 10.0;
    // m/s: about 200 km/h, the gearing a rally car runs on fast stages.
    double topSpeed = 55.0;
};

inline constexpr TopCarLimits kTopCar{};

// m/s^2: a change of speed smaller than this counts as neither throttle nor
// braking (the car lifts or holds the corner speed: the lamp shows medium).
inline constexpr double kThrottleDeadBand = 0.5;

}  // namespace ralvio::Import
