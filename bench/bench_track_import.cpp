// The import of a one-hour log recorded at 10 Hz (36,000 fixes along a winding
// road of 60 km, with a receiver's wander and jitter) into a stage of 60,000
// records at 1 m, written to a measured data file: wall time, and the memory
// it takes (the heap's peak during the import, and the peak resident size of a
// fresh process that does nothing else).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "SyntheticTracks.h"
#include "import/track/StageBuilder.h"

namespace {

// Heap bytes in use and their peak, counted by the global allocation functions.
std::atomic<long long> heapNow{0}, heapPeak{0};

struct Header {
    std::size_t size;
    std::max_align_t align;  // keeps what follows aligned as operator new promises
};

ralvio::Import::Track oneHourLog() {
    ralvio::test::Sampling s;
    s.rateHz = 10.0;
    s.speed = 60'000.0 / 3600.0;
    s.jitter = 0.05;
    s.drift = 2.0;
    s.heightAt = [](double d) { return 200.0 + 40.0 * std::sin(d / 900.0); };
    ralvio::Import::Track track = sampleTrack(ralvio::test::SyntheticRoad::winding(60'000, 7), s);
    track.points.resize(std::min<std::size_t>(track.points.size(), 36'000));
    return track;
}

const ralvio::Import::Track& log() {
    static const ralvio::Import::Track track = oneHourLog();
    return track;
}

ralvio::Import::StageBuildResult importInto(const std::string& folder) {
    ralvio::Import::StageOptions options;
    options.videoFile = folder + "/SS1.mp4";
    options.stageName = "SS1";
    return ralvio::Import::writeStageData(log(), options, folder + "/SS1.twV");
}

long maxResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_ImportOneHourLog(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const ralvio::Import::Track& track = log();
    ralvio::Import::StageBuildResult result;
    long long peak = 0;
    for (auto _ : state) {
        const long long before = heapNow.load();
        heapPeak.store(before);
        result = importInto(folder);
        peak = std::max(peak, heapPeak.load() - before);
        if (!result.ok) state.SkipWithError(result.message.c_str());
    }
    state.counters["fixes"] = static_cast<double>(track.points.size());
    state.counters["records"] = result.summary.records;
    state.counters["length_m"] = result.summary.length;
    state.counters["track_length_m"] = result.summary.trackLength;
    state.counters["estimated_s"] = result.summary.estimatedTimeMs / 1000.0;
    state.counters["heap_peak_MB"] = static_cast<double>(peak) / 1e6;
}
BENCHMARK(BM_ImportOneHourLog)->Unit(benchmark::kMillisecond)->UseRealTime();

// One import in a fresh process (this program run again with kImportOnce):
// its peak resident size before the import and after it, in kB, on stdout.
constexpr const char* kImportOnce = "--import-once";

int importOnce() {
    const ralvio::Import::Track track = oneHourLog();
    const long before = maxResidentKb();
    QTemporaryDir dir;
    const auto r = importInto(dir.path().toStdString());
    if (!r.ok) return 1;
    std::printf("%ld %ld\n", before, maxResidentKb());
    return 0;
}

void BM_ImportOneHourLogPeakResident(benchmark::State& state) {
    long before = 0, after = 0;
    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0) return state.SkipWithError("pipe");
        const pid_t child = fork();
        if (child == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            char* const argv[] = {const_cast<char*>("bench_track_import"), const_cast<char*>(kImportOnce),
                                  nullptr};
            execv("/proc/self/exe", argv);
            _exit(127);
        }
        close(out[1]);
        char text[64] = {};
        const ssize_t n = ::read(out[0], text, sizeof text - 1);
        close(out[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (n <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
            std::sscanf(text, "%ld %ld", &before, &after) != 2)
            return state.SkipWithError("the fresh process's import failed");
    }
    state.counters["rss_before_import_MB"] = before / 1024.0;
    state.counters["rss_peak_MB"] = after / 1024.0;
}
BENCHMARK(BM_ImportOneHourLogPeakResident)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

void* operator new(std::size_t size) {
    auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + size));
    if (!h) throw std::bad_alloc();
    h->size = size;
    const long long now = heapNow.fetch_add(static_cast<long long>(size)) + static_cast<long long>(size);
    long long peak = heapPeak.load();
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
    return h + 1;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    Header* h = static_cast<Header*>(p) - 1;
    heapNow.fetch_sub(static_cast<long long>(h->size));
    std::free(h);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == kImportOnce) return importOnce();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
