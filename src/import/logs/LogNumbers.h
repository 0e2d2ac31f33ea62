#pragma once
// Numbers as logs write them: decimal text in the C form, whatever the
// machine's locale, never NaN or an infinity.
#include <optional>
#include <string_view>

namespace ralvio::Import {

// Blanks around the number, a sign, digits with one point, an exponent:
// "12.5", " -0.5e-3 ", "+7", ".5". With decimalComma a comma may stand for the
// point ("48,137"), as CSV files written under many European locales have it.
// Anything else, and NaN or infinite values, give nothing.
std::optional<double> parseLogNumber(std::string_view text, bool decimalComma = false);

// Blanks (space, tab) cut from both ends.
std::string_view trimBlanks(std::string_view text);

}  // namespace ralvio::Import
