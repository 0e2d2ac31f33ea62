// The playback tick in the running program: the whole Program with its real
// windows (offscreen, or under X when QT_QPA_PLATFORM=xcb), every instrument
// window shown, the real player playing a real video, and the ticks coming from
// a timer at the program's tick interval while the event loop runs (so video
// frames arrive and repaint in between, as they do for a user).
//
// Two stages: the demo's SS1 (from RALVIO_BENCH_EVENT, default demo/ of the
// source tree; skipped when it is not there) with its second camera, and a
// stage of 200,000 records on a generated video whose every frame shows its
// own number. Each runs in normal playback and in WRC pace, with the speed
// profile, the altitude plot and the stage map opened by their icons and the
// other instrument windows shown.
//
// Reported per run:
// - tick_*_us: one tick (PlaybackController::tickTimerFired, with its player
//   reads) and the repaint it causes, flushed at once after it (what was due
//   before the tick, such as a video frame, is flushed first and not counted);
//   tick_only_*_us the same without the flush; tick_cpu_*_us the GUI thread's
//   CPU time for tick and flush (without the waits for a core on a busy machine).
// - paints_per_s, flushes_per_s: paint events and top-level updates a second;
//   the paint events by widget go to stderr.
// - gui_cores, process_cores: CPU time per wall second of the GUI thread and of
//   the whole process (mpv's threads included).
// - frames_off_*: in WRC pace, how far the picture on the screen is from the
//   frame where the current record is seen, in frames, sampled after each tick
//   (the counter video: read from the picture; the demo: the player's position);
//   the share of ticks at each signed distance goes to stderr.
// - the slowest ticks and the widgets their flush repainted go to stderr.
//
// RALVIO_BENCH_SECONDS sets the time of each run (default 20).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPaintEvent>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include "BenchTiming.h"
#include "common/Pictures.h"
#include "common/SettingsKeys.h"
#include "shell/Program.h"
#include "support/MeasuredDataBuilder.h"
#include "support/StageFixture.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"
#include "support/UiApplication.h"
#include "widgets/PictureControl.h"

using namespace ralvio;
using namespace ralvio::test;

namespace {

constexpr int32_t kLongStageRecords = 200000;
constexpr double kCounterFps = 25.0;

int runSeconds() {
    const int s = qEnvironmentVariableIntValue("RALVIO_BENCH_SECONDS");
    return s > 0 ? s : 20;
}

// CPU time (user + system) in seconds of /proc/<path>/stat.
double cpuSeconds(const std::string& statPath) {
    std::ifstream in(statPath);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::vector<std::string> fields;
    std::size_t at = close + 2;
    while (at < text.size()) {
        const auto end = text.find(' ', at);
        fields.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    // Fields from the state on: utime and stime are the 12th and 13th.
    if (fields.size() < 13) return 0;
    return (std::stod(fields[11]) + std::stod(fields[12])) / double(sysconf(_SC_CLK_TCK));
}

// CPU time of the calling thread: a tick's own work, without the time the
// thread waited for a core on a busy machine.
double threadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

std::string guiThreadStat() {
    return "/proc/self/task/" + std::to_string(static_cast<long>(syscall(SYS_gettid))) + "/stat";
}

// Counts paint events by widget and the top-level update requests (flushes).
class PaintCounter : public QObject {
public:
    std::map<QString, int> paints;
    int updateRequests = 0;
    bool counting = false;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!counting) return false;
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const QString name = watched->objectName().isEmpty()
                                     ? QString::fromLatin1(watched->metaObject()->className())
                                     : watched->objectName();
            ++paints[name];
        } else if (event->type() == QEvent::UpdateRequest && watched->isWidgetType()) {
            ++updateRequests;
        }
        return false;
    }
    int total() const {
        int n = 0;
        for (const auto& [name, count] : paints) n += count;
        return n;
    }
};

// Copies an event folder, linking the large files: the program writes its time
// table and backups into the event folder, not into the original.
bool copyEvent(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QFileInfo& f : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + "/" + f.fileName();
        if (f.isDir() || f.size() > (1 << 20)) {
            if (!QFile::link(f.absoluteFilePath(), target)) return false;
        } else if (!QFile::copy(f.absoluteFilePath(), target)) {
            return false;
        }
    }
    return true;
}

