#pragma once
// The GPS logs users bring, read into a Track: GPX (in-process), FIT (through
// GPSBabel), NMEA 0183 and CSV telemetry (in-process). The format is told by
// the file's content first and its extension second.
#include <cstddef>
#include <string>

#include "import/TrackPoint.h"
#include "import/logs/CsvColumns.h"
#include "platform/IoResult.h"

namespace ralvio::Import {

// The most points a log may have: 28 hours at 10 Hz, nearly 3 hours at 100 Hz,
// 72 MB of points; a longer log is not one stage's and is cut first.
inline constexpr std::size_t kMaxLogPoints = 1'000'000;

struct LogOptions {
    CsvColumnMap csvColumns;   // CSV: which column holds what; empty names are recognised
    int gpxTrack = 0;          // GPX: only the n-th track (from 1); 0 reads every track
    bool fitRecovery = false;  // FIT: GPSBabel's recovery mode for a damaged file
    std::size_t maxPoints = kMaxLogPoints;
    std::string gpsBabel = "/usr/bin/gpsbabel";
    int gpsBabelTimeoutMs = 60'000;
};

// Reads the log at `path` into `track` (replacing what it held); on failure
// the message names the file, and the line or point where it can, and the
// track holds no points.
IoResult readLog(const std::string& path, const LogOptions& options, Track& track);

}  // namespace ralvio::Import
