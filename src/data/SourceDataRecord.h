#pragma once
// One record of the recording program's raw data file "rnd.tw", read by the
// stage import. Headerless, little-endian, 192 bytes a record, laid out like
// the first 192 bytes of MeasuredDataRecord; the struct is the file layout.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ralvio {

struct SourceDataRecord {
    //  off size type    unit     field
    uint8_t recorder0[16]{};    //   0   16 bytes   -        recorder's own fields; copied as they are
    double curvature = 0.0;     //  16    8 f64     rad/m    heading change per metre; > 0 bends left
    uint8_t recorder24[20]{};   //  24   20 bytes   -        recorder's own fields; copied as they are
    uint8_t unused44[4]{};      //  44    4 -       -        not read
    double speed = 0.0;         //  48    8 f64     m/s      estimated speed of a WRC here
    uint8_t recorder56[8]{};    //  56    8 bytes   -        recorder's own fields; copied as they are
    int32_t throttleState = 0;  //  64    4 i32     -        1 full, 0 medium, -1 braking
    uint8_t recorder68[12]{};   //  68   12 bytes   -        recorder's own fields; copied as they are
    uint8_t unused80[8]{};      //  80    8 -       -        not read
    uint8_t recorder88[28]{};   //  88   28 bytes   -        recorder's own fields; copied as they are
    uint8_t gpsTextLength = 0;  // 116    1 u8      -        length of gpsText (capacity 40)
    char gpsTextChars[40]{};    // 117   40 chars   -        GPS position as display text (Windows-1252)
    uint8_t unused157[3]{};     // 157    3 -       -        not read
    double longitude = 0.0;     // 160    8 f64     degrees  raw, before the import's jump filter
    double latitude = 0.0;      // 168    8 f64     degrees  raw, before the import's jump filter
    double altitude = 0.0;      // 176    8 f64     metres
    int32_t sourceTimeMs = 0;   // 184    4 i32     ms       time since the start of the recording
    uint8_t unused188[4]{};     // 188    4 -       -        not read

    static constexpr std::size_t kSize = 192;
    static constexpr std::size_t kGpsTextCapacity = 40;

    std::string gpsText() const;
    void setGpsText(std::string_view text);  // cut at the capacity

    // Bytes of one record; nullopt when fewer than kSize bytes are given.
    static std::optional<SourceDataRecord> decode(std::string_view bytes);
    std::string encode() const;
};

// Every whole record of a raw data file; a partial record at the end is ignored.
bool readSourceDataRecords(const std::string& path, std::vector<SourceDataRecord>& records);
bool writeSourceDataRecords(const std::string& path, const std::vector<SourceDataRecord>& records);

static_assert(std::endian::native == std::endian::little, "record files are little-endian");
static_assert(sizeof(SourceDataRecord) == SourceDataRecord::kSize);
static_assert(offsetof(SourceDataRecord, curvature) == 16);
static_assert(offsetof(SourceDataRecord, speed) == 48);
static_assert(offsetof(SourceDataRecord, throttleState) == 64);
static_assert(offsetof(SourceDataRecord, gpsTextLength) == 116);
static_assert(offsetof(SourceDataRecord, longitude) == 160);
static_assert(offsetof(SourceDataRecord, latitude) == 168);
static_assert(offsetof(SourceDataRecord, altitude) == 176);
static_assert(offsetof(SourceDataRecord, sourceTimeMs) == 184);

}  // namespace ralvio
