// Time to open very large inputs, each once (Iterations(1)): a catalogue of
// 100,000 stages (read and listed), a 2 GB measured data file (the time table
// built from it, from the page cache and with its pages dropped first), a
// Read Me.txt of a million lines (read and listed as Help does), and a
// Stages.def whose first line is 8 MB (the message it gives).
//   bench_large_inputs [--benchmark_filter=...]   (needs about 2.1 GB in $TMPDIR)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <string>
#include <vector>

#include "catalogue/StageFile.h"
#include "common/ReadMe.h"
#include "common/TextLines.h"
#include "data/MeasuredDataFile.h"
#include "data/TimeTable.h"

namespace {

using namespace ralvio;

// Made on the first call and then shared, so the files the benchmarks write here last for the
// whole run; the static's destructor removes the folder with its contents at exit.
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}
std::string file(const char* name) {
    return folder().path().toStdString() + "/" + name;
}

const std::string& catalogue() {
    // The lambda initialises a static, so the file is written on the first call only and later
    // calls just return its path. The other two input files are made the same way.
    static const std::string path = [] {
        const std::string p = file("Stages.def");
        std::string text = "4\r\n14\r\nBig event\r\n\r\n";
        // Each pass appends fourteen lines after the four of the head, 1,400,004 in all. Stages
        // count from 0, so the last one is SS99999.
        for (int i = 0; i < 100'000; ++i) {
            text += "Stages/SS" + std::to_string(i) + ".avi\r\nSpecial stage " + std::to_string(i) +
                    "\r\n9000\r\n 1.00000000000000E+0000\r\n 1.00000000000000E+0000\r\n0\r\n100\r\n"
                    " 1.80000000000000E+0001\r\n 5.90000000000000E+0001\r\n 1.00000000000000E-0005\r\n"
                    " 2.00000000000000E-0005\r\n 0.00000000000000E+0000\r\n1000000000\r\n0\r\n";
        }
        TextLines::writeBytes(p, text);
        return p;
    }();
    return path;
}

// 2 GB of records with a speed, written in blocks.
const std::string& measuredData() {
    static const std::string path = [] {
        const std::string p = file("Big.twV");
        // The LL keeps the shift in 64 bits, as 2 << 30 is 2^31 and doesn't fit a 32-bit int. The
        // division rounds down, so the file holds whole records only and never passes 2 GiB.
        const std::int64_t records = (2LL << 30) / static_cast<std::int64_t>(MeasuredDataRecord::kSize);
        std::vector<MeasuredDataRecord> block(4096);
        std::FILE* f = std::fopen(p.c_str(), "wb");
        for (std::int64_t done = 0; f && done < records;) {
            // The last block is cut to the records still due, so the file ends exactly at the
            // computed count.
            const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(4096, records - done));
            // Speeds run from 20 to 36 and repeat every 17 records. The count goes on across
            // blocks: record 4096 gets 20 + 4096 % 17 = 36. The other fields keep their initial
            // values.
            for (std::size_t i = 0; i < n; ++i) block[i].speed = 20.0 + static_cast<double>((done + i) % 17);
            std::fwrite(block.data(), sizeof(MeasuredDataRecord), n, f);
            done += static_cast<std::int64_t>(n);
        }
        if (f) std::fclose(f);
        return p;
    }();
    return path;
}

const std::string& readMe() {
    static const std::string path = [] {
        const std::string p = file("Read Me.txt");
        std::string text;
        for (int i = 0; i < 1'000'000; ++i)
            text += "Line " + std::to_string(i) + " of the read me, with some words\r\n";
        TextLines::writeBytes(p, text);
        return p;
    }();
    return path;
}

