#pragma once
// Telemetry in CSV: a header line (perhaps after a few lines of other text,
// and perhaps with a line of units under it), then one row a sample.
// Separators , ; or tab (the header line tells which), fields in quotes, and
// with ; or tab a decimal comma. The columns come from the user's map or the
// usual names; latitude and longitude are needed, the others are read where
// present. Times: ISO 8601, times of day, or numbers in seconds or
// milliseconds, from the log's own zero or since 1970 (see readCsv).
#include <QIODevice>
#include <cstddef>

#include "import/TrackPoint.h"
#include "import/logs/CsvColumns.h"
#include "platform/IoResult.h"

namespace ralvio::Import {

struct CsvSettings {
    CsvColumnMap columns;
    std::size_t maxPoints = 1'000'000;
};

// Numeric times: with a unit from the map or the header (s, ms), as it says;
// without, a value with a fraction is seconds, whole numbers that step by 10
// or more are milliseconds, smaller steps seconds. Values from 1e8 s (1973)
// and from 1e11 ms are since 1970 (timesAbsolute), smaller ones from the log's
// own zero. Throttle and brake with "%" or values above 1.05 are percent.
// A guess from the values is named in the track's notes.
IoResult readCsv(QIODevice& in, const CsvSettings& settings, Track& track);

}  // namespace ralvio::Import
