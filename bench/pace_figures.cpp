// The top car's pace model beside the demo generator's own top car, on the
// demo's roads (their curvature every metre): the estimated times and mean
// speeds of both, and how much the model's time moves with its grip (what
// downforce or a grip shared with braking would change at most). Not
// pass/fail: figures for choosing the model's constants.
//
//   build/bench/pace_figures [roads]
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "RoadModel.h"
#include "SpeedModel.h"
#include "import/track/PaceModel.h"

using namespace ralvio::Import;

namespace {

double secondsOf(const std::vector<double>& curvature, const TopCarLimits& car) {
    const std::size_t start[] = {0};
    const std::vector<double> speed = recordSpeeds(topCarSpeeds(curvature, 1.0, start, car));
    return stageTimeMs(speed, 1.0, 0, curvature.size() - 1) / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
    const int roads = argc > 1 ? std::atoi(argv[1]) : 12;
    TopCarLimits moreGrip = kTopCar, lessBraking = kTopCar;
    moreGrip.lateralGrip *= 1.1;
    lessBraking.braking *= 0.8;
    double metres = 0.0, demoTotal = 0.0, gravel = 0.0, tarmac = 0.0, grip = 0.0, brakes = 0.0;
    std::printf("%5s %8s %16s %16s %16s %9s %9s\n", "seed", "length", "demo car", "model, gravel",
                "model, tarmac", "grip+10%", "brake-20%");
    for (int seed = 1; seed <= roads; ++seed) {
        const double length = seed % 3 == 0 ? 15000.0 : 3000.0 + 250.0 * seed;
        const demo::Road road =
            demo::Road::generate(static_cast<uint64_t>(seed), {length, 400.0, 0.3, 150.0});
        std::vector<double> curvature(static_cast<std::size_t>(road.length()) + 1);
        for (std::size_t k = 0; k < curvature.size(); ++k)
            curvature[k] = road.curvatureAt(static_cast<double>(k));
        const double demoTime = demo::Run::drive(road, demo::kTopCar).timeAt(road.length());
        const double g = secondsOf(curvature, kTopCar), t = secondsOf(curvature, kTopCarOnTarmac);
        const double moreGripTime = secondsOf(curvature, moreGrip),
                     lessBrakingTime = secondsOf(curvature, lessBraking);
        const auto kmh = [&](double s) { return road.length() / s * 3.6; };
        std::printf("%5d %7.0fm %7.1f s %3.0f/h %7.1f s %3.0f/h %7.1f s %3.0f/h %+8.1f%% %+8.1f%%\n", seed,
                    road.length(), demoTime, kmh(demoTime), g, kmh(g), t, kmh(t),
                    100.0 * (moreGripTime / g - 1.0), 100.0 * (lessBrakingTime / g - 1.0));
        metres += road.length();
        demoTotal += demoTime;
        gravel += g;
        tarmac += t;
        grip += moreGripTime;
        brakes += lessBrakingTime;
    }
    std::printf(
        "all %.0f km: demo car %.0f km/h, model on gravel %.0f km/h (time %.3f of the demo car's), "
        "on tarmac %.0f km/h; grip +10%%: time %+.1f%%, braking -20%%: time %+.1f%%\n",
        metres / 1000.0, metres / demoTotal * 3.6, metres / gravel * 3.6, gravel / demoTotal,
        metres / tarmac * 3.6, 100.0 * (grip / gravel - 1.0), 100.0 * (brakes / gravel - 1.0));
    return 0;
}
