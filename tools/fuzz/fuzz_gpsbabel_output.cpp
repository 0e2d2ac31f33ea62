// What is made of a GPSBabel run: its GPX output read as it comes, then its
// exit and error output. Input: the output, then "\n--exit--\n", a line with
// the exit status ("crash" for a crash), and what it wrote to its error output.
// Properties: nothing crashes; a run that failed or crashed before its
// document ended fails with a message naming the file; a failure's message is
// never empty; the points of a success are numbered 1..n with sound values.
#include <cstdlib>
#include <string>

#include "LogFuzzing.h"
#include "import/logs/GpsBabel.h"
#include "import/logs/GpxReader.h"

using namespace ralvio;
using namespace ralvio::Import;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view tail;
    const std::string_view output = fuzz::before(input, "\n--exit--\n", &tail);
    std::string_view errors;
    const std::string_view status = fuzz::before(tail, "\n", &errors);
    GpsBabelExit exit;
    exit.crashed = status.substr(0, 5) == "crash";
    exit.exitCode = std::atoi(std::string(status.substr(0, 12)).c_str());
    exit.errors.assign(errors);

    constexpr std::size_t kCap = 300;
    Track track;
    track.file = "ride.fit";
    GpxSettings settings;
    settings.converted = true;
    settings.maxPoints = kCap;
    GpxParser parser(track, settings);
    // In pieces, as a pipe gives them.
    for (std::size_t at = 0; at < output.size(); at += 4096)
        if (!parser.addData(QByteArray(
                output.data() + at, static_cast<qsizetype>(std::min<std::size_t>(4096, output.size() - at)))))
            break;
    const bool complete = parser.complete();
    const IoResult result = gpsBabelOutcome("ride.fit", exit, (size & 1) != 0, parser, track);

    if (!exit.crashed && exit.exitCode != 0) FUZZ_CHECK(!result.ok);
    if (exit.crashed && !complete) FUZZ_CHECK(!result.ok);
    fuzz::checkTrack(result, track, true, kCap);
    if (result.ok)
        for (std::size_t i = 0; i < track.points.size(); ++i)
            FUZZ_CHECK(track.points[i].origin == static_cast<int64_t>(i + 1));
    FUZZ_CHECK(!gpsBabelFailureText("ride.fit", exit.exitCode, exit.errors).empty());
    return 0;
}
