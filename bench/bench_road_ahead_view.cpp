// Cost of one road-ahead redraw as the playback tick does it: the walk over
// the records ahead and the repaint of the view, on a straight road of a
// 200,000-record stage with dx 1 (the longest walk the layout allows), at
// records far apart; and while playing a winding road record by record, the
// redraw and the flush of the repaint it causes on a shown window, as the
// GUI thread pays for them in a tick: with the next drawing prepared ahead
// (the worker is given the time between two ticks, untimed) and without.
// Reports the median and the 99th percentile of single redraws.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cmath>
#include <fstream>
#include <vector>

#include <time.h>

#include "data/MeasuredDataFile.h"
#include "views/RoadAheadView.h"

namespace {

constexpr int32_t kRecords = 200000;

double threadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

struct StraightStage {
    QTemporaryDir dir;
    std::string path;
    ralvio::MeasuredDataFile file;

    // Bends of the running-program benchmark's long stage when `winding`.
    explicit StraightStage(bool winding = false) {
        path = dir.path().toStdString() + "/straight.twV";
        std::vector<ralvio::MeasuredDataRecord> records(kRecords);
        for (int32_t i = 0; i < kRecords; ++i) {
            records[i].videoTimeMs = i * 40;
            if (winding) records[i].curvature = 0.004 * std::sin(i / 50.0);
        }
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(records.data()), records.size() * sizeof records[0]);
        file.open(path);
    }
};

void BM_RoadAheadRedrawAndRepaint(benchmark::State& state) {
    static StraightStage stage;
    QWidget mainWindow;
    mainWindow.resize(800, 520);
    ralvio::RoadAheadView view(&mainWindow);
    view.setOrigin(93, 378);          // the layout's origin
    view.setLimitFromLabel(143, 19);  // bottom of the "Total time" value label
    QImage surface(view.size(), QImage::Format_ARGB32_Premultiplied);

    std::vector<double> micros;
    micros.reserve(1 << 16);
    int32_t index = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        view.redraw(stage.file, index, 1.0);
        surface.fill(Qt::white);
        view.render(&surface);
        const auto t1 = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        index = (index + 7919) % (kRecords - 1000);
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) { return micros[std::min(micros.size() - 1, std::size_t(q * micros.size()))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["segments"] = double(view.drawing().road.size() - 1);
}
BENCHMARK(BM_RoadAheadRedrawAndRepaint)->Unit(benchmark::kMicrosecond);

void BM_RoadAheadPlayingRecordByRecord(benchmark::State& state) {
    static StraightStage stage(true);
    const bool prepared = state.range(0) != 0;
    QWidget mainWindow;
    mainWindow.resize(800, 520);
    ralvio::RoadAheadView view(&mainWindow);
    view.setPreparesAhead(prepared);
    view.setOrigin(93, 378);
    view.setLimitFromLabel(143, 19);
    mainWindow.show();
    QCoreApplication::processEvents();

    // Wall time, and the GUI thread's CPU time (without waits for a core on a busy machine).
    std::vector<double> micros, cpu;
    micros.reserve(1 << 16);
    cpu.reserve(1 << 16);
    int32_t index = 0;
    for (auto _ : state) {
        const double c0 = threadCpuMicros();
        const auto t0 = std::chrono::steady_clock::now();
        view.redraw(stage.file, index, 1.0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        const auto t1 = std::chrono::steady_clock::now();
        cpu.push_back(threadCpuMicros() - c0);
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        index = (index + 1) % (kRecords - 1000);
        state.PauseTiming();
        QCoreApplication::processEvents();
        view.finishPreparing();
        state.ResumeTiming();
    }
    std::sort(micros.begin(), micros.end());
    std::sort(cpu.begin(), cpu.end());
    auto at = [](const std::vector<double>& v, double q) {
        return v[std::min(v.size() - 1, std::size_t(q * v.size()))];
    };
    state.counters["median_us"] = at(micros, 0.5);
    state.counters["p99_us"] = at(micros, 0.99);
    state.counters["cpu_median_us"] = at(cpu, 0.5);
    state.counters["cpu_p99_us"] = at(cpu, 0.99);
    state.counters["prepared"] = view.redrawPaths().prepared;
    state.counters["walked"] = view.redrawPaths().walked;
}
BENCHMARK(BM_RoadAheadPlayingRecordByRecord)
    ->ArgName("prepared")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(4000)  // the same records every run
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
