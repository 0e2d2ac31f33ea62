// Cost of one settings read and one write on a Ralvio.ini of realistic size
// (every window's placement plus the playback keys), and of the text codec.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <string>

#include "common/SettingsKeys.h"
#include "platform/ProfileFile.h"
#include "platform/TextCodec.h"

namespace {

constexpr const char* kTripMeter = ralvio::Settings::sectionName(ralvio::Settings::WindowSection::TripMeter);

// Fills the file through ProfileFile itself. The caller owns the directory and must keep it alive
// as long as it uses the path, since the file goes with it.
std::string fullIni(const QTemporaryDir& dir) {
    const std::string path = dir.path().toStdString() + "/Ralvio.ini";
    namespace pf = ralvio::ProfileFile;
    // The cast from the index needs the WindowSection values to run from 0 to kWindowSectionCount
    // - 1 without gaps.
    for (int w = 0; w < ralvio::Settings::kWindowSectionCount; ++w)
        for (const char* k : {"Left", "Top", "Width", "Height"})
            pf::writeInt(path, ralvio::Settings::sectionName(static_cast<ralvio::Settings::WindowSection>(w)),
                         k, 100);
    pf::writeInt(path, "Video", "ItemIndex", 3);
    pf::writeInt(path, "Video", "Image update interval (ms)", 20);
    pf::writeString(path, "Sound", "SoundLib", "/home/user/sounds/");
    return path;
}

void BM_ProfileReadInt(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string path = fullIni(dir);
    // fullIni stored 100 under this key, so the read finds a value and does not fall back on the
    // default 0.
    for (auto _ : state) benchmark::DoNotOptimize(ralvio::ProfileFile::readInt(path, kTripMeter, "Top", 0));
}
BENCHMARK(BM_ProfileReadInt);

// The value grows with every iteration, 1 over the stored 100, then 2, 3 and so on, so each write
// really changes the file's content.
void BM_ProfileWriteInt(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string path = fullIni(dir);
    int v = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ralvio::ProfileFile::writeInt(path, kTripMeter, "Top", ++v));
}
BENCHMARK(BM_ProfileWriteInt);

void BM_FromWindows1252(benchmark::State& state) {
    // Mixes plain ASCII with bytes above 7F: E4 is ä, as in Latin-1, while 96 is an en dash only
    // in Windows-1252.
    const std::string name = "SS4 S\xE4rkij\xE4rvi 2 \x96 in-car";
    for (auto _ : state) benchmark::DoNotOptimize(ralvio::TextCodec::fromWindows1252(name));
}
BENCHMARK(BM_FromWindows1252);

}  // namespace

BENCHMARK_MAIN();
