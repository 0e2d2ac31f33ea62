// Cost of the playback loop on a long stage (200,000 records). First with a
// scripted player and a display that draws nothing: a normal 20 ms tick, the
// catch-up after a 10 s stall, a WRC-pace tick and a jump. Then the same tick on
// the real windows (offscreen), with the trip meter and the road-ahead view
// shown, alone and with the repaint it causes; these report the median and the
// 99th percentile of single ticks.
#include <benchmark/benchmark.h>

#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "BenchTiming.h"
#include "shell/Program.h"
#include "support/PlaybackRig.h"
#include "support/UiApplication.h"
#include "views/RoadAheadView.h"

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
        stage.rig.controller.tickTimerFired();
    }
}
BENCHMARK(BM_CatchUpAfterTenSecondStall);

void BM_WrcPaceTick(benchmark::State& state) {
    LongStage stage;
    stage.rig.controller.setWrcPace(true);
    for (auto _ : state) {
        if (stage.rig.index() >= kRecords - 2) stage.rig.controller.goToRecord(0);
        stage.rig.clock += 20;
        stage.rig.controller.tickTimerFired();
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

// The program's windows with the playback bound to them, on a scripted player.
struct LongStageOnWindows {
    IsolatedEnvironment env;
    AppState app;
    ScriptedPlayer player;
    std::unique_ptr<Program> program;

    LongStageOnWindows() {
        uiApplication();
        StageRecord stage = simpleStage();
        writeStagesDef(env.eventFolder(), {stage});
        touch(env.eventFolder() + "/SS1.avi");
        touch(env.eventFolder() + "/SS1Map.BMP");
        MeasuredDataBuilder data = evenData(kRecords);
        // Gentle bends: the road ahead runs to the top of its area.
        data.curvature([](int32_t i) { return 0.004 * std::sin(i / 50.0); });
        data.write(env.eventFolder() + "/SS1.twV");
        ProgramOptions options;
        options.stageVideo = &player;
        program = std::make_unique<Program>(app, QStringList{}, options);
        MainWindow& main = program->mainWindow();
        main.show();
        // The ticks come from the benchmark, not from the timers.
        main.controls().tickTimer->setInterval(3600 * 1000);
        main.openStageTimerFired();
        program->playback().playPauseResume();
        main.controls().openStageTimer->stop();
        QCoreApplication::processEvents();
    }
    ~LongStageOnWindows() { program.reset(); }
    int32_t index() const { return app.transport.dataIndex; }
};

void tickOnTheWindows(benchmark::State& state, bool paint) {
    LongStageOnWindows stage;
    const bool shown =
        stage.program->windows().tripMeter->isVisible() && stage.program->roadAhead()->isVisible();
    if (!shown) state.SkipWithError("the trip meter or the road-ahead view is not shown");
    bench::timeScriptedTicks(state, stage, kRecords, paint);
    if (!stage.program->roadAhead()->hasDrawing()) state.SkipWithError("nothing was drawn");
}

void BM_TickOnTheWindows(benchmark::State& state) {
    tickOnTheWindows(state, false);
}
BENCHMARK(BM_TickOnTheWindows);

void BM_TickOnTheWindowsWithRepaint(benchmark::State& state) {
    tickOnTheWindows(state, true);
}
BENCHMARK(BM_TickOnTheWindowsWithRepaint);

}  // namespace

BENCHMARK_MAIN();
