#pragma once
// The raw records of the recording program turned into measured data records,
// record by record: GPS jumps filtered, the camera's start delay taken off and
// the times stretched to the video's length. Pure: no files, no player.
#include <cstdint>
#include <vector>

#include "data/MeasuredDataRecord.h"
#include "data/SourceDataRecord.h"

namespace ralvio::Import {

// What ties the recording's clock to the video's.
struct ConversionTimes {
    int32_t cameraDelayMs = 0;     // D: taken off every record's time
    int64_t recordedLengthMs = 0;  // R: length of the recording; 0: no stretch
    int64_t videoLengthMs = 0;     // V: length of the video; 0 (unknown): no stretch
};

// A position more than 0.01 degree of latitude, or 0.01 degree of longitude
// scaled by the cosine of the latitude, away from the last accepted one is a
// jump and gives the last accepted position instead. The first is accepted. A
// position that is not a number (a damaged raw file) is never accepted: it
// gives the last accepted one, or itself before there is one.
class GpsJumpFilter {
public:
    struct Position {
        double longitude = 0.0;
        double latitude = 0.0;
    };
    Position pass(double longitude, double latitude);

private:
    static constexpr double kNothingAccepted = 999.0;  // as a longitude
    static constexpr double kLimitDegrees = 0.01;
    Position last_{kNothingAccepted, 0.0};
};

// The record's video time for its data time: the data time stretched by V / R
// (rounded, halves to even) when both are known, else the data time itself.
int32_t VideoTimeMs(int32_t dataTimeMs, const ConversionTimes& times);

// One measured record from the next raw record through `filter`. Bytes 0-43,
// 48-79 and 88-115 and gpsText are copied; position, altitude and times set as
// above; everything else (bytes 44-47, 80-87, 157-159 and the cached pixel
// positions at 192-215) is 0.
MeasuredDataRecord ConvertSourceRecord(const SourceDataRecord& raw, const ConversionTimes& times,
                                       GpsJumpFilter& filter);

std::vector<MeasuredDataRecord> ConvertSourceRecords(const std::vector<SourceDataRecord>& raw,
                                                     const ConversionTimes& times);

}  // namespace ralvio::Import
