// Telling a log's format, and the whole entry on a file of any content under
// each known extension. Input: the file's bytes.
// Properties: nothing crashes; a format is chosen or a reason given, never
// both; what the content tells (GPX, FIT, NMEA) is chosen under any name; a
// failure names the file and leaves no points; values NaN or finite.
#include <fstream>
#include <string>

#include "LogFuzzing.h"
#include "import/logs/LogFormat.h"
#include "import/logs/LogReader.h"

using namespace ralvio;
using namespace ralvio::Import;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view head(reinterpret_cast<const char*>(data), size);
    const ContentGuess content = formatByContent(head);
    FUZZ_CHECK((content.format == LogFormat::Unknown) == !content.looksLike.empty());
    const bool told = content.format == LogFormat::Gpx || content.format == LogFormat::Fit ||
                      content.format == LogFormat::Nmea;

    const std::string& dir = fuzz::scratch();
    fuzz::clear(dir);
    for (const char* name : {"log.gpx", "log.fit", "log.nmea", "log.csv", "log.txt", "log"}) {
        const FormatChoice choice = chooseFormat(name, head);
        FUZZ_CHECK((choice.format == LogFormat::Unknown) == !choice.reason.empty());
        if (told) FUZZ_CHECK(choice.format == content.format);
        // FIT goes to GPSBabel, a process a run: its outcome is tried by fuzz_gpsbabel_output.
        if (choice.format == LogFormat::Fit) continue;
        const std::string path = dir + "/" + name;
        std::ofstream(path, std::ios::binary).write(head.data(), static_cast<std::streamsize>(head.size()));
        LogOptions options;
        options.maxPoints = 300;
        Track track;
        const IoResult result = readLog(path, options, track);
        FUZZ_CHECK(track.file == path);
        fuzz::checkTrack(result, track, false, options.maxPoints);
        if (!result.ok) FUZZ_CHECK(track.points.empty());
        if (choice.format == LogFormat::Unknown) FUZZ_CHECK(!result.ok);
    }
    return 0;
}
