// Cost of the playback loop itself on a long stage (200,000 records), with a
// scripted player and a display that draws nothing: a normal 20 ms tick, the
// catch-up after a 10 s stall, a WRC-pace tick and a jump.
#include <benchmark/benchmark.h>

#include "support/PlaybackRig.h"

using namespace ralvio;
using namespace ralvio::test;

namespace {

constexpr int32_t kRecords = 200000;

struct LongStage {
    PlaybackRig rig;
    LongStage() {
        MeasuredDataBuilder data = evenData(kRecords);
        data.speed([](int32_t) { return 10.0; });  // 100 ms a record in the time table
        rig.setStage(simpleStage(), data);
        rig.startAndPlay();
    }
};

void BM_TickWhilePlaying(benchmark::State& state) {
    LongStage stage;
    for (auto _ : state) {
        if (stage.rig.index() >= kRecords - 2) stage.rig.controller.goToRecord(0);
        stage.rig.tick(20);
    }
}
BENCHMARK(BM_TickWhilePlaying);

void BM_CatchUpAfterTenSecondStall(benchmark::State& state) {
    LongStage stage;
    for (auto _ : state) {
        state.PauseTiming();
        if (stage.rig.index() >= kRecords - 300) stage.rig.controller.goToRecord(0);
        stage.rig.player.advance(10000);  // 250 records behind
        state.ResumeTiming();
        stage.rig.controller.timerTick();
    }
}
BENCHMARK(BM_CatchUpAfterTenSecondStall);

void BM_WrcPaceTick(benchmark::State& state) {
    LongStage stage;
    stage.rig.controller.wrcPaceOutClicked();
    for (auto _ : state) {
        if (stage.rig.index() >= kRecords - 2) stage.rig.controller.goToRecord(0);
        stage.rig.clock += 20;
        stage.rig.controller.timerTick();
    }
}
BENCHMARK(BM_WrcPaceTick);

void BM_GoToRecord(benchmark::State& state) {
    LongStage stage;
    int32_t i = 0;
    for (auto _ : state) {
        i = (i + 7919) % kRecords;
        stage.rig.controller.goToRecord(i);
    }
}
BENCHMARK(BM_GoToRecord);

}  // namespace

BENCHMARK_MAIN();
