/*
 * Formats a position as text, each coordinate as a hemisphere letter and an unsigned number, with
 * the height added only when it is finite.
 */
#include "import/track/GpsText.h"

#include <algorithm>
#include <charconv>

#include "common/Numbers.h"

namespace ralvio::Import {

namespace {

// Locale-independent: the decimal point is always '.'.
void appendDegrees(std::string& out, char hemisphere, double degrees) {
    char digits[32];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, std::fabs(degrees), std::chars_format::fixed, 5);
    out += hemisphere;
    out += ' ';
    // to_chars writes no closing zero, so the length comes from `end.ptr`.
    out.append(digits, end.ptr);
}

}  // namespace

std::string gpsText(double longitude, double latitude, double altitude) {
    std::string text;
    appendDegrees(text, longitude < 0 ? 'W' : 'E', longitude);
    text += "  ";
    appendDegrees(text, latitude < 0 ? 'S' : 'N', latitude);
    if (std::isfinite(altitude)) {
        text += "  Alt ";
        // Limited before rounding, so that a huge height still fits the integer.
        text += std::to_string(Round(std::clamp(altitude, -9999999.0, 9999999.0)));
    }
    return text;
}

}  // namespace ralvio::Import
