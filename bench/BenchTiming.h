#pragma once
// What the benchmarks that time single ticks share: the median, 99th
// percentile and maximum of the times, and the loop that ticks a program
// driven by a scripted player.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "shell/Program.h"

namespace ralvio::bench {

struct Percentiles {
    double median = 0, p99 = 0, max = 0;
};

inline Percentiles percentiles(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    const auto at = [&](double q) { return v[std::min(v.size() - 1, std::size_t(q * double(v.size())))]; };
    return {at(0.5), at(0.99), v.back()};
}

// As the counters median_us, p99_us and max_us.
inline void reportPercentiles(benchmark::State& state, const std::vector<double>& micros) {
    if (micros.empty()) return;
    const Percentiles p = percentiles(micros);
    state.counters["median_us"] = p.median;
    state.counters["p99_us"] = p.p99;
    state.counters["max_us"] = p.max;
}

// Times one 20 ms tick of `stage.program` per iteration (with the repaint it
// causes when `paint`), the scripted `stage.player` moving on by as much;
// near the end of the `records` it starts over from the first record.
template <typename Stage>
void timeScriptedTicks(benchmark::State& state, Stage& stage, int32_t records, bool paint) {
    std::vector<double> micros;
    micros.reserve(1 << 20);
    for (auto _ : state) {
        if (stage.index() >= records - 300) {
            state.PauseTiming();
            stage.program->playback().goToRecord(0);
            stage.player.play();
            state.ResumeTiming();
        }
        stage.player.advance(20);
        const auto begin = std::chrono::steady_clock::now();
        stage.program->playback().tickTimerFired();
        if (paint) QCoreApplication::processEvents();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
        if (micros.size() % 4096 == 0) stage.player.clearCalls();
    }
    reportPercentiles(state, micros);
}

}  // namespace ralvio::bench