std::string demoEventFolder() {
    const QByteArray set = qgetenv("RALVIO_BENCH_EVENT");
    return set.isEmpty() ? std::string(RALVIO_SOURCE_DIR) + "/demo" : set.toStdString();
}

enum class StageKind { Demo, LongCounter };

// The program on a stage in an isolated environment, every instrument window
// shown, playing.
struct RunningProgram {
    IsolatedEnvironment env;
    AppState app;
    std::unique_ptr<Program> program;
    std::string error;
    int tickInterval = 20;

    explicit RunningProgram(StageKind kind, bool wrcPace) {
        uiApplication();
        if (kind == StageKind::Demo) {
            const std::string demo = demoEventFolder();
            if (!QFile::exists(QString::fromStdString(demo + "/Stages.def"))) {
                error = "no demo event at " + demo + " (build/demo-event demo, or set RALVIO_BENCH_EVENT)";
                return;
            }
            if (!copyEvent(QString::fromStdString(demo), QString::fromStdString(env.eventFolder()))) {
                error = "cannot copy the demo event";
                return;
            }
            Settings::write(Settings::kShowSecondCamera, true);
        } else {
            makeLongStage();
        }
        Settings::write(Settings::kFirstStart, false);
        Settings::write(Settings::kWrcPace, wrcPace);

        ProgramOptions options;
        options.player.audioOutput = "null";
        options.player.audioOutputFromEnvironment = false;
        program = std::make_unique<Program>(app, QStringList{}, options);
        MainWindow& main = program->mainWindow();
        main.show();
        main.openStageTimerFired();
        main.controls().openStageTimer->stop();
        showInstruments();

        // The ticks come from the run's own timer, at the program's interval.
        tickInterval = main.controls().tickTimer->interval();
        main.controls().tickTimer->setInterval(3600 * 1000);
        program->playback().playPauseResume();
        QCoreApplication::processEvents();
    }
    ~RunningProgram() { program.reset(); }

    void makeLongStage() {
        VideoSpec video;
        video.format = VideoFormat::Xvid;
        video.seconds = 60;
        video.fps = kCounterFps;
        video.size = QSize(640, 360);
        video.bFrames = 2;
        video.keyFrameInterval = 250;  // as in-car cameras write them
        std::string path;
        try {
            path = counterVideo(video);
        } catch (const std::exception& e) {
            error = e.what();
            return;
        }
        StageRecord stage = simpleStage("SS1.avi");
        stage.stageFlags = "1000000000";
        stage.hideLowerPercent = 15;
        stage.tripAtFF = kLongStageRecords - 1000;
        writeStagesDef(env.eventFolder(), {stage});
        QFile::link(QString::fromStdString(path), QString::fromStdString(env.eventFolder() + "/SS1.avi"));
        QImage map(427, 299, QImage::Format_RGB32);
        map.fill(Qt::darkGreen);
        map.save(QString::fromStdString(env.eventFolder() + "/SS1Map.BMP"), "BMP");
        MeasuredDataBuilder data(kLongStageRecords);
        // One record a frame; a WRC between 20 and 45 m/s, so in WRC pace the
        // video runs between 0.8 and 1.8 times its own speed.
        data.videoTimeMs([](int32_t i) { return i * 40; })
            .position([](int32_t i) { return 14.0 + 0.01 * std::sin(i / 3000.0); },
                      [](int32_t i) { return 60.0 + 0.01 * std::cos(i / 4000.0); })
            .altitude([](int32_t i) { return 300.0 + 50.0 * std::sin(i / 5000.0); })
            .speed([](int32_t i) { return 32.5 + 12.5 * std::sin(i / 150.0); })
            .curvature([](int32_t i) { return 0.004 * std::sin(i / 50.0); })
            .throttleState([](int32_t i) { return (i / 40) % 3 - 1; });
        data.write(env.eventFolder() + "/SS1.twV");
    }