void BM_ReadCatalogueOf100000Stages(benchmark::State& state) {
    // Called before the loop so that writing the file isn't part of the measured time.
    catalogue();
    for (auto _ : state) {
        StageFile::Catalogue c;
        benchmark::DoNotOptimize(StageFile::readCatalogue(folder().path().toStdString(), c).ok);
        // Set inside the loop because the catalogue lives for one pass only; the figure shows how
        // many stages were really read.
        state.counters["stages"] = static_cast<double>(c.stageNames.size());
    }
}
BENCHMARK(BM_ReadCatalogueOf100000Stages)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ReadLastStageOf100000(benchmark::State& state) {
    catalogue();
    for (auto _ : state) {
        StageRecord s;
        // Stage numbers are zero-based here, so 99,999 asks for the last record of the file, the
        // one with the most text before it.
        benchmark::DoNotOptimize(StageFile::readStageRecord(folder().path().toStdString(), 99'999, s).ok);
    }
}
BENCHMARK(BM_ReadLastStageOf100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The stage list filled the way the main window fills it: one item at a time.
void BM_ListOf100000StageNames(benchmark::State& state) {
    StageFile::Catalogue c;
    // Read ahead of the loop: only filling the box is timed, not parsing the file.
    StageFile::readCatalogue(folder().path().toStdString(), c);
    QComboBox box;
    box.show();
    for (auto _ : state) {
        box.clear();
        for (const std::string& name : c.stageNames) box.addItem(QString::fromStdString(name));
        // Lets Qt handle the events that filling the shown box has queued, so that their cost is
        // counted too.
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_ListOf100000StageNames)->Iterations(1)->Unit(benchmark::kMillisecond);

// Shared body of the two time table benchmarks. The data file is written, if need be, and opened
// before timing starts, and each pass builds into a fresh table.
void buildTimeTable(benchmark::State& state, bool dropCache) {
    const std::string path = measuredData();
    MeasuredDataFile data;
    data.open(path);
    StageRecord stage;
    stage.dx = 1.0;
    stage.unitFactor = 1.0;
    for (auto _ : state) {
        if (dropCache) {
            state.PauseTiming();
            // The order matters: POSIX_FADV_DONTNEED leaves dirty pages in the cache, so fdatasync
            // first writes them to disk. Offset 0 with length 0 means the whole file.
            const int fd = ::open(path.c_str(), O_RDONLY);
            ::fdatasync(fd);
            ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
            ::close(fd);
            // Timing starts again only here, so flushing and dropping the pages doesn't count
            // towards the build.
            state.ResumeTiming();
        }
        TimeTable table;
        benchmark::DoNotOptimize(table.build(data, stage, file("tider.twr"), {}));
        state.counters["records"] = table.count();
    }
}
void BM_TimeTableOf2GB(benchmark::State& state) {
    buildTimeTable(state, false);
}
void BM_TimeTableOf2GBFromDisk(benchmark::State& state) {
    buildTimeTable(state, true);
}
BENCHMARK(BM_TimeTableOf2GB)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeTableOf2GBFromDisk)->Iterations(1)->Unit(benchmark::kMillisecond);

// What Help does: the bounded head of the file into the description list.
void BM_HelpWithAMillionLineReadMe(benchmark::State& state) {
    const std::string path = readMe();
    QListWidget list;
    list.show();
    for (auto _ : state) {
        // Reading the file, converting its lines and filling the list all lie within the timed
        // loop, so the figure covers the whole wait.
        std::vector<std::string> lines;
        ReadMe::lines(path, lines);
        QStringList items;
        for (const std::string& l : lines)
            items.append(QString::fromLatin1(l.data(), static_cast<qsizetype>(l.size())));
        list.clear();
        // Lets the view take one item's size for all of them instead of measuring each; set before
        // the items arrive so that their first layout gains from it.
        list.setUniformItemSizes(true);
        list.addItems(items);
        QCoreApplication::processEvents();
        // The number of items the list ended up with, which tells how much of the million lines
        // was kept.
        state.counters["shown"] = list.count();
    }
}
BENCHMARK(BM_HelpWithAMillionLineReadMe)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MessageForAn8MBFirstLine(benchmark::State& state) {
    // A folder of its own, since the shared one may already hold the big catalogue under the same
    // name, Stages.def.
    QTemporaryDir dir;
    TextLines::writeBytes(dir.path().toStdString() + "/Stages.def",
                          std::string(8'000'000, 'x') + "\r\n14\r\nE\r\n");
    for (auto _ : state) {
        StageFile::Catalogue c;
        const auto r = StageFile::readCatalogue(dir.path().toStdString(), c);
        // The length of the message, to be set against the 8,000,000 characters of the line that
        // caused it.
        state.counters["message_chars"] = static_cast<double>(r.message.size());
    }
}
BENCHMARK(BM_MessageForAn8MBFirstLine)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform plugin while it is constructed. A
    // platform set by the user is kept; otherwise no display is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Built by hand rather than through BENCHMARK_MAIN because the widgets in the benchmarks need
    // a QApplication that lives until they have finished.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
