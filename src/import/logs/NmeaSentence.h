#pragma once
// One NMEA 0183 sentence of a GPS receiver: RMC (position, speed, date), GGA
// (position, height), VTG (speed), ZDA (date); other sentences are known only
// by their type.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "import/TrackPoint.h"

namespace ralvio::Import {

struct NmeaSentence {
    enum class Type { Rmc, Gga, Vtg, Zda, Other };
    Type type = Type::Other;
    std::optional<int64_t> timeOfDayMs;  // UTC
    std::optional<int64_t> dateMs;       // UTC midnight of the date it gives
    bool fix = false;                    // it holds a position the receiver calls valid
    double latitude = kMissing;          // degrees
    double longitude = kMissing;
    double altitude = kMissing;  // metres above mean sea level (GGA)
    double speed = kMissing;     // m/s over ground (RMC, VTG)
    bool hasChecksum = false;
};

enum class SentenceResult {
    Read,           // `sentence` holds what it says
    NotASentence,   // no '$' at its start: noise between sentences
    WrongChecksum,  // its checksum does not match: damaged on the way
    Damaged,        // a field that should hold a value does not; *problem says which
};

SentenceResult parseNmeaSentence(std::string_view line, NmeaSentence& sentence, std::string* problem);

}  // namespace ralvio::Import
