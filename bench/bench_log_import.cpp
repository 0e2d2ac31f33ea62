// The whole import of a video with a one-hour GPS log recorded at 10 Hz
// (36,000 fixes along a winding road of 60 km, with a receiver's wander and
// jitter, written as a GPX): the log read, the video's facts, the stage built,
// its data file written and the stage appended to Stages.def. Wall time in this
// process, and wall time and peak resident size of `ralvio --import` run as a
// fresh process (its ru_maxrss, as wait4 reports it).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "CameraVideos.h"
#include "SyntheticTracks.h"
#include "import/LogImport.h"

namespace {

constexpr int64_t kStartUtcMs = 1'700'000'000'000;  // 2023-11-14 22:13:20 UTC
const char* const kStartIso = "2023-11-14T22:13:20Z";

ralvio::Import::Track oneHourLog() {
    ralvio::test::Sampling s;
    s.rateHz = 10.0;
    s.speed = 60'000.0 / 3600.0;
    s.jitter = 0.05;
    s.drift = 2.0;
    s.startMs = kStartUtcMs;
    s.heightAt = [](double d) { return 200.0 + 40.0 * std::sin(d / 900.0); };
    ralvio::Import::Track track = sampleTrack(ralvio::test::SyntheticRoad::winding(60'000, 7), s);
    track.points.resize(std::min<std::size_t>(track.points.size(), 36'000));
    return track;
}

std::string gpxOf(const ralvio::Import::Track& track) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<gpx version=\"1.1\" creator=\"bench\" "
        "xmlns=\"http://www.topografix.com/GPX/1/1\">\n<trk><trkseg>\n";
    char line[256];
    for (const ralvio::Import::TrackPoint& p : track.points) {
        const std::time_t secs = static_cast<std::time_t>(p.timeMs / 1000);
        std::tm tm{};
        gmtime_r(&secs, &tm);
        std::snprintf(line, sizeof line,
                      "  <trkpt lat=\"%.8f\" lon=\"%.8f\"><ele>%.2f</ele>"
                      "<time>%04d-%02d-%02dT%02d:%02d:%02d.%03dZ</time></trkpt>\n",
                      p.latitude, p.longitude, p.altitude, tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                      tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(p.timeMs % 1000));
        out += line;
    }
    return out + "</trkseg></trk>\n</gpx>\n";
}

// An event folder with an empty Stages.def, the video (its creation time the
// log's first fix) and the log.
class Event {
public:
    Event() {
        QFile::copy(QString::fromStdString(ralvio::test::plainVideo({"mp4", 2.0, kStartIso})),
                    QString::fromStdString(path("SS1.mp4")));
        write("SS1.gpx", gpxOf(oneHourLog()));
        reset();
    }
    std::string path(const std::string& name) const { return dir_.path().toStdString() + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const {
        QFile f(QString::fromStdString(path(name)));
        if (f.open(QIODevice::WriteOnly)) f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    // Stages.def without stages, and no data file.
    void reset() const {
        write("Stages.def", "4\r\n14\r\nBench Rally\r\n\r\n");
        QFile::remove(QString::fromStdString(path("SS1.twV")));
    }
    std::string folder() const { return dir_.path().toStdString(); }
    double logMegabytes() const {
        return static_cast<double>(QFile(QString::fromStdString(path("SS1.gpx"))).size()) / 1e6;
    }

private:
    QTemporaryDir dir_;
};

const Event& event() {
    static const Event e;
    return e;
}

void BM_ImportVideoWithOneHourGpx(benchmark::State& state) {
    const Event& e = event();
    ralvio::Import::LogImportResult result;
    for (auto _ : state) {
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
        ralvio::Import::LogImportRequest request;
        request.eventFolder = e.folder();
        request.video = e.path("SS1.mp4");
        request.log = e.path("SS1.gpx");
        ralvio::Import::NoProgress progress;
        result = ralvio::Import::importVideoWithLog(request, progress);
        if (!result.ok) return state.SkipWithError(result.message.c_str());
    }
    state.counters["fixes"] = 36'000;
    state.counters["gpx_MB"] = e.logMegabytes();
    state.counters["records"] = result.summary.records;
    state.counters["length_m"] = result.summary.length;
    state.counters["estimated_s"] = result.summary.estimatedTimeMs / 1000.0;
}
BENCHMARK(BM_ImportVideoWithOneHourGpx)->Unit(benchmark::kMillisecond)->UseRealTime();

// `ralvio --import` as a user runs it: a fresh process, no display.
void BM_CommandLineImportOfOneHourGpx(benchmark::State& state) {
    const Event& e = event();
    long peakKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
        const pid_t child = fork();
        if (child == 0) {
            if (chdir(e.folder().c_str()) != 0) _exit(126);
            unsetenv("DISPLAY");
            unsetenv("QT_QPA_PLATFORM");
            if (!freopen("/dev/null", "w", stdout)) _exit(126);
            char* const argv[] = {const_cast<char*>(RALVIO_EXECUTABLE), const_cast<char*>("--import"),
                                  const_cast<char*>("SS1.mp4"), const_cast<char*>("SS1.gpx"), nullptr};
            execv(RALVIO_EXECUTABLE, argv);
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return state.SkipWithError("ralvio --import failed");
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    state.counters["rss_peak_MB"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK(BM_CommandLineImportOfOneHourGpx)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
