/*
 * Turns raw records into measured ones: the byte ranges both share are copied, then the position
 * goes through the jump filter and the time loses the camera delay before it is stretched to the
 * video. The filter carries the last accepted position from one record to the next, so a recording
 * needs one filter of its own and its records in order.
 */
#include "import/recorder/SourceDataConversion.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

#include "common/Numbers.h"

namespace ralvio::Import {

namespace {

// The byte ranges both records hold at the same offsets.
struct Span {
    std::size_t offset;
    std::size_t size;
};
constexpr Span kCopied[] = {{0, 44}, {48, 32}, {88, 28}};

// The difference of two 32-bit values may not fit in 32 bits; held at the nearest limit, it cannot
// wrap round to a time of the opposite sign.
int32_t saturated(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

}  // namespace

GpsJumpFilter::Position GpsJumpFilter::pass(double longitude, double latitude) {
    // A position that is no number is no fix: taken as the last accepted one, it
    // would make every later position a jump from it.
    if (!std::isfinite(longitude) || !std::isfinite(latitude))
        return last_.longitude == kNothingAccepted ? Position{longitude, latitude} : last_;
    // The first position becomes its own reference, so both differences below are 0 and it passes.
    if (last_.longitude == kNothingAccepted) last_ = {longitude, latitude};
    // Degrees of longitude shrink towards the poles: at latitude 60 the cosine is 0.5, so a step
    // of 0.015 counts as 0.0075 and passes, while at the equator it is a jump.
    const double east = std::cos(last_.latitude * std::numbers::pi / 180.0) * (last_.longitude - longitude);
    const double north = last_.latitude - latitude;
    if (std::fabs(east) < kLimitDegrees && std::fabs(north) < kLimitDegrees) last_ = {longitude, latitude};
    return last_;
}

int32_t VideoTimeMs(int32_t dataTimeMs, const ConversionTimes& times) {
    const int64_t r = times.recordedLengthMs;
    const int64_t v = times.videoLengthMs;
    if (r == 0 || v <= 0) return dataTimeMs;
    // With R = 100000 and V = 101000 the stretch is 1.01, and data time 50000 gives video time
    // 50500.
    const double stretch = (static_cast<double>(v) - static_cast<double>(r)) / static_cast<double>(r) + 1.0;
    return Round(stretch * dataTimeMs);
}

MeasuredDataRecord ConvertSourceRecord(const SourceDataRecord& raw, const ConversionTimes& times,
                                       GpsJumpFilter& filter) {
    MeasuredDataRecord m{};
    const auto* from = reinterpret_cast<const unsigned char*>(&raw);
    auto* to = reinterpret_cast<unsigned char*>(&m);
    for (const Span& s : kCopied) std::memcpy(to + s.offset, from + s.offset, s.size);
    m.setGpsText(raw.gpsText());

    const GpsJumpFilter::Position p = filter.pass(raw.longitude, raw.latitude);
    m.longitude = p.longitude;
    m.latitude = p.latitude;
    m.altitude = raw.altitude;
    m.dataTimeMs = saturated(static_cast<int64_t>(raw.sourceTimeMs) - times.cameraDelayMs);
    // Must follow the line above: the stretch applies to the time with the camera delay already
    // off.
    m.videoTimeMs = VideoTimeMs(m.dataTimeMs, times);
    return m;
}

std::vector<MeasuredDataRecord> ConvertSourceRecords(const std::vector<SourceDataRecord>& raw,
                                                     const ConversionTimes& times) {
    std::vector<MeasuredDataRecord> out;
    out.reserve(raw.size());
    GpsJumpFilter filter;
    for (const SourceDataRecord& r : raw) out.push_back(ConvertSourceRecord(r, times, filter));
    return out;
}

}  // namespace ralvio::Import
