// CSV telemetry: the reader on any text with any column map, read at once and
// trickled a few bytes at a time. Input: an optional first line "#map " with
// up to eight column names split by '|' (time, latitude, longitude, altitude,
// speed, distance, throttle, brake) and a last field of two digits (speed
// unit, time unit), then the CSV.
// Properties: nothing crashes; the same track either way; a failure names the
// file; values NaN or finite; origins strictly forward; pedals within 0..1.05
// of a track read; no more points than the cap.
#include <QBuffer>
#include <string>

#include "LogFuzzing.h"
#include "import/logs/CsvReader.h"

using namespace ralvio;
using namespace ralvio::Import;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    CsvSettings settings;
    settings.maxPoints = 300;
    if (input.substr(0, 5) == "#map ") {
        std::string_view rest;
        std::string_view line = fuzz::before(input.substr(5), "\n", &rest);
        input = rest;
        for (std::size_t r = 0; r <= kCsvRoles; ++r) {
            std::string_view more;
            const std::string_view name = fuzz::before(line, "|", &more);
            if (r < kCsvRoles)
                settings.columns.names[r] = std::string(name);
            else if (name.size() >= 2) {
                settings.columns.speedUnit = static_cast<SpeedUnit>((name[0] & 0x7F) % 5);
                settings.columns.timeUnit = static_cast<TimeUnit>((name[1] & 0x7F) % 3);
            }
            line = more;
        }
    }
    QByteArray bytes(input.data(), static_cast<qsizetype>(input.size()));

    Track once;
    once.file = "run.csv";
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const IoResult a = readCsv(buffer, settings, once);

    Track trickled;
    trickled.file = "run.csv";
    fuzz::TricklingDevice device(bytes, size > 0 ? 1 + data[size - 1] % 17 : 1);
    const IoResult b = readCsv(device, settings, trickled);

    FUZZ_CHECK(a.ok == b.ok && a.message == b.message);
    FUZZ_CHECK(fuzz::samePoints(once, trickled));
    fuzz::checkTrack(a, once, true, settings.maxPoints);
    if (a.ok)
        for (const TrackPoint& p : once.points) FUZZ_CHECK(!(p.throttle > 1.05) && !(p.brake > 1.05));
    return 0;
}
