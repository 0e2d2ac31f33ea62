// Reading a one-hour log at 10 Hz (36,000 points) in each format the import
// takes, and the real FIT files through GPSBabel. For NMEA it also measures
// the way not taken: GPSBabel converting the same log, its GPX read as FIT's is.
// Times and rates are wall-clock: GPSBabel runs in a process of its own.
//   bench_log_readers [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "import/logs/GpsBabel.h"
#include "import/logs/LogReader.h"

namespace {

using namespace ralvio;
using namespace ralvio::Import;

// One hour at ten fixes a second: 3600 s × 10. The three generated logs hold this many fixes each.
constexpr int kPoints = 36'000;

// The directory is made on the first call and kept until the process ends, so the logs stay on
// disk for all benchmarks of a run.
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

std::string write(const char* name, const std::string& text) {
    const std::string path = folder().path().toStdString() + "/" + name;
    // The unnamed stream closes at the end of this statement, so the text is complete on disk
    // before the path is returned. Binary mode keeps the \r\n of the NMEA sentences as written.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// A drive at about 90 km/h along a gentle curve, from 2020-05-01 10:00:00Z.
struct Fix {
    // Decimal degrees, metres and m/s; the writers below convert them to the units of their
    // format.
    double lat, lon, ele, speed;
    int hour, minute;
    double second;
};
// Depends on the index alone, so the GPX, NMEA and CSV logs describe the same drive. For i = 6005,
// t is 600.5 s, which gives 10:10:00.5. The hour stays 10 because t ends at 3599.9.
Fix fix(int i) {
    const double t = i / 10.0;
    return {48.0 + 0.00022 * t * std::cos(t / 900),
            11.0 + 0.0003 * t,
            500 + 50 * std::sin(t / 300),
            25.0,
            10 + static_cast<int>(t / 3600),
            static_cast<int>(std::fmod(t / 60, 60)),
            std::fmod(t, 60)};
}

// Frames a body as an NMEA sentence. The checksum is the XOR of the characters between $ and *, as
// two hex digits: the body "AB" gives 41 ^ 42 = 03 and so "$AB*03". The cast keeps a negative char
// from setting the higher bits of the sum.
std::string sentence(const std::string& body) {
    unsigned sum = 0;
    for (char c : body) sum ^= static_cast<unsigned char>(c);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
    return "$" + body + tail;
}

// The static's initializer writes the file once; later calls, also from repeated runs of a
// benchmark, only return its path.
const std::string& gpxLog() {
    static const std::string path = [] {
        std::string text =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"bench\" "
            "xmlns=\"http://www.topografix.com/GPX/1/1\">\n<trk><trkseg>\n";
        char line[256];
        for (int i = 0; i < kPoints; ++i) {
            const Fix f = fix(i);
            std::snprintf(
                line, sizeof line,
                "<trkpt lat=\"%.7f\" lon=\"%.7f\"><ele>%.1f</ele><time>2020-05-01T%02d:%02d:%06.3fZ</time>"
                "<extensions><speed>%.2f</speed></extensions></trkpt>\n",
                f.lat, f.lon, f.ele, f.hour, f.minute, f.second, f.speed);
            text += line;
        }
        return write("drive.gpx", text + "</trkseg></trk></gpx>\n");
    }();
    return path;
}

const std::string& nmeaLog() {
    static const std::string path = [] {
        std::string text;
        char body[160];
        for (int i = 0; i < kPoints; ++i) {
            const Fix f = fix(i);
            char time[16], lat[16], lon[16];
            std::snprintf(time, sizeof time, "%02d%02d%05.2f", f.hour, f.minute, f.second);
            // NMEA puts whole degrees and minutes in one number: latitude 48.5 becomes 4830.0000,
            // and longitude 11.25, with three digits for the degrees, 01115.0000. The fixed N and
            // E below hold because the drive stays near 48 north and 11 to 12 east.
            std::snprintf(lat, sizeof lat, "%02d%07.4f", static_cast<int>(f.lat), std::fmod(f.lat, 1) * 60);
            std::snprintf(lon, sizeof lon, "%03d%07.4f", static_cast<int>(f.lon), std::fmod(f.lon, 1) * 60);
            // Three sentences make up one fix: RMC brings the date and the speed in knots (25 /
            // 0.514444 = 48.6), GGA at the same time of day the altitude, and VTG the speed again,
            // in knots and km/h.
            std::snprintf(body, sizeof body, "GPRMC,%s,A,%s,N,%s,E,%.1f,45.0,010520,,,A", time, lat, lon,
                          f.speed / 0.514444);
            text += sentence(body);
            std::snprintf(body, sizeof body, "GPGGA,%s,%s,N,%s,E,1,09,0.8,%.1f,M,47.0,M,,", time, lat, lon,
                          f.ele);
            text += sentence(body);
            std::snprintf(body, sizeof body, "GPVTG,45.0,T,,M,%.1f,N,%.1f,K,A", f.speed / 0.514444,
                          f.speed * 3.6);
            text += sentence(body);
        }
        return write("drive.nmea", text);
    }();
    return path;
}

const std::string& csvLog() {
    static const std::string path = [] {
        std::string text = "Time (s),Latitude,Longitude,Altitude (m),Speed (km/h),Throttle (%),Brake\n";
        char line[160];
        for (int i = 0; i < kPoints; ++i) {
            const Fix f = fix(i);
            // Time counts in seconds from 0.0, without a date. Throttle runs through 0 to 100 and
            // brake through 0 to 6/7, so that the two extra columns hold changing values.
            std::snprintf(line, sizeof line, "%.1f,%.7f,%.7f,%.1f,%.1f,%d,%.2f\n", i / 10.0, f.lat, f.lon,
                          f.ele, f.speed * 3.6, i % 101, (i % 7) / 7.0);
            text += line;
        }
        return write("drive.csv", text);
    }();
    return path;
}

// Each iteration reads into a fresh Track, so no points carry over. The path argument is evaluated
// before the call, which keeps the writing of a generated log out of the timed loop.
void readEach(benchmark::State& state, const std::string& path) {
    std::size_t points = 0;
    for (auto _ : state) {
        Track track;
        const IoResult r = readLog(path, LogOptions{}, track);
        if (!r.ok) state.SkipWithError(r.message.c_str());
        points = track.points.size();
        benchmark::DoNotOptimize(track.points.data());
    }
    state.counters["points"] = static_cast<double>(points);
    // The count is that of one iteration; the flag multiplies it by the iterations before dividing
    // by the time. 36,000 points read in 50 ms give 720,000 points/s.
    state.counters["points/s"] =
        benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

void BM_Gpx(benchmark::State& state) {
    readEach(state, gpxLog());
}
void BM_NmeaByHand(benchmark::State& state) {
    readEach(state, nmeaLog());
}
void BM_Csv(benchmark::State& state) {
    readEach(state, csvLog());
}

// Calls the converter directly with the format name "nmea" instead of going through readLog, on
// the same file as BM_NmeaByHand, so the two points/s figures compare.
void BM_NmeaThroughGpsBabel(benchmark::State& state) {
    std::size_t points = 0;
    for (auto _ : state) {
        Track track;
        track.file = nmeaLog();
        const IoResult r = readThroughGpsBabel(nmeaLog(), "nmea", GpsBabelSettings{}, track);
        if (!r.ok) state.SkipWithError(r.message.c_str());
        points = track.points.size();
    }
    state.counters["points"] = static_cast<double>(points);
    state.counters["points/s"] =
        benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsIterationInvariantRate);
}

// The point count here is the recording's own, not kPoints, so compare its points/s with the
// others rather than its time.
void BM_RealFitThroughGpsBabel(benchmark::State& state) {
    const std::string path = std::string(RALVIO_SOURCE_DIR) + "/../shared/tracks/garmin-edge-800.fit";
    if (!std::filesystem::exists(path)) {
        state.SkipWithError("no real FIT beside the checkout");
        // Must leave before readEach, whose file_size call throws when the file does not exist.
        return;
    }
    readEach(state, path);
}

}  // namespace

BENCHMARK(BM_Gpx)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NmeaByHand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NmeaThroughGpsBabel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Csv)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RealFitThroughGpsBabel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
