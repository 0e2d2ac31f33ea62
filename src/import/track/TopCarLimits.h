#pragma once
// What a top rally car (the top category, on a loose surface) can do: the
// limits the pace model drives the road with. One place for every constant,
// each with its unit and why it has its value. They come from the car's public
// figures, not from a fit.
//
// How they add up: on the demo's gravel roads (hairpins of 11 m to bends of
// 220 m) the model averages 122 km/h where the demo generator's own top car
// averages 119 km/h (bench/pace_figures); on the real logs beside the project,
// roads of bike rides and town streets with their junctions, 79 to 118 km/h
// (bench/real_log_figures). Stages of the top category average some 100 to
// 130 km/h on fast gravel and 80 to 100 km/h on twisty tarmac.
//
// Left out on purpose, as smaller than what the grip on a surface is known to
// (bench/pace_figures, on the demo's roads): a grip that grows with speed
// (downforce): 10 % more grip everywhere saves 2.4 % of the time, and downforce
// gives that only in the fastest bends; and a grip shared between braking and
// turning: even 20 % less braking everywhere costs 1.3 %, and drivers brake
// mostly before they turn in. Either would add a constant no public figure
// pins down.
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

// The same car on tarmac: its tyres hold about 1.6 g in a corner and 1.4 g
// under braking, and it gets off the line in about 3 s to 100 km/h; engine and
// gearing as on gravel.
inline constexpr TopCarLimits kTopCarOnTarmac{16.0, 9.0, 170.0, 14.0, 55.0};

// m/s^2: a change of speed smaller than this counts as neither throttle nor
// braking (the car lifts or holds the corner speed: the lamp shows medium).
inline constexpr double kThrottleDeadBand = 0.5;

}  // namespace ralvio::Import