    // Opened by their icons where these open them, as a user does; shown otherwise.
    void showInstruments() {
        MainWindow& main = program->mainWindow();
        for (Pictures::Icon slot :
             {Pictures::Icon::SpeedProfile, Pictures::Icon::AltPlot, Pictures::Icon::StageMap,
              Pictures::Icon::ShowNotes, Pictures::Icon::GPS, Pictures::Icon::RoadBook}) {
            PictureControl* icon = main.controls().icons[static_cast<int>(slot)].available;
            if (icon->isVisible() && icon->isEnabled()) emit icon->clicked();
        }
        AppWindows& w = program->windows();
        for (QWidget* window : std::initializer_list<QWidget*>{w.speedProfile.get(), w.altPlot.get(),
                                                               w.gps.get(), w.notes.get(), w.roadBook.get(),
                                                               w.stageMap.get(), w.tripMeter.get()})
            if (!window->isVisible()) window->show();
        QCoreApplication::processEvents();
    }
};

// The picture's distance from the record, in frames (> 0: the picture is ahead).
int framesOff(RunningProgram& run, StageKind kind) {
    const int recordFrame = frameAtMs(run.program->playback().record().videoTimeMs, kCounterFps);
    if (kind == StageKind::LongCounter) {
        const int shown = decodeFrameCounter(run.program->mpvStageVideo().currentFrame());
        return shown < 0 ? 1000 : shown - recordFrame;
    }
    const int64_t at = run.program->mpvStageVideo().positionMs();
    return frameAtMs(at, kCounterFps) - recordFrame;
}

