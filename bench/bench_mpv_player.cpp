// Figures for the libmpv player on the test videos: open, exact seek while
// paused, the property reads of a playback tick, and the CPU cost of playing.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <chrono>
#include <ctime>

#include "platform/MpvPlayer.h"
#include "support/TestMedia.h"

namespace {

using ralvio::MpvPlayer;
using ralvio::MpvPlayerOptions;
using ralvio::test::VideoFormat;

MpvPlayerOptions silent() {
    MpvPlayerOptions o;
    o.audioOutput = "null";
    return o;
}

// The benchmarks' argument: a VideoFormat, kXvidBFrames for XVID with two
// B-frames between reference frames, as in-car cameras write it, or
// kH264Uneven for H.264 whose frames are 52 and 14 ms long in turn, where a
// seek needs more than one try to find the frame on screen.
constexpr int64_t kXvidBFrames = 3;
constexpr int64_t kH264Uneven = 4;

std::string video(int64_t kind) {
    ralvio::test::ensureApplication();
    ralvio::test::VideoSpec video;
    video.format = kind == kXvidBFrames  ? VideoFormat::Xvid
                   : kind == kH264Uneven ? VideoFormat::H264
                                         : VideoFormat(kind);
    video.bFrames = kind == kXvidBFrames ? 2 : 0;
    video.seconds = 10.0;
    video.fps = kind == kH264Uneven ? 30.0 : 25.0;
    video.oddFrameDelayMs = kind == kH264Uneven ? 19 : 0;
    return ralvio::test::counterVideo(video);
}

const char* label(int64_t kind) {
    return kind == kXvidBFrames  ? "XvidBFrames"
           : kind == kH264Uneven ? "H264Uneven"
                                 : ralvio::test::formatName(VideoFormat(kind));
}

double processCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

void BM_Open(benchmark::State& state) {
    const std::string path = video(state.range(0));
    MpvPlayer player(silent());
    for (auto _ : state) {
        if (!player.open(path)) state.SkipWithError(player.errorText().c_str());
    }
    state.SetLabel(label(state.range(0)));
}

void BM_ExactSeekPaused(benchmark::State& state) {
    const std::string path = video(state.range(0));
    MpvPlayer player(silent());
    if (!player.open(path)) state.SkipWithError(player.errorText().c_str());
    // Targets spread over the video, never in the same group of pictures twice
    // running, most of them inside a frame.
    const int64_t targets[] = {7130, 1250, 5570, 3010, 9040, 410, 6660, 2180};
    size_t i = 0;
    for (auto _ : state) player.seekMs(targets[i++ % std::size(targets)]);
    state.SetLabel(label(state.range(0)));
}

// A paused +10 m pressed again and again on 1 m records 20 ms apart: seeks
// 200 ms on, each inside a frame.
void BM_SeekTenRecordsOn(benchmark::State& state) {
    const std::string path = video(state.range(0));
    MpvPlayer player(silent());
    if (!player.open(path)) state.SkipWithError(player.errorText().c_str());
    int64_t target = 1010;
    for (auto _ : state) {
        player.seekMs(target);
        target = target + 200 > 9000 ? 1010 : target + 200;
    }
    state.SetLabel(label(state.range(0)));
}

void BM_TickReads(benchmark::State& state) {
    const std::string path = video(int64_t(VideoFormat::H264));
    MpvPlayer player(silent());
    player.open(path);
    player.play();
    for (auto _ : state) {
        benchmark::DoNotOptimize(player.positionMs());
        benchmark::DoNotOptimize(player.mode());
    }
}

// Plays 4 s of 320x240 in real time, drawn at its own size, and reports the
// process's CPU time as a share of one core.
void BM_PlayCpu(benchmark::State& state) {
    const std::string path = video(state.range(0));
    MpvPlayer player(silent());
    if (!player.open(path)) state.SkipWithError(player.errorText().c_str());
    double share = 0;
    for (auto _ : state) {
        player.seekMs(0);
        const double cpu0 = processCpuSeconds();
        const auto wall0 = std::chrono::steady_clock::now();
        player.play();
        ralvio::test::waitUntil([&] { return player.positionMs() >= 4000; }, 10000);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        share = (processCpuSeconds() - cpu0) / wall;
        player.stop();
    }
    state.counters["cpu_percent_of_core"] = share * 100.0;
    state.SetLabel(label(state.range(0)));
}

#define FORMATS                           \
    Arg(int64_t(VideoFormat::Mpeg1))      \
        ->Arg(int64_t(VideoFormat::Xvid)) \
        ->Arg(kXvidBFrames)               \
        ->Arg(int64_t(VideoFormat::H264))
BENCHMARK(BM_Open)->FORMATS->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ExactSeekPaused)->FORMATS->Arg(kH264Uneven)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_SeekTenRecordsOn)->FORMATS->Arg(kH264Uneven)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_TickReads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayCpu)->FORMATS->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
