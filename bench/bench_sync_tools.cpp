// Cost of the sync tools on a long stage (200,000 records) with the speed
// profile, the altitude plot and the stage map shown: one step of the scroll
// bar that moves the record (the views and the road ahead drawn for it), the
// rewrite of every record's video time alone, and a stored offset with all it
// redraws.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <cmath>

#include "shell/Program.h"
#include "support/PlaybackRig.h"
#include "support/UiApplication.h"
#include "sync/VideoTimeRewrite.h"
#include "widgets/PictureControl.h"

using namespace ralvio;
using namespace ralvio::test;

namespace {

constexpr int32_t kRecords = 200000;

struct LongStage {
    IsolatedEnvironment env;
    AppState app;
    ScriptedPlayer player;
    std::unique_ptr<Program> program;

    LongStage() {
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
            .curvature([](int32_t i) { return 0.01 * std::sin(i / 40.0); })
            .altitude([](int32_t i) { return 300.0 + 80.0 * std::cos(i / 5000.0); })
            .position([](int32_t i) { return 16.0 + i * 0.000005 + 0.01 * std::sin(i / 9000.0); },
                      [](int32_t i) { return 60.0 + i * 0.000002 + 0.01 * std::cos(i / 7000.0); });
        data.write(env.eventFolder() + "/SS1.twV");
        ProgramOptions options;
        options.stageVideo = &player;
        program = std::make_unique<Program>(app, QStringList{}, options);
        MainWindow& main = program->mainWindow();
        main.show();
        main.controls().tickTimer->setInterval(3600 * 1000);
        main.openStageTimerFired();
        main.controls().openStageTimer->stop();
        for (Pictures::Icon slot :
             {Pictures::Icon::StageMap, Pictures::Icon::AltPlot, Pictures::Icon::SpeedProfile})
            emit main.controls().icons[static_cast<int>(slot)].available->clicked();
        program->mainWindow().menuItem(MenuItem::SyncDataToVideo)->trigger();
        program->playback().goToRecord(kRecords / 2);
        QCoreApplication::processEvents();
    }
    ~LongStage() { program.reset(); }
};

LongStage& stage() {
    static LongStage* s = new LongStage;
    return *s;
}

// The bar moved by 40 ms, back and forth: the record steps by one each time.
void BM_BarStepThatMovesTheRecord(benchmark::State& state) {
    LongStage& s = stage();
    Transport& transport = s.program->playback();
    int offset = 0;
    for (auto _ : state) {
        offset = offset == 0 ? 40 : 0;
        transport.matchRecordToVideo(offset);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_BarStepThatMovesTheRecord)->Unit(benchmark::kMillisecond);

void BM_RewriteEveryVideoTime(benchmark::State& state) {
    LongStage& s = stage();
    for (auto _ : state) {
        const IoResult done = rewriteVideoTimes(s.app.stage.data, [](RecordSpan r) { addOffset(r, 1); });
        if (!done) state.SkipWithError(done.message.c_str());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_RewriteEveryVideoTime)->Unit(benchmark::kMillisecond);

// Set offset as the button does it: the rewrite, then every view redrawn.
void BM_SetOffsetWithTheThreeViews(benchmark::State& state) {
    LongStage& s = stage();
    QScrollBar* bar = s.program->mainWindow().controls().syncBar;
    QPushButton* button = s.program->mainWindow().controls().setOffsetButton;
    for (auto _ : state) {
        bar->setValue(state.iterations() % 2 ? 100 : -100);
        button->click();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_SetOffsetWithTheThreeViews)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
