// NMEA 0183: the reader on any text, read at once and trickled a few bytes at
// a time, and each line as a sentence. Input: the log; its first byte also
// chooses the trickle.
// Properties: nothing crashes; the same track either way; a failure names the
// file; values NaN or finite; origins are lines of the file, strictly forward;
// a sentence read as a fix has a finite position; notes stay few.
#include <QBuffer>
#include <algorithm>

#include "LogFuzzing.h"
#include "import/logs/NmeaReader.h"
#include "import/logs/NmeaSentence.h"

using namespace ralvio;
using namespace ralvio::Import;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    constexpr std::size_t kCap = 300;
    const NmeaSettings settings{kCap};

    Track once;
    once.file = "log.nmea";
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const IoResult a = readNmea(buffer, settings, once);

    Track trickled;
    trickled.file = "log.nmea";
    fuzz::TricklingDevice device(bytes, size > 0 ? 1 + data[0] % 13 : 1);
    const IoResult b = readNmea(device, settings, trickled);

    FUZZ_CHECK(a.ok == b.ok && a.message == b.message);
    FUZZ_CHECK(fuzz::samePoints(once, trickled));
    fuzz::checkTrack(a, once, true, kCap);
    const auto lines = std::count(bytes.begin(), bytes.end(), '\n') + 1;
    for (const TrackPoint& p : once.points) FUZZ_CHECK(p.origin <= lines);
    if (once.timesOfDay)
        for (const TrackPoint& p : once.points) FUZZ_CHECK(p.timeMs >= 0);
    FUZZ_CHECK(once.notes.size() <= 11);

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    NmeaSentence sentence;
    std::string problem;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        problem.clear();
        const SentenceResult r = parseNmeaSentence(text.substr(start, end - start), sentence, &problem);
        FUZZ_CHECK((r == SentenceResult::Damaged) == !problem.empty());
        if (r == SentenceResult::Read && sentence.fix)
            FUZZ_CHECK(std::isfinite(sentence.latitude) && std::isfinite(sentence.longitude));
        start = end + 1;
    }
    return 0;
}
