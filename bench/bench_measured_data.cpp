// Cost of the playback tick's data work: record reads from the measured data
// file and the road-ahead walk, on a stage of 200,000 records.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cmath>
#include <fstream>
#include <vector>

#include "catalogue/StageRecord.h"
#include "data/MeasuredDataFile.h"
#include "data/TimeTable.h"
#include "playback/RoadAheadGeometry.h"

namespace {

constexpr int32_t kRecords = 200000;

// Writes the bench file and keeps it open for reading. Members are destroyed in reverse order, so
// the file object goes before the folder that holds its data.
struct Stage {
    QTemporaryDir dir;
    std::string path;
    ralvio::MeasuredDataFile file;

    Stage() {
        path = dir.path().toStdString() + "/bench.twV";
        std::vector<ralvio::MeasuredDataRecord> records(kRecords);
        for (int32_t i = 0; i < kRecords; ++i) {
            records[i].speed = 20.0 + 10.0 * std::sin(i * 0.001);
            records[i].curvature = 0.004 * std::sin(i * 0.01);
            records[i].videoTimeMs = i * 40;
        }
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // open below sees the complete file.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(records.data()), records.size() * sizeof records[0]);
        file.open(path);
    }
};

// One stage for all benchmarks, built by whichever calls first, before its timed loop.
Stage& stage() {
    static Stage s;
    return s;
}

// One tick's catch-up: about 150 consecutive records from a random place.
void BM_ReadRecords150(benchmark::State& state) {
    auto& f = stage().file;
    ralvio::MeasuredDataRecord r;
    int32_t start = 0;
    for (auto _ : state) {
        for (int32_t i = 0; i < 150; ++i) f.read(start + i, r);
        benchmark::DoNotOptimize(r.videoTimeMs);
        // Wrapping at 199,850 keeps a full run in the file: the highest start, 199,849, reads up
        // to record 199,998. The large step keeps successive runs from overlapping, except perhaps
        // where it wraps.
        start = (start + 7919) % (kRecords - 150);
    }
}
BENCHMARK(BM_ReadRecords150);

void BM_RoadAhead(benchmark::State& state) {
    auto& f = stage().file;
    ralvio::RoadAheadInput in;
    in.recordCount = f.count();
    in.dx = 1.0;
    in.curveOriginX = 85;
    in.curveOriginY = 600;
    in.limitY = -330;
    ralvio::RoadAheadDrawing out;
    for (auto _ : state) {
        ralvio::ComputeRoadAhead(in, f, out);
        benchmark::DoNotOptimize(out.road.data());
        // Stays at or below 199,998, so there is at least one record after the position.
        in.dataIndex = (in.dataIndex + 7919) % (kRecords - 1);
    }
    // Counts the road points of the last pass only, as the drawing is reused from pass to pass.
    state.counters["points"] = static_cast<double>(out.road.size());
}
BENCHMARK(BM_RoadAhead);

void BM_BuildTimeTable(benchmark::State& state) {
    auto& s = stage();
    ralvio::StageRecord stageRecord;
    stageRecord.dx = 1.0;
    stageRecord.unitFactor = 1.0;
    // Unlike the data, the table is rebuilt in place, so later passes can profit from what the
    // object already holds.
    ralvio::TimeTable table;
    const std::string tablePath = s.dir.path().toStdString() + "/tider.twr";
    for (auto _ : state) {
        table.build(s.file, stageRecord, tablePath, nullptr);
        // Reads the entry of the last record, 199,999, so the result of the build is used.
        benchmark::DoNotOptimize(table.entry(kRecords - 1));
    }
}
BENCHMARK(BM_BuildTimeTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
