#pragma once
// A place on the earth as the measured data holds it, and whether a record
// holds one: a longitude of exactly 0 is the recording's "no position", and
// values outside the globe (or not numbers) are no position either.
#include <cmath>

#include "data/MeasuredDataRecord.h"

namespace ralvio {

struct GeoPosition {
    double longitude = 0.0;  // degrees, east positive
    double latitude = 0.0;   // degrees, north positive
    friend bool operator==(const GeoPosition&, const GeoPosition&) = default;
};

inline bool isPosition(GeoPosition p) {
    return p.longitude != 0.0 && std::isfinite(p.longitude) && std::isfinite(p.latitude) &&
           std::fabs(p.longitude) <= 180.0 && std::fabs(p.latitude) <= 90.0;
}

inline GeoPosition positionOf(const MeasuredDataRecord& r) {
    return {r.longitude, r.latitude};
}

inline bool hasPosition(const MeasuredDataRecord& r) {
    return isPosition(positionOf(r));
}

}  // namespace ralvio
