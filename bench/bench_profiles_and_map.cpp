// Cost of the speed profile, altitude plot and stage map on a long stage
// (200,000 records, an 800 x 600 map picture, offscreen): the layout work of
// a resize or an opening (ScaleProfile + DrawProfile, FitTraceToMap +
// DrawTrace), a jump's redraw, the red trail's line in the three windows, and
// the whole playback tick with all three windows shown, alone and with the
// repaint it causes; the per-tick figures are the median and the 99th
// percentile of single runs.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "BenchTiming.h"
#include "shell/Program.h"
#include "support/PlaybackRig.h"
#include "support/UiApplication.h"
#include "views/ProfileWindow.h"
#include "views/StageMapWindow.h"
#include "widgets/PictureControl.h"

using namespace ralvio;
using namespace ralvio::test;

namespace {

constexpr int32_t kRecords = 200000;

struct LongStageWithViews {
    IsolatedEnvironment env;
    AppState app;
    ScriptedPlayer player;
    std::unique_ptr<Program> program;

    LongStageWithViews() {
        uiApplication();
        StageRecord stage = simpleStage();
        stage.tripAtFF = kRecords - 500;
        writeStagesDef(env.eventFolder(), {stage});
        touch(env.eventFolder() + "/SS1.avi");
        QImage map(800, 600, QImage::Format_RGB32);
        map.fill(qRgb(238, 240, 226));
        map.save(QString::fromStdString(env.eventFolder() + "/SS1Map.BMP"), "BMP");
        MeasuredDataBuilder data = evenData(kRecords);
        data.speed([](int32_t i) { return 20.0 + 10.0 * std::sin(i / 700.0); })
            .altitude([](int32_t i) { return 300.0 + 80.0 * std::cos(i / 5000.0); })
            .position([](int32_t i) { return 16.0 + i * 0.000005 + 0.01 * std::sin(i / 9000.0); },
                      [](int32_t i) { return 60.0 + i * 0.000002 + 0.01 * std::cos(i / 7000.0); });
        data.write(env.eventFolder() + "/SS1.twV");
        ProgramOptions options;
        options.stageVideo = &player;
        program = std::make_unique<Program>(app, QStringList{}, options);
        MainWindow& main = program->mainWindow();
        main.show();
        main.controls().tickTimer->setInterval(3600 * 1000);  // the ticks come from the benchmark
        main.openStageTimerFired();
        main.controls().openStageTimer->stop();
        // Opened by their icons, as a user does.
        for (Pictures::Icon slot :
             {Pictures::Icon::StageMap, Pictures::Icon::AltPlot, Pictures::Icon::SpeedProfile})
            emit main.controls().icons[static_cast<int>(slot)].available->clicked();
        QCoreApplication::processEvents();
    }
    ~LongStageWithViews() { program.reset(); }
    bool allShown() const {
        return app.shell.shown.stageMap && app.shell.shown.altPlot && app.shell.shown.speedProfile;
    }
    int32_t index() const { return app.transport.dataIndex; }
};

LongStageWithViews& stage() {
    static LongStageWithViews* s = new LongStageWithViews;  // one per run: building it takes seconds
    return *s;
}

void BM_ScaleAndDrawSpeedProfile(benchmark::State& state) {
    LongStageWithViews& s = stage();
    ProfileWindow& w = *s.program->windows().speedProfile;
    for (auto _ : state) {
        w.scaleProfile();
        w.drawProfile();
    }
    if (!s.allShown()) state.SkipWithError("the windows are not shown");
}
BENCHMARK(BM_ScaleAndDrawSpeedProfile)->Unit(benchmark::kMillisecond);

void BM_FitAndDrawTrace(benchmark::State& state) {
    LongStageWithViews& s = stage();
    StageMapWindow& w = *s.program->windows().stageMap;
    for (auto _ : state) {
        w.fitTraceToMap();
        w.drawTrace();
    }
    if (!w.showsPicture()) state.SkipWithError("the trace is not drawn into the picture");
}
BENCHMARK(BM_FitAndDrawTrace)->Unit(benchmark::kMillisecond);

// A jump: every shown view redraws the whole stage and the driven part.
void BM_JumpWithTheThreeViews(benchmark::State& state) {
    LongStageWithViews& s = stage();
    int32_t i = 0;
    for (auto _ : state) {
        i = (i + 7919) % kRecords;
        s.program->playback().goToRecord(i);
    }
}
BENCHMARK(BM_JumpWithTheThreeViews)->Unit(benchmark::kMillisecond);

// The views' own share of a tick: the red trail's next line in each of the
// three windows, from the record the tick read (with the repaint it causes).
void trailOfTheThreeViews(benchmark::State& state, bool paint) {
    LongStageWithViews& s = stage();
    AppWindows& w = s.program->windows();
    s.program->playback().goToRecord(0);
    std::vector<MeasuredDataRecord> records(4096);
    s.app.stage.data.readRange(0, 4096, records.data());
    std::vector<double> micros;
    micros.reserve(1 << 20);
    int32_t i = 0;
    for (auto _ : state) {
        i = (i + 1) % 4096;
        const PlaybackPosition at{i, i, records[i]};
        const auto begin = std::chrono::steady_clock::now();
        w.stageMap->ticked(at);
        w.altPlot->ticked(at);
        w.speedProfile->ticked(at);
        if (paint) QCoreApplication::processEvents();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
    }
    bench::reportPercentiles(state, micros);
}

void BM_TrailOfTheThreeViews(benchmark::State& state) {
    trailOfTheThreeViews(state, false);
}
BENCHMARK(BM_TrailOfTheThreeViews);

void BM_TrailOfTheThreeViewsAndRepaint(benchmark::State& state) {
    trailOfTheThreeViews(state, true);
}
BENCHMARK(BM_TrailOfTheThreeViewsAndRepaint);

void tickWithTheThreeViews(benchmark::State& state, bool paint) {
    LongStageWithViews& s = stage();
    if (!s.allShown()) state.SkipWithError("the windows are not shown");
    s.program->playback().goToRecord(0);
    if (s.app.transport.playState != PlayState::Pause) s.program->playback().playPauseResume();
    bench::timeScriptedTicks(state, s, kRecords, paint);
}

void BM_TickWithTheThreeViews(benchmark::State& state) {
    tickWithTheThreeViews(state, false);
}
BENCHMARK(BM_TickWithTheThreeViews);

void BM_TickWithTheThreeViewsAndRepaint(benchmark::State& state) {
    tickWithTheThreeViews(state, true);
}
BENCHMARK(BM_TickWithTheThreeViewsAndRepaint);

}  // namespace

BENCHMARK_MAIN();
