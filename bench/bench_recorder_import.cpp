// Cost of the import's conversion of the recording program's raw data, for a
// 60 km stage at 1 m a record: the records alone, and the whole data file
// written (raw file read, records converted, written and flushed to the disk).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "common/FixedRecords.h"
#include "import/recorder/ConvertSourceData.h"
#include "import/recorder/ImportProgress.h"
#include "import/recorder/SourceDataConversion.h"
#include "platform/ProfileFile.h"
#include "support/RecordingDialogs.h"
#include "support/ScriptedPlayer.h"

namespace {

constexpr int kRecords = 60000;

// Builds the same input on each call, so both benchmarks convert identical records. The times
// start at 500 and step by 40 ms, so the last of the 60,000 records is at 500 + 40 * 59999 =
// 2400460.
std::vector<ralvio::SourceDataRecord> rawRun() {
    std::vector<ralvio::SourceDataRecord> raw(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        raw[i].longitude = 18.1 + 1e-5 * i;
        // Twelve records (0, 5000, ... 55000) lie 0.02 degrees of latitude off the otherwise
        // straight line.
        raw[i].latitude = 59.4 + 1e-5 * i + (i % 5000 == 0 ? 0.02 : 0.0);
        raw[i].setGpsText("E 18.1 N 59.4 Alt 100");
        raw[i].sourceTimeMs = 500 + 40 * i;
    }
    return raw;
}

void BM_ConvertRecords(benchmark::State& state) {
    // Built before the loop, so the cost of making the input is not timed.
    const auto raw = rawRun();
    for (auto _ : state) {
        // 500 equals the first record's time; the other two values match the source file text and
        // player length in the file benchmark below.
        auto m = ralvio::Import::ConvertSourceRecords(raw, {500, 2400000, 2460000});
        // Keeps the compiler from dropping a conversion whose result is otherwise unused.
        benchmark::DoNotOptimize(m.data());
    }
    // Gives the report a rate in records a second.
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ConvertRecords)->Unit(benchmark::kMillisecond);

void BM_ConvertSourceDataFile(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    // Comes before the profile writes, so a config folder looked up through this variable is the
    // temporary one.
    setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    ralvio::FixedRecords::writeAll(folder + "/rnd.tw", rawRun());
    // The unnamed streams close at the end of their statements, so both files are complete before
    // the first conversion.
    std::ofstream(folder + "/SS4.avi") << "video";
    std::ofstream(folder + "/LastSource.txt") << "a\r\nb\r\nc\r\n\t\t\t\t\t\t2400000\r\nEnd\r\n";
    ralvio::ProfileFile::writeString("pnProj.ini", "System", "Program path", folder + "/");
    ralvio::ProfileFile::writeString("pnProj.ini", "System", "Last source file", folder + "/LastSource.txt");
    ralvio::test::RecordingDialogs dialogs;
    ralvio::test::ScriptedPlayer player;
    player.setLengthMs(2460000);
    ralvio::Import::NoProgress progress;
    const ralvio::Import::SourceConversion conversion{dialogs, player, progress, "", false};
    for (auto _ : state) {
        if (ralvio::Import::ConvertSourceData(folder + "/SS4.avi", conversion) !=
            ralvio::Import::ConversionOutcome::Written)
            state.SkipWithError("conversion failed");
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ConvertSourceDataFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
