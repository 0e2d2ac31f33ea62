#pragma once
// One record of a stage's measured data file (video base + "twV"): the point of
// the stage at trip tripAtSOM + i * dx. Headerless, little-endian, 216 bytes a
// record; the struct is the file layout itself (every field naturally aligned).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ralvio {

struct MeasuredDataRecord {
    //  off size type    unit     field
    uint8_t copied0[16]{};      //   0   16 bytes   -        copied from the raw record, bytes 0-15
    double curvature = 0.0;     //  16    8 f64     rad/m    heading change per metre; > 0 bends left
    uint8_t copied24[20]{};     //  24   20 bytes   -        copied from the raw record, bytes 24-43
    uint8_t fill44[4]{};        //  44    4 -       -        not assigned
    double speed = 0.0;         //  48    8 f64     m/s      estimated speed of a WRC here
    uint8_t copied56[8]{};      //  56    8 bytes   -        copied from the raw record, bytes 56-63
    int32_t throttleState = 0;  //  64    4 i32     -        1 full, 0 medium, -1 braking
    uint8_t copied68[12]{};     //  68   12 bytes   -        copied from the raw record, bytes 68-79
    uint8_t unassigned80[8]{};  //  80    8 -       -        not assigned, never read
    uint8_t copied88[28]{};     //  88   28 bytes   -        copied from the raw record, bytes 88-115
    uint8_t gpsTextLength = 0;  // 116    1 u8      -        length of gpsText (capacity 40)
    char gpsTextChars[40]{};    // 117   40 chars   -        GPS position as display text (Windows-1252)
    uint8_t fill157[3]{};       // 157    3 -       -        not assigned
    double longitude = 0.0;     // 160    8 f64     degrees
    double latitude = 0.0;      // 168    8 f64     degrees
    double altitude = 0.0;      // 176    8 f64     metres
    int32_t dataTimeMs = 0;     // 184    4 i32     ms       time in the recording, camera delay applied
    int32_t videoTimeMs =
        0;                   // 188    4 i32     ms       position in the stage video where this point is seen
    int32_t mapX = 0;        // 192    4 i32     pixel    cached stage-map x
    int32_t mapY = 0;        // 196    4 i32     pixel    cached stage-map y
    int32_t altPlotX = 0;    // 200    4 i32     pixel    cached altitude-plot x; <= 0: no position
    int32_t altPlotY = 0;    // 204    4 i32     pixel    cached altitude-plot y
    int32_t speedPlotX = 0;  // 208    4 i32     pixel    cached speed-profile x; <= 0: no position
    int32_t speedPlotY = 0;  // 212    4 i32     pixel    cached speed-profile y

    static constexpr std::size_t kSize = 216;
    static constexpr std::size_t kGpsTextCapacity = 40;

    // A length byte beyond the capacity reads as the capacity.
    std::string gpsText() const {
        std::size_t n = gpsTextLength > kGpsTextCapacity ? kGpsTextCapacity : gpsTextLength;
        return std::string(gpsTextChars, n);
    }
    // Longer texts are cut at the capacity.
    void setGpsText(std::string_view text) {
        std::size_t n = text.size() > kGpsTextCapacity ? kGpsTextCapacity : text.size();
        gpsTextLength = static_cast<uint8_t>(n);
        for (std::size_t i = 0; i < kGpsTextCapacity; ++i) gpsTextChars[i] = i < n ? text[i] : '\0';
    }
};

static_assert(std::endian::native == std::endian::little, "record files are little-endian");
static_assert(sizeof(MeasuredDataRecord) == MeasuredDataRecord::kSize);
static_assert(offsetof(MeasuredDataRecord, curvature) == 16);
static_assert(offsetof(MeasuredDataRecord, speed) == 48);
static_assert(offsetof(MeasuredDataRecord, throttleState) == 64);
static_assert(offsetof(MeasuredDataRecord, gpsTextLength) == 116);
static_assert(offsetof(MeasuredDataRecord, longitude) == 160);
static_assert(offsetof(MeasuredDataRecord, altitude) == 176);
static_assert(offsetof(MeasuredDataRecord, dataTimeMs) == 184);
static_assert(offsetof(MeasuredDataRecord, videoTimeMs) == 188);
static_assert(offsetof(MeasuredDataRecord, mapX) == 192);
static_assert(offsetof(MeasuredDataRecord, altPlotX) == 200);
static_assert(offsetof(MeasuredDataRecord, speedPlotX) == 208);
static_assert(offsetof(MeasuredDataRecord, speedPlotY) == 212);

}  // namespace ralvio
