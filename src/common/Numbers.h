#pragma once
// Number forms shared by every file format and display of the program.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace ralvio {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
// NaN gives 0; values beyond the 32-bit range saturate.
inline int32_t Round(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::nearbyint(v));  // default FE_TONEAREST: ties to even
}

// Lenient reader of input boxes: non-digits dropped, a minus kept when it is
// first after dropping, no digits gives 999999 (12a3 -> 123, x-5 -> -5).
int32_t DigitsToInt(std::string_view text);

// Strict whole decimal number (optional sign, optional blanks around); nullopt otherwise.
std::optional<int32_t> ParseWholeNumber(std::string_view text);

// Lenient number at the start of a line: leading blanks, any decimal number with
// or without exponent; the rest of the line is ignored. nullopt when no number.
std::optional<double> ParseLeadingNumber(std::string_view text);

// 23-character exponent form: " 1.00000000000000E+0000", "-1.25000000000000E+0001".
std::string FormatFloat23(double v);

// 10-character short exponent form: " 2.5E-0001".
std::string FormatFloatShort(double v);

}  // namespace ralvio
