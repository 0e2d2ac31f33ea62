#pragma once
// FIT activity files are read through GPSBabel (the program, run with an
// argument list), whose GPX output is read as it comes by the GPX reader; the
// points are numbered in their order (FIT has no lines to name).
#include <string>
#include <string_view>

#include "import/TrackPoint.h"
#include "platform/IoResult.h"

namespace ralvio::Import {

struct GpsBabelSettings {
    std::string program = "/usr/bin/gpsbabel";
    int timeoutMs = 60'000;
    // GPSBabel's recovery mode for a damaged file: it reads up to the damage.
    bool recovery = false;
    std::size_t maxPoints = 1'000'000;
};

// Reads `path` (as GPSBabel's input format `format`, e.g. "garmin_fit") into `track`.
IoResult readThroughGpsBabel(const std::string& path, const std::string& format,
                             const GpsBabelSettings& settings, Track& track);

class GpxParser;

// How a GPSBabel run ended.
struct GpsBabelExit {
    bool crashed = false;
    int exitCode = 0;
    std::string errors;  // what it wrote to its error output
};

// What a finished run comes to, with `parser` having read its output.
IoResult gpsBabelOutcome(const std::string& path, const GpsBabelExit& exit, bool recovery, GpxParser& parser,
                         Track& track);

// The message for a GPSBabel run that failed, from its exit status and what it
// wrote to its error output; never empty.
std::string gpsBabelFailureText(const std::string& path, int exitCode, std::string_view errorOutput);

}  // namespace ralvio::Import
