// Figures for the note-call player on libmpv (null audio output, which plays
// in real time): how much longer than its clip a blocking call takes, and how
// long after its clip's end an asynchronous call's end report arrives on the
// UI thread. Clips are spoken words from espeak-ng, three to a wav file.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include "platform/MpvClipPlayer.h"
#include "support/TestMedia.h"
#include "support/TestSounds.h"

namespace {

using ralvio::MpvClipPlayer;
using ralvio::MpvPlayerOptions;
using ralvio::test::SpokenClip;

MpvPlayerOptions silent() {
    MpvPlayerOptions o;
    o.audioOutput = "null";
    return o;
}

struct Words {
    QTemporaryDir dir;
    std::string path = dir.path().toStdString() + "/Words.wav";
    std::vector<SpokenClip> clips =
        ralvio::test::writeSpokenWords(path, {"three left", "crest", "hairpin right"});
};

Words& words() {
    ralvio::test::ensureApplication();
    static Words w;
    return w;
}

// Wall time beyond the clip's own length, per call.
void BM_BlockingCallOverClipLength(benchmark::State& state) {
    Words& w = words();
    const SpokenClip& clip = w.clips[static_cast<std::size_t>(state.range(0))];
    MpvClipPlayer player(silent());
    double overMs = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (!player.play(w.path, clip.startMs, clip.endMs, true))
            state.SkipWithError(player.errorText().c_str());
        overMs += double(t.nsecsElapsed()) / 1e6 - (clip.endMs - clip.startMs);
    }
    state.counters["clip_ms"] = clip.endMs - clip.startMs;
    state.counters["over_clip_ms"] = benchmark::Counter(overMs, benchmark::Counter::kAvgIterations);
}

// From the asynchronous play to its end report on the UI thread, beyond the clip.
void BM_EndReportAfterClip(benchmark::State& state) {
    Words& w = words();
    const SpokenClip& clip = w.clips[static_cast<std::size_t>(state.range(0))];
    MpvClipPlayer player(silent());
    bool ended = false;
    player.setFinishedHandler([&] { ended = true; });
    double lateMs = 0, returnMs = 0;
    for (auto _ : state) {
        ended = false;
        QElapsedTimer t;
        t.start();
        player.play(w.path, clip.startMs, clip.endMs, false);
        returnMs += double(t.nsecsElapsed()) / 1e6;
        if (!ralvio::test::waitUntil([&] { return ended; }, 10000)) state.SkipWithError("no end report");
        lateMs += double(t.nsecsElapsed()) / 1e6 - (clip.endMs - clip.startMs);
    }
    state.counters["play_returns_ms"] = benchmark::Counter(returnMs, benchmark::Counter::kAvgIterations);
    state.counters["report_after_clip_ms"] = benchmark::Counter(lateMs, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_BlockingCallOverClipLength)
    ->DenseRange(0, 2)
    ->Iterations(8)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EndReportAfterClip)
    ->DenseRange(0, 2)
    ->Iterations(8)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