void runProgram(benchmark::State& state, const char* name, StageKind kind, bool wrcPace) {
    for (auto _ : state) {
        RunningProgram run(kind, wrcPace);
        if (!run.error.empty()) {
            state.SkipWithError(run.error.c_str());
            return;
        }
        PlaybackController& playback = run.program->playback();
        const int interval = run.tickInterval;

        PaintCounter counter, tickFlush;
        qApp->installEventFilter(&counter);
        qApp->installEventFilter(&tickFlush);
        std::vector<double> tickOnly, tickAndFlush, tickCpu;
        std::vector<int> off;
        std::vector<std::string> repainted;  // by each tick's own flush
        QTimer ticks;
        ticks.setInterval(interval);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            // What is already due (a video frame that came in since the last
            // flush) is painted first, untimed: the timed flush is the tick's own.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            const double c0 = threadCpuMicros();
            const auto t0 = std::chrono::steady_clock::now();
            playback.tickTimerFired();
            const auto t1 = std::chrono::steady_clock::now();
            const std::map<QString, int> paintedBefore = tickFlush.paints;
            tickFlush.counting = true;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            tickFlush.counting = false;
            std::string painted;
            for (const auto& [widget, count] : tickFlush.paints) {
                const auto before = paintedBefore.find(widget);
                if (before == paintedBefore.end() || before->second != count) {
                    painted += ' ';
                    painted += widget.toStdString();
                }
            }
            repainted.push_back(std::move(painted));
            const auto t2 = std::chrono::steady_clock::now();
            tickCpu.push_back(threadCpuMicros() - c0);
            tickOnly.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            tickAndFlush.push_back(std::chrono::duration<double, std::micro>(t2 - t0).count());
            if (wrcPace) off.push_back(framesOff(run, kind));
        });

        const double gui0 = cpuSeconds(guiThreadStat());
        const double process0 = cpuSeconds("/proc/self/stat");
        const auto wall0 = std::chrono::steady_clock::now();
        counter.counting = true;
        ticks.start();
        waitUntil([] { return false; }, runSeconds() * 1000);
        ticks.stop();
        counter.counting = false;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        const double gui = cpuSeconds(guiThreadStat()) - gui0;
        const double process = cpuSeconds("/proc/self/stat") - process0;
        qApp->removeEventFilter(&counter);
        qApp->removeEventFilter(&tickFlush);

        {
            // The slowest ticks make the 99th percentile: what did they repaint?
            std::vector<std::size_t> order(tickAndFlush.size());
            for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
            std::sort(order.begin(), order.end(),
                      [&](std::size_t a, std::size_t b) { return tickAndFlush[a] > tickAndFlush[b]; });
            std::fprintf(stderr,
                         "%s: the slowest ticks, tick + repaint / tick only (us), and what they repainted\n",
                         name);
            for (std::size_t k = 0; k < 15 && k < order.size(); ++k)
                std::fprintf(stderr, "  %7.0f %7.0f %s\n", tickAndFlush[order[k]], tickOnly[order[k]],
                             repainted[order[k]].c_str());
        }
        const bench::Percentiles all = bench::percentiles(tickAndFlush), only = bench::percentiles(tickOnly);
        state.counters["tick_median_us"] = all.median;
        state.counters["tick_p99_us"] = all.p99;
        state.counters["tick_max_us"] = all.max;
        state.counters["tick_only_median_us"] = only.median;
        state.counters["tick_only_p99_us"] = only.p99;
        const bench::Percentiles cpu = bench::percentiles(tickCpu);
        state.counters["tick_cpu_median_us"] = cpu.median;
        state.counters["tick_cpu_p99_us"] = cpu.p99;
        state.counters["ticks"] = double(tickOnly.size());
        state.counters["records"] = double(run.app.transport.dataIndex);
        state.counters["paints_per_s"] = counter.total() / wall;
        state.counters["flushes_per_s"] = counter.updateRequests / wall;
        state.counters["gui_cores"] = gui / wall;
        state.counters["process_cores"] = process / wall;
        if (wrcPace && !off.empty()) {
            std::map<int, int> byFrames;
            for (int& f : off) {
                ++byFrames[f];
                f = std::abs(f);
            }
            std::fprintf(stderr, "%s: the picture against the record, frames (> 0 ahead): share of ticks\n",
                         name);
            for (const auto& [frames, count] : byFrames)
                std::fprintf(stderr, "  %+5d  %5.1f %%\n", frames, 100.0 * count / double(off.size()));
            std::vector<double> d(off.begin(), off.end());
            const bench::Percentiles p = bench::percentiles(d);
            state.counters["frames_off_median"] = p.median;
            state.counters["frames_off_p99"] = p.p99;
            state.counters["frames_off_max"] = p.max;
            state.counters["within_one_frame"] =
                double(std::count_if(off.begin(), off.end(), [](int f) { return f <= 1; })) /
                double(off.size());
        }
        std::fprintf(stderr, "%s: paint events a second by widget\n", name);
        std::vector<std::pair<int, QString>> byCount;
        for (const auto& [name, count] : counter.paints) byCount.emplace_back(count, name);
        std::sort(byCount.rbegin(), byCount.rend());
        for (const auto& [count, name] : byCount)
            std::fprintf(stderr, "  %8.1f  %s\n", count / wall, qPrintable(name));
        std::fprintf(stderr, "%s: paint events in the tick's own flush, per 100 ticks\n", name);
        byCount.clear();
        for (const auto& [name, count] : tickFlush.paints) byCount.emplace_back(count, name);
        std::sort(byCount.rbegin(), byCount.rend());
        for (const auto& [count, name] : byCount)
            std::fprintf(stderr, "  %8.1f  %s\n", 100.0 * count / double(tickOnly.size()), qPrintable(name));
    }
}

void BM_DemoPlaying(benchmark::State& state) {
    runProgram(state, "BM_DemoPlaying", StageKind::Demo, false);
}
void BM_DemoWrcPace(benchmark::State& state) {
    runProgram(state, "BM_DemoWrcPace", StageKind::Demo, true);
}
void BM_LongStagePlaying(benchmark::State& state) {
    runProgram(state, "BM_LongStagePlaying", StageKind::LongCounter, false);
}
void BM_LongStageWrcPace(benchmark::State& state) {
    runProgram(state, "BM_LongStageWrcPace", StageKind::LongCounter, true);
}
BENCHMARK(BM_DemoPlaying)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_DemoWrcPace)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_LongStagePlaying)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_LongStageWrcPace)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
