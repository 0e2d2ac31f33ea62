/*
 * Turns a field of a log into a double, or into nothing if any part of it is not a number. The
 * characters are checked first, a decimal comma is then made a point, and std::from_chars, which
 * ignores the locale, does the conversion.
 */
#include "import/logs/LogNumbers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace ralvio::Import {

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::optional<double> parseLogNumber(std::string_view text, bool decimalComma) {
    text = trimBlanks(text);
    // from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    // from_chars also reads "inf", "nan" and hexadecimal forms: only digits,
    // a sign, a point and an exponent are a number here.
    bool digits = false;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digits = true;
        else if (c != '-' && c != '+' && c != '.' && c != 'e' && c != 'E' && !(decimalComma && c == ','))
            return std::nullopt;
    }
    if (!digits) return std::nullopt;
    std::string withPoint;
    if (decimalComma && text.find(',') != std::string_view::npos) {
        // A point next to a comma, as in "1.234,5", is refused rather than guessed to be a
        // thousands separator.
        if (text.find('.') != std::string_view::npos) return std::nullopt;
        withPoint.assign(text);
        for (char& c : withPoint)
            if (c == ',') c = '.';
        // text now views withPoint, which is why that string is declared outside this block.
        text = withPoint;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12-5" passes the character check, but from_chars stops
    // after "12".
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace ralvio::Import
