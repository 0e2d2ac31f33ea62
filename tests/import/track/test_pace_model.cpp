/*
 * Checks the speed profile of the top car and what is derived from it: throttle states, record
 * speeds and stage times. Most tests build a SyntheticRoad, sample its curvature at a fixed step
 * and pass that to topCarSpeeds, then compare the result with values worked out from the limits in
 * kTopCar. The last ones feed small hand-made speed lists to the derived functions directly. With
 * a step of 1 m, an index into the speeds is also the distance in metres.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "SyntheticTracks.h"
#include "import/track/PaceModel.h"
#include "import/track/TopCarLimits.h"

using ralvio::Import::kThrottleDeadBand;
using ralvio::Import::kTopCar;
using ralvio::Import::recordSpeeds;
using ralvio::Import::stageTimeMs;
using ralvio::Import::throttleStates;
using ralvio::Import::topCarSpeeds;
using ralvio::test::SyntheticRoad;

namespace {

// The curvature of a road every dx metres.
std::vector<double> curvatureOf(const SyntheticRoad& road, double dx = 1.0) {
    std::vector<double> k;
    // Both ends are sampled when the step divides the length, so 2000 m at 1 m gives 2001 values
    // for 2000 steps.
    for (double s = 0.0; s <= road.length(); s += dx) k.push_back(road.curvatureAt(s));
    return k;
}

std::vector<double> speedsOf(const SyntheticRoad& road, double dx = 1.0,
                             std::vector<std::size_t> standing = {0}) {
    return topCarSpeeds(curvatureOf(road, dx), dx, standing);
}

double cornerSpeed(double radius) {
    // On a circle the sideways acceleration is v² / radius; setting it equal to the grip gives
    // this speed.
    return std::min(kTopCar.topSpeed, std::sqrt(kTopCar.lateralGrip * radius));
}

// Seconds from a standstill to the end of a straight of `length` m, solved in
// closed form: traction up to where the power takes over, then power, then the top speed.
double straightSeconds(double length) {
    const auto& car = kTopCar;
    // Power allows an acceleration of powerPerMass / v, which falls to the traction limit at this
    // speed. Below it traction decides, above it power.
    const double v1 = car.powerPerMass / car.traction;
    const double s1 = v1 * v1 / (2 * car.traction), t1 = v1 / car.traction;
    // With a = P / v, distance follows from v² dv = P ds and time from v dv = P dt, hence the
    // cubes here and the squares in t2. The result holds only for a straight long enough to reach
    // the top speed.
    const double s2 = (std::pow(car.topSpeed, 3) - std::pow(v1, 3)) / (3 * car.powerPerMass);
    const double t2 = (car.topSpeed * car.topSpeed - v1 * v1) / (2 * car.powerPerMass);
    return t1 + t2 + (length - s1 - s2) / car.topSpeed;
}

}  // namespace

TEST(PaceModel, straightFromAStandstillReachesTheTopSpeedAndHoldsIt) {
    const std::vector<double> v = speedsOf(SyntheticRoad().straight(2000));
    EXPECT_EQ(v.front(), 0.0);
    EXPECT_DOUBLE_EQ(v.back(), kTopCar.topSpeed);
    // Looks for the exact value, so the profile has to be capped at the top speed and not merely
    // approach it.
    const auto reached = std::find(v.begin(), v.end(), kTopCar.topSpeed) - v.begin();
    EXPECT_NEAR(static_cast<double>(reached), 340.0, 5.0);  // 42 m on traction, 298 m on power
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
    const std::vector<int32_t> throttle = throttleStates(v, 1.0, kTopCar.topSpeed);
    EXPECT_TRUE(std::all_of(throttle.begin(), throttle.end(), [](int32_t t) { return t == 1; }));
    // The time table's sum of the records' speeds against the closed form.
    for (double dx : {1.0, 5.0}) {
        const std::vector<double> record = recordSpeeds(speedsOf(SyntheticRoad().straight(2000), dx));
        // The end index is exclusive, and the last record lies at the end of the road with no step
        // after it, so it is left out.
        EXPECT_NEAR(stageTimeMs(record, dx, 0, record.size() - 1) / 1000.0, straightSeconds(2000),
                    0.002 * straightSeconds(2000))
            << dx;
    }
}

TEST(PaceModel, bendOfRadiusRIsTakenAtTheGripLimitCappedByTheTopSpeed) {
    for (double radius : {10.0, 20.0, 50.0, 100.0, 200.0, 400.0, 2000.0}) {
        for (bool left : {true, false}) {
            const std::vector<double> v =
                speedsOf(SyntheticRoad().straight(500).arc(radius, left ? 120 : -120).straight(500));
            // Halfway round the bend, where neither braking before it nor accelerating after it
            // shows: for radius 10 the arc is 20.9 m long and the index is 510.
            const auto middle = static_cast<std::size_t>(500 + radius * (120 * M_PI / 180) / 2);
            EXPECT_NEAR(v[middle], cornerSpeed(radius), 1e-9) << radius << (left ? " left" : " right");
        }
    }
}

TEST(PaceModel, carBrakesAsLateAsItsBrakesAllowBeforeAHairpin) {
    const SyntheticRoad road = SyntheticRoad().straight(1000).arc(10, 180).straight(500);
    const std::vector<double> v = speedsOf(road);
    const std::vector<int32_t> throttle = throttleStates(v, 1.0, kTopCar.topSpeed);
    const double hairpin = cornerSpeed(10);
    EXPECT_NEAR(v[1000], hairpin, 1e-9);
    // From the top speed down to the hairpin's speed at the braking limit.
    const double brakingDistance =
        (kTopCar.topSpeed * kTopCar.topSpeed - hairpin * hairpin) / (2 * kTopCar.braking);
    // Index equals metres here, so the first braking step can be set against the hairpin's start
    // less the braking distance.
    const auto firstBraking = std::find(throttle.begin(), throttle.end(), -1) - throttle.begin();
    EXPECT_NEAR(static_cast<double>(firstBraking), 1000.0 - brakingDistance, 2.0);
    for (auto k = firstBraking; k < 1000; ++k) {
        EXPECT_EQ(throttle[k], -1) << k;
        if (k == firstBraking) continue;  // the step where braking sets in
        // Over a step of 1 m the deceleration is half the drop in v². It has to equal the limit,
        // not just stay below it, or the car would be braking too early.
        EXPECT_NEAR((v[k] * v[k] - v[k + 1] * v[k + 1]) / 2.0, kTopCar.braking, 1e-6) << k;
    }
    // The half turn of radius 10 is 31.4 m long, so 15 m in is still inside it and 40 m is on the
    // straight beyond.
    EXPECT_EQ(throttle[1000 + 15], 0) << "holding the corner speed";
    EXPECT_EQ(throttle[1000 + 40], 1) << "out of the hairpin on full throttle";
}

TEST(PaceModel, chicaneIsDrivenAtItsCornerSpeedBothWays) {
    const SyntheticRoad road = SyntheticRoad().straight(400).arc(30, 60).arc(30, -60).straight(400);
    const std::vector<double> v = speedsOf(road);
    const std::vector<int32_t> throttle = throttleStates(v, 1.0, kTopCar.topSpeed);
    // Two arcs of 31.4 m each, cut to 62 whole steps. The curvature changes sign between them but
    // not size, so speed and throttle must not react to the change of side.
    const auto chicane = static_cast<std::size_t>(400), length = static_cast<std::size_t>(2 * 30 * M_PI / 3);
    for (std::size_t k = chicane + 1; k < chicane + length; ++k) {
        EXPECT_NEAR(v[k], cornerSpeed(30), 1e-9) << k;
        EXPECT_EQ(throttle[k], 0) << k;
    }
    EXPECT_EQ(throttle[chicane - 5], -1);
    EXPECT_EQ(throttle[chicane + length + 5], 1);
}

TEST(PaceModel, noStepAsksMoreOfTheCarThanItHas) {
    for (double dx : {1.0, 2.5}) {
        const SyntheticRoad road = SyntheticRoad::winding(15000, 21);
        const std::vector<double> k = curvatureOf(road, dx);
        const std::vector<double> v = topCarSpeeds(k, dx, std::vector<std::size_t>{0});
        for (std::size_t i = 0; i + 1 < v.size(); ++i) {
            // A straight has no corner limit; the large number leaves the top speed as the only
            // cap.
            const double corner =
                std::fabs(k[i]) > 0 ? std::sqrt(kTopCar.lateralGrip / std::fabs(k[i])) : 1e9;
            ASSERT_LE(v[i], std::min(corner, kTopCar.topSpeed) + 1e-9) << i;
            // From v1² = v0² + 2 · a · dx, the constant acceleration that joins two neighbouring
            // speeds.
            const double a = (v[i + 1] * v[i + 1] - v[i] * v[i]) / (2 * dx);
            ASSERT_LE(a, kTopCar.traction + 1e-9) << i;
            // The floor on the speed avoids a division by zero at the standing start, where the
            // traction check above is the one that binds.
            ASSERT_LE(a, kTopCar.powerPerMass / std::max(v[i], 1e-9) + 0.02)
                << i;  // the power limit within a step
            ASSERT_GE(a, -kTopCar.braking - 1e-9) << i;
        }
    }
}

TEST(PaceModel, carStandsAtEachStandingStart) {
    // The second standing start lies in the middle of the straight, so the profile must brake to
    // zero at 600 and build up again from there.
    const std::vector<double> v = speedsOf(SyntheticRoad().straight(1500), 1.0, {0, 600});
    EXPECT_EQ(v[0], 0.0);
    EXPECT_EQ(v[600], 0.0);
    EXPECT_GT(v[300], 40.0);
    const std::vector<int32_t> throttle = throttleStates(v, 1.0, kTopCar.topSpeed);
    // A state describes the step that begins at its record: 599 leads down to the stop, 600 leads
    // away from it.
    EXPECT_EQ(throttle[599], -1) << "it stops at the start line";
    EXPECT_EQ(throttle[600], 1) << "and sets off from it";
}

TEST(PaceModel, recordSpeedIsTheMeanOfItsStep) {
    // Each value is averaged with the next, (0 + 4) / 2 = 2 and (4 + 6) / 2 = 5, while the last
    // has no next and keeps its own speed. This also keeps a standing start's record from being
    // zero.
    EXPECT_EQ(recordSpeeds(std::vector<double>{0.0, 4.0, 6.0, 6.0}),
              (std::vector<double>{2.0, 5.0, 6.0, 6.0}));
    EXPECT_EQ(recordSpeeds(std::vector<double>{7.0}), std::vector<double>{7.0});
    EXPECT_TRUE(recordSpeeds(std::vector<double>{}).empty());
}

TEST(PaceModel, coarserRecordsGiveTheSameTime) {
    const SyntheticRoad road = SyntheticRoad::winding(12000, 22);
    const std::vector<double> fine = recordSpeeds(speedsOf(road, 1.0)),
                              coarse = recordSpeeds(speedsOf(road, 5.0));
    // Unlike in the straight's test, the last record is counted too. That adds one step of 1 m or
    // 5 m, which the tolerance of 1 % has to cover.
    const double tFine = stageTimeMs(fine, 1.0, 0, fine.size());
    const double tCoarse = stageTimeMs(coarse, 5.0, 0, coarse.size());
    EXPECT_NEAR(tCoarse, tFine, 0.01 * tFine);
}

TEST(PaceModel, throttleFollowsTheChangeOfSpeed) {
    struct Case {
        const char* what;
        std::vector<double> speed;
        std::vector<int32_t> throttle;
    };
    const double top = kTopCar.topSpeed;
    // The dead band is compared with an acceleration: over 1 m, v² falling by 2 · 0.9 · d means
    // slowing at 0.9 · d, just inside the band.
    const double d = kThrottleDeadBand;
    const Case cases[] = {
        {"accelerating", {10.0, 10.5, 11.0}, {1, 1, 1}},
        {"braking", {20.0, 19.0, 18.0}, {-1, -1, -1}},
        {"holding a corner", {15.0, 15.0, 15.0}, {0, 0, 0}},
        {"holding the top speed", {top, top, top}, {1, 1, 1}},
        // a change of speed smaller than the dead band: lifting, not braking
        {"within the dead band",
         {20.0, std::sqrt(400.0 - 2 * 0.9 * d), std::sqrt(400.0 - 4 * 0.9 * d)},
         {0, 0, 0}},
        {"a single record", {30.0}, {0}},
    };
    // A constant speed gives 0 in a corner but 1 at the top speed, which is why the top speed is
    // passed in.
    for (const Case& c : cases) EXPECT_EQ(throttleStates(c.speed, 1.0, top), c.throttle) << c.what;
}

TEST(PaceModel, stageTimeSumsAsTheTimeTableDoes) {
    // Each record costs dx / v seconds: 1 m at 10 m/s is 100 ms, at 20 m/s 50 ms and at 25 m/s 40
    // ms.
    const std::vector<double> v{10, 20, 0.05, 10, 0.1, 25};
    EXPECT_EQ(stageTimeMs(v, 1.0, 0, 3), 150);  // 100 + 50, standing still costs nothing
    EXPECT_EQ(stageTimeMs(v, 1.0, 0, 6), 290);  // 0.1 m/s counts as standing too
    // Records 1 to 3, as the end is exclusive: 2.5 m at 20 m/s is 125 ms, the standing one adds
    // nothing, and 2.5 m at 10 m/s is 250 ms.
    EXPECT_EQ(stageTimeMs(v, 2.5, 1, 4), 375);
    EXPECT_EQ(stageTimeMs(v, 1.0, 4, 4), 0);
    // A range whose end lies before its start counts as empty, like the one above.
    EXPECT_EQ(stageTimeMs(v, 1.0, 5, 2), 0);
    EXPECT_EQ(stageTimeMs(v, 1.0, 3, 99), 140);  // an end beyond the records stops at the last
}
