#pragma once
// A small seeded random source whose sequence is the same on every platform
// (the standard distributions are not), so a seed always gives the same event.
#include <cstdint>

namespace demo {

class DemoRandom {
public:
    explicit DemoRandom(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}

    uint64_t next() {  // splitmix64
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    int integer(int lo, int hiInclusive) {
        return lo + static_cast<int>(next() % static_cast<uint64_t>(hiInclusive - lo + 1));
    }
    bool chance(double p) { return unit() < p; }

private:
    uint64_t state_;
};

// A stable pseudo-random value in [0, 1) for an integer key (roadside objects).
inline double hashUnit(uint64_t seed, int64_t key) {
    DemoRandom r(seed ^ (static_cast<uint64_t>(key) * 0xD1B54A32D192ED03ull));
    return r.unit();
}

}  // namespace demo
