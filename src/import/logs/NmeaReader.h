#pragma once
// NMEA 0183 logs, read here line by line: RMC, GGA and VTG make the points
// (position, height, speed), RMC and ZDA give the date. The sentences of one
// fix (the same time of day) make one point, whose origin is the line of its
// first sentence. A sentence damaged on the way (its checksum does not match,
// a field is not what it should be) is left out with a note, as receivers and
// loggers do. A log without any date gives times of day (Track::timesOfDay).
#include <QIODevice>
#include <cstddef>

#include "import/TrackPoint.h"
#include "platform/IoResult.h"

namespace ralvio::Import {

struct NmeaSettings {
    std::size_t maxPoints = 1'000'000;
};

IoResult readNmea(QIODevice& in, const NmeaSettings& settings, Track& track);

}  // namespace ralvio::Import
