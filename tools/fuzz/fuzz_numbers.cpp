// The numbers module against references: ParseLeadingNumber against strtod on
// the number at the start of the text (found here on its own), ParseWholeNumber
// and DigitsToInt against strtoll, and the 23-character float form read back.
// Input: any text.
#include <cerrno>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "FuzzCheck.h"
#include "common/Numbers.h"

using namespace ralvio;

namespace {

bool digit(char c) {
    return c >= '0' && c <= '9';
}
bool blank(char c) {
    return c == ' ' || c == '\t';
}

// The number a line starts with, in the form strtod reads: blanks, a sign,
// digits with at most one point (at least one digit), and an exponent that has digits.
std::string leadingNumber(std::string_view t, bool* found) {
    std::size_t i = 0;
    while (i < t.size() && blank(t[i])) ++i;
    const std::size_t start = i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < t.size() && digit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && digit(t[i])) ++i, ++digits;
    }
    *found = digits > 0;
    std::size_t end = i;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t k = i + 1;
        if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
        const std::size_t expDigits = k;
        while (k < t.size() && digit(t[k])) ++k;
        if (k > expDigits) end = k;
    }
    return std::string(t.substr(start, end - start));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool cLocale = std::setlocale(LC_NUMERIC, "C") != nullptr;
    (void)cLocale;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    bool found = false;
    const std::string number = leadingNumber(text, &found);
    const auto parsed = ParseLeadingNumber(text);
    FUZZ_CHECK(parsed.has_value() == found);
    if (found) {
        const double expected = std::strtod(number.c_str(), nullptr);
        FUZZ_CHECK(*parsed == expected);
        FUZZ_CHECK(std::signbit(*parsed) == std::signbit(expected));
    }

    // Whole numbers: blanks, a sign, digits, blanks; within 32 bits.
    const auto whole = ParseWholeNumber(text);
    {
        std::size_t i = 0, end = text.size();
        while (i < end && blank(text[i])) ++i;
        while (end > i && blank(text[end - 1])) --end;
        std::string body(text.substr(i, end - i));
        bool ok = !body.empty();
        std::size_t d = (ok && (body[0] == '+' || body[0] == '-')) ? 1 : 0;
        ok = ok && d < body.size();
        for (std::size_t k = d; ok && k < body.size(); ++k) ok = digit(body[k]);
        if (ok) {
            errno = 0;
            const long long v = std::strtoll(body.c_str(), nullptr, 10);
            ok = errno != ERANGE && v >= INT32_MIN && v <= INT32_MAX;
            if (ok) FUZZ_CHECK(whole && *whole == v);
        }
        if (!ok) FUZZ_CHECK(!whole);
    }

    // DigitsToInt: the digits, a leading minus, 999999 without digits, saturated.
    {
        std::string digits;
        bool negative = false;
        for (char c : text) {
            if (digit(c))
                digits += c;
            else if (c == '-' && digits.empty())
                negative = true;
        }
        const int32_t v = DigitsToInt(text);
        if (digits.empty()) {
            FUZZ_CHECK(v == 999999);
        } else {
            errno = 0;
            long long expected = std::strtoll(digits.c_str(), nullptr, 10);
            if (errno == ERANGE || expected > INT32_MAX)
                expected = negative ? INT32_MIN : INT32_MAX;
            else if (negative)
                expected = -expected < INT32_MIN ? INT32_MIN : -expected;
            FUZZ_CHECK(v == expected);
        }
    }

    // The written float forms: fixed width, and the 23-character one reads back to 15 digits.
    if (parsed) {
        const std::string f23 = FormatFloat23(*parsed);
        const std::string f10 = FormatFloatShort(*parsed);
        FUZZ_CHECK(f23.size() == 23);
        FUZZ_CHECK(f10.size() == 10);
        const auto back = ParseLeadingNumber(f23);
        FUZZ_CHECK(back.has_value());
        const double v = std::isnan(*parsed)   ? 0.0
                         : std::isinf(*parsed) ? std::copysign(1.7976931348623157e308, *parsed)
                                               : *parsed;
        FUZZ_CHECK(std::fabs(*back - v) <= std::fabs(v) * 1e-14 || std::isinf(*back));
        FUZZ_CHECK(FormatFloat23(*back) == f23);
    }
    return 0;
}
