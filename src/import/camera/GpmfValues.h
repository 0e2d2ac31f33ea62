#pragma once
// The pieces of GPMF telemetry below the stream level: the 8-byte KLV header,
// the sizes and big-endian numbers of its value types, the TYPE text of a
// complex sample, and its two forms of UTC. Pure, and safe on any bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ralvio::Import::Gpmf {

// One KLV header: a four-character key, a value type (0 for a nest of further
// KLVs), the size of one sample in bytes and the number of samples.
struct KlvHeader {
    char key[4] = {};
    char type = 0;
    uint8_t sampleSize = 0;
    uint16_t repeat = 0;

    std::string_view keyText() const { return {key, 4}; }
    bool isKey(const char (&name)[5]) const { return keyText() == std::string_view(name, 4); }
    std::size_t dataSize() const { return std::size_t(sampleSize) * repeat; }
    // The data is padded to whole 32-bit words.
    std::size_t paddedSize() const { return (dataSize() + 3) & ~std::size_t(3); }
};

inline constexpr std::size_t kHeaderSize = 8;

// The header at `p`: the caller makes sure 8 bytes are there.
KlvHeader readHeader(const uint8_t* p);

// Whether a key is four printable ASCII characters, as every GPMF key is.
bool isPrintableKey(const KlvHeader& header);

// Bytes of one value of a type ('l' 4, 'd' 8, 'U' 16, ...); 0 for the nest
// type, the complex type '?' and types this reader does not know.
int valueSize(char type);

// Whether values of the type read as one number (integers, floats, Q numbers).
bool isNumeric(char type);

// The big-endian number of a numeric type at `p` (valueSize(type) bytes).
double readNumber(char type, const uint8_t* p);

// The field types of one sample, one character a field: `type` repeated for a
// simple type, the TYPE text expanded ("f[3]L" gives "fffL") for '?'. Empty
// when the fields do not fill `sampleSize` bytes exactly or the text is malformed.
std::string sampleFields(char type, int sampleSize, std::string_view typeText);

// "yymmddhhmmss.sss" (the GPSU form, years 2000-2099) as ms since 1970 UTC.
std::optional<int64_t> parseGpsUtc(std::string_view text);

// Days since 2000-01-01 and seconds since that day's midnight (the GPS9 form)
// as ms since 1970 UTC; nothing for values no receiver gives.
std::optional<int64_t> utcFromDaysAndSeconds(double daysSince2000, double secondsOfDay);

}  // namespace ralvio::Import::Gpmf
