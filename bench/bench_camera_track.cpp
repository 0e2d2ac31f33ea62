// The camera's own GPS track: one telemetry payload parsed (the real ones of
// the camera file, in turn), the camera file read whole, and an hour of such a
// camera (its payloads over and over beside an hour of pictures) read whole.
//   bench_camera_track [--benchmark_filter=...]   (the hour's video is made once, about a minute)
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <string>
#include <vector>

#include "CameraVideos.h"
#include "import/camera/CameraTrack.h"
#include "import/camera/Gpmf.h"
#include "import/camera/MediaFile.h"
#include "support/SharedTracks.h"

namespace {

using namespace ralvio;
using namespace ralvio::Import;

const std::string& cameraFile() {
    static const std::string path = test::sharedTracksFolder() + "/camera-with-gps.mp4";
    return path;
}

std::vector<MediaFile::Packet> cameraPayloads() {
    std::vector<MediaFile::Packet> payloads;
    MediaFile file;
    if (!file.open(cameraFile()).ok) return payloads;
    MediaFile::Packet packet;
    IoResult error;
    while (file.nextPacket(file.telemetryStream(), packet, error)) payloads.push_back(packet);
    return payloads;
}

void BM_ParsePayload(benchmark::State& state) {
    const std::vector<MediaFile::Packet> payloads = cameraPayloads();
    if (payloads.empty()) return state.SkipWithError("no camera file");
    std::size_t k = 0, bytes = 0, samples = 0;
    for (auto _ : state) {
        const MediaFile::Packet& p = payloads[k++ % payloads.size()];
        const GpmfPayload parsed = parseGpmf(p.bytes, p.startMs, p.durationMs);
        benchmark::DoNotOptimize(parsed.points.data());
        bytes += p.bytes.size();
        samples += parsed.points.size();
    }
    state.SetBytesProcessed(int64_t(bytes));
    state.SetItemsProcessed(int64_t(samples));
}
BENCHMARK(BM_ParsePayload);

void readWhole(benchmark::State& state, const std::string& path) {
    std::size_t points = 0;
    for (auto _ : state) {
        Track track;
        if (!readCameraTrack(path, track).ok) return state.SkipWithError("cannot read the camera's track");
        points = track.points.size();
    }
    state.counters["points"] = double(points);
    state.SetItemsProcessed(int64_t(points) * state.iterations());
}

void BM_ReadCameraFile(benchmark::State& state) {
    readWhole(state, cameraFile());
}
BENCHMARK(BM_ReadCameraFile)->Unit(benchmark::kMillisecond);

// An hour of the camera: its 11 payloads again and again, 1001 ms each, beside an hour of pictures.
const std::string& hourOfCamera() {
    static QTemporaryDir dir;
    static const std::string path = [] {
        const std::vector<MediaFile::Packet> payloads = cameraPayloads();
        if (payloads.empty()) return std::string();
        std::vector<test::TelemetryPacket> packets;
        for (int64_t k = 0; k < 3596; ++k) {
            const auto& p = payloads[std::size_t(k) % (payloads.size() - 1)];
            packets.push_back({std::string(p.bytes.begin(), p.bytes.end()), k * 1001, 1001});
        }
        const std::string file = dir.path().toStdString() + "/hour.mp4";
        test::writeVideoWithTelemetry(file, packets, 3600.0);
        return file;
    }();
    return path;
}

void BM_ReadAnHourOfCamera(benchmark::State& state) {
    if (hourOfCamera().empty()) return state.SkipWithError("no camera file");
    readWhole(state, hourOfCamera());
}
BENCHMARK(BM_ReadAnHourOfCamera)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
