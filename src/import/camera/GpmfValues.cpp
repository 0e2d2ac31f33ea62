/*
 * Decodes the small pieces of a payload: headers, numbers, sample layouts and the two UTC forms.
 * The functions keep no state, and those taking a bare pointer rely on the caller for the length.
 * valueSize, isNumeric and readNumber describe the same set of types and must change together.
 * Input that cannot be read comes back as 0, an empty string, NaN or nullopt.
 */
#include "import/camera/GpmfValues.h"

#include <chrono>
#include <cmath>
#include <cstring>

namespace ralvio::Import::Gpmf {

namespace {

// Builds the value by shifting, so neither the host's byte order nor the alignment of `p` matters:
// 01 02 gives 258. At most 8 bytes fit.
uint64_t bigEndian(const uint8_t* p, int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

// Milliseconds since 1970 of a civil UTC date and time, or nothing when the date does not exist.
std::optional<int64_t> civilUtcMs(int year, unsigned month, unsigned day, int64_t msOfDay) {
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
    // Without this check a day such as 31 April would roll over into the next month.
    if (!date.ok()) return std::nullopt;
    const int64_t days = sys_days(date).time_since_epoch().count();
    return days * 86'400'000 + msOfDay;
}

}  // namespace

KlvHeader readHeader(const uint8_t* p) {
    KlvHeader h;
    // The key has no terminating NUL, which is why it is read through keyText() with its fixed
    // length.
    std::memcpy(h.key, p, 4);
    h.type = static_cast<char>(p[4]);
    h.sampleSize = p[5];
    h.repeat = static_cast<uint16_t>((p[6] << 8) | p[7]);
    return h;
}

bool isPrintableKey(const KlvHeader& header) {
    for (char c : header.key)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

int valueSize(char type) {
    switch (type) {
        case 'b':
        case 'B':
        case 'c':
            return 1;
        case 's':
        case 'S':
            return 2;
        case 'l':
        case 'L':
        case 'f':
        case 'q':
        case 'F':
            return 4;
        case 'j':
        case 'J':
        case 'd':
        case 'Q':
            return 8;
        case 'G':
        case 'U':
            return 16;
        default:
            return 0;
    }
}

// A type listed here needs a size above 0 in valueSize and a case in readNumber, since callers
// step by that size. Types 'c', 'F', 'G' and 'U' have a size but do not read as numbers.
bool isNumeric(char type) {
    switch (type) {
        case 'b':
        case 'B':
        case 's':
        case 'S':
        case 'l':
        case 'L':
        case 'f':
        case 'q':
        case 'j':
        case 'J':
        case 'd':
        case 'Q':
            return true;
        default:
            return false;
    }
}

double readNumber(char type, const uint8_t* p) {
    switch (type) {
        case 'b':
            return static_cast<int8_t>(p[0]);
        case 'B':
            return p[0];
        case 's':
            // The narrowing cast restores the sign: FF FE is 65534 unsigned and becomes -2.
            return static_cast<int16_t>(bigEndian(p, 2));
        case 'S':
            return static_cast<uint16_t>(bigEndian(p, 2));
        case 'l':
            return static_cast<int32_t>(bigEndian(p, 4));
        case 'L':
            return static_cast<uint32_t>(bigEndian(p, 4));
        case 'q':  // Q15.16
            // 00 01 80 00 is 98304, which gives 1.5.
            return static_cast<int32_t>(bigEndian(p, 4)) / 65536.0;
        case 'j':
            // A double is exact for whole numbers up to 2^53; larger ones are rounded.
            return static_cast<double>(static_cast<int64_t>(bigEndian(p, 8)));
        case 'J':
            return static_cast<double>(bigEndian(p, 8));
        case 'Q':  // Q31.32
            return static_cast<double>(static_cast<int64_t>(bigEndian(p, 8))) / 4294967296.0;
        case 'f': {
            const uint32_t bits = static_cast<uint32_t>(bigEndian(p, 4));
            float v;
            // Copying the bits reinterprets them without breaking the aliasing rules.
            std::memcpy(&v, &bits, 4);
            return v;
        }
        case 'd': {
            const uint64_t bits = bigEndian(p, 8);
            double v;
            std::memcpy(&v, &bits, 8);
            return v;
        }
        default:
            return std::nan("");
    }
}

// For "f[3]L" and a sample of 16 bytes, the three floats take 12 and the L takes 4, so the text
// fits. Non-numeric fields are let through here; readGps tests for them itself.
std::string sampleFields(char type, int sampleSize, std::string_view typeText) {
    if (sampleSize <= 0) return {};
    if (type != '?') {
        const int size = valueSize(type);
        if (size == 0 || sampleSize % size != 0) return {};
        return std::string(static_cast<std::size_t>(sampleSize / size), type);
    }
    std::string fields;
    int bytes = 0;
    for (std::size_t i = 0; i < typeText.size() && typeText[i] != '\0'; ++i) {
        const char field = typeText[i];
        const int size = valueSize(field);
        if (size == 0) return {};
        int count = 1;
        if (i + 1 < typeText.size() && typeText[i + 1] == '[') {
            std::size_t k = i + 2;
            count = 0;
            // Stops once the count exceeds the sample size, so a long run of digits cannot
            // overflow it.
            while (k < typeText.size() && typeText[k] >= '0' && typeText[k] <= '9' && count <= sampleSize)
                count = count * 10 + (typeText[k++] - '0');
            if (k >= typeText.size() || typeText[k] != ']' || count == 0) return {};
            // Leaves `i` on the closing bracket; the loop's own step moves past it.
            i = k;
        }
        if (count > sampleSize || bytes + size * count > sampleSize) return {};
        bytes += size * count;
        fields.append(static_cast<std::size_t>(count), field);
    }
    return bytes == sampleSize ? fields : std::string();
}

// "191118154532.250" is 2019-11-18, 15:45:32 and 250 ms. Text after the first 16 characters is
// ignored.
std::optional<int64_t> parseGpsUtc(std::string_view text) {
    if (text.size() < 16) return std::nullopt;
    for (int i = 0; i < 16; ++i) {
        if (i == 12 ? text[i] != '.' : (text[i] < '0' || text[i] > '9')) return std::nullopt;
    }
    auto two = [&](int at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
    const int hour = two(6), minute = two(8), second = two(10);
    const int ms = (text[13] - '0') * 100 + (text[14] - '0') * 10 + (text[15] - '0');
    // Second 60 is a leap second: 23:59:60 becomes the first moment of the next day.
    if (hour > 23 || minute > 59 || second > 60) return std::nullopt;
    const int64_t msOfDay = ((hour * 60 + minute) * 60 + second) * 1000LL + ms;
    return civilUtcMs(2000 + two(0), unsigned(two(2)), unsigned(two(4)), msOfDay);
}

std::optional<int64_t> utcFromDaysAndSeconds(double daysSince2000, double secondsOfDay) {
    // Receivers give whole days and at most a leap second past midnight's 86400.
    if (!std::isfinite(daysSince2000) || !std::isfinite(secondsOfDay)) return std::nullopt;
    // Fractions of a day are refused, and the upper bound of 36600 days keeps the conversion to
    // int64_t in range.
    if (daysSince2000 < 0 || daysSince2000 > 100 * 366 || daysSince2000 != std::floor(daysSince2000))
        return std::nullopt;
    if (secondsOfDay < 0 || secondsOfDay >= 86401) return std::nullopt;
    constexpr int64_t kYear2000Ms = 946'684'800'000;
    // Day 1 and 0.5 seconds give 946684800000 + 86400000 + 500 = 946771200500.
    return kYear2000Ms + static_cast<int64_t>(daysSince2000) * 86'400'000 +
           std::llround(secondsOfDay * 1000.0);
}

}  // namespace ralvio::Import::Gpmf
