#include "common/Numbers.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace ralvio {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

int32_t saturate(long long v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// Accumulates decimal digits, stopping short of overflow so the caller can saturate.
long long accumulate(std::string_view digits) {
    long long v = 0;
    for (char c : digits) {
        v = v * 10 + (c - '0');
        if (v > 10'000'000'000LL) break;  // already beyond any 32-bit value
    }
    return v;
}

// "d.ddd...e+XX" from printf into the program's form: sign position, mantissa,
// "E", exponent sign and four exponent digits.
std::string exponentForm(double v, int fractionDigits) {
    if (std::isnan(v) || v == 0.0) v = 0.0;  // NaN is no value; -0 is written as 0
    if (std::isinf(v)) v = v > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", fractionDigits, std::fabs(v));
    std::string_view printed(buffer);
    const auto e = printed.find('e');
    const std::string_view mantissa = printed.substr(0, e);
    const char expSign = printed[e + 1];
    const int exponent = std::atoi(buffer + e + 2);
    char expDigits[8];
    std::snprintf(expDigits, sizeof expDigits, "%04d", exponent);

    std::string out;
    out.reserve(static_cast<std::size_t>(fractionDigits) + 9);
    out += std::signbit(v) ? '-' : ' ';
    out += mantissa;
    out += 'E';
    out += expSign;
    out += expDigits;
    return out;
}

// For a cleaned number ("-ddd.ddde-xx"): the power of ten of its first
// significant digit, plus one (1.5 gives 1, 0.05 gives -1); 0 for zero.
// Exponents far beyond any double saturate instead of overflowing.
long long decimalMagnitude(std::string_view number) {
    std::size_t i = 0;
    if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
    long long position = 0;  // digits before the point, less leading zeros
    bool significant = false;
    for (; i < number.size() && isDigit(number[i]); ++i) {
        if (number[i] != '0') significant = true;
        if (significant) ++position;
    }
    if (i < number.size() && number[i] == '.') {
        for (++i; i < number.size() && isDigit(number[i]); ++i) {
            if (significant) continue;
            if (number[i] != '0') {
                significant = true;
            } else {
                --position;
            }
        }
    }
    if (!significant) return 0;
    long long exponent = 0;
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        const bool negative = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
        for (; i < number.size() && isDigit(number[i]); ++i) {
            if (exponent < 1'000'000'000'000LL) exponent = exponent * 10 + (number[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    return position + exponent;
}

}  // namespace

int32_t DigitsToInt(std::string_view text) {
    bool negative = false;
    std::string digits;
    for (char c : text) {
        if (isDigit(c)) {
            digits += c;
        } else if (c == '-' && digits.empty() && !negative) {
            negative = true;
        }
    }
    if (digits.empty()) return 999999;
    const long long v = accumulate(digits);
    return saturate(negative ? -v : v);
}

std::optional<int32_t> ParseWholeNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    std::size_t end = text.size();
    while (end > i && isBlank(text[end - 1])) --end;
    bool negative = false;
    if (i < end && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == end) return std::nullopt;
    for (std::size_t k = i; k < end; ++k) {
        if (!isDigit(text[k])) return std::nullopt;
    }
    const long long v = accumulate(text.substr(i, end - i));
    const long long signedValue = negative ? -v : v;
    if (signedValue > std::numeric_limits<int32_t>::max() ||
        signedValue < std::numeric_limits<int32_t>::min())
        return std::nullopt;
    return static_cast<int32_t>(signedValue);
}

std::optional<double> ParseLeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    std::string number;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-') number += '-';
        ++i;
    }
    std::size_t mantissaDigits = 0;
    while (i < text.size() && isDigit(text[i])) {
        number += text[i++];
        ++mantissaDigits;
    }
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        while (i < text.size() && isDigit(text[i])) {
            number += text[i++];
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) return std::nullopt;
    // An exponent counts only when it has digits; "1E" is the number 1 and the text "E".
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t k = i + 1;
        std::string exponent = "e";
        if (k < text.size() && (text[k] == '-' || text[k] == '+')) exponent += text[k++];
        const std::size_t digitsStart = k;
        while (k < text.size() && isDigit(text[k])) exponent += text[k++];
        if (k > digitsStart) number += exponent;
    }
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Beyond the double range: infinity when the value is at least 1, else
        // zero. Which one follows from the place of the first significant digit
        // and the exponent, not from how the text looks ("0.000...1" is tiny,
        // "1000...0e-10" huge).
        const bool negative = number[0] == '-';
        const bool huge = decimalMagnitude(number) > 0;
        if (!huge) return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    if (ec != std::errc()) return std::nullopt;
    return value;
}

std::string FormatFloat23(double v) {
    return exponentForm(v, 14);
}

std::string FormatFloatShort(double v) {
    return exponentForm(v, 1);
}

}  // namespace ralvio
