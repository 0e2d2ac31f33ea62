/*
 * Checks the rounding, reading and writing of numbers from common/Numbers.h. Table tests walk a
 * list of inputs with expected results and stream the input into the failure text, since every row
 * shares one check line. Later tests tie the functions together: text from FormatFloat23 goes back
 * through ParseLeadingNumber, whose results are then compared with strtod by way of reference().
 * The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/Numbers.h"

using namespace ralvio;

// A tie goes to the even side, so 2.5 gives 2 but 3.5 gives 4, and the same holds below zero. No
// input fails: NaN gives 0, and values beyond 32 bits stop at the nearest limit. The last row
// rounds up to exactly the largest value and still has to fit.
TEST(Round, halvesGoToTheEvenNeighbourAndExtremesSaturate) {
    const struct {
        double in;
        int32_t out;
    } cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {0.5, 0},
        {1.5, 2},
        {2.4999, 2},
        {-0.4, 0},
        {621.39, 621},
        {std::nan(""), 0},
        {1e300, std::numeric_limits<int32_t>::max()},
        {-1e300, std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::max()},
        {2147483646.6, 2147483647},
    };
    for (const auto& c : cases) EXPECT_EQ(Round(c.in), c.out) << c.in;
}

// Everything but digits is dropped and the rest joined, so "1.5" is 15 and not 1 or 2. A minus
// counts only ahead of the first digit: "x-5" is -5, while "5-3" is 53. Text without a digit gives
// 999999, which a caller can't tell from those digits typed in; too many digits stop at the 32-bit
// limits.
TEST(DigitsToInt, keepsDigitsAndALeadingMinus) {
    const struct {
        const char* in;
        int32_t out;
    } cases[] = {
        {"12a3", 123},
        {"x-5", -5},
        {"", 999999},
        {"abc", 999999},
        {"-", 999999},
        {"5-3", 53},
        {"--7", -7},
        {"a-b-4", -4},
        {" 0 ", 0},
        {"-0", 0},
        {"99999999999", std::numeric_limits<int32_t>::max()},
        {"-99999999999", std::numeric_limits<int32_t>::min()},
        {"1.5", 15},
    };
    for (const auto& c : cases) EXPECT_EQ(DigitsToInt(c.in), c.out) << '"' << c.in << '"';
}

// Stricter than DigitsToInt: the whole text has to be the number, and a failure is an empty
// optional instead of a special value. 2147483648, one past the largest value, is refused and not
// cut to the limit. Blanks may surround the number but not split the sign from its digits.
TEST(ParseWholeNumber, acceptsOnlyAWholeNumberWithBlanksAround) {
    EXPECT_EQ(ParseWholeNumber("14"), 14);
    EXPECT_EQ(ParseWholeNumber("  -12 "), -12);
    EXPECT_EQ(ParseWholeNumber("+7"), 7);
    EXPECT_EQ(ParseWholeNumber("2147483647"), 2147483647);
    EXPECT_EQ(ParseWholeNumber("-2147483648"), std::numeric_limits<int32_t>::min());
    for (const char* bad : {"", " ", "-", "12a", "1.5", "1e3", "2147483648", "- 5", "abc"})
        EXPECT_FALSE(ParseWholeNumber(bad).has_value()) << '"' << bad << '"';
}

// A number needs at least one digit before any exponent: ".5" and "7." pass, "." and "e5" don't.
// An exponent without digits is left to the trailing text, so "2E+x" is 2.
TEST(ParseLeadingNumber, readsANumberAndIgnoresTheRestOfTheLine) {
    const struct {
        const char* in;
        double out;
    } cases[] = {
        {"0", 0.0},
        {" 1.00000000000000E+0000", 1.0},
        {"-1.25000000000000E+0001", -12.5},
        {"  5.00000000000000E-0001 trailing text", 0.5},
        {"1000 m", 1000.0},
        {"+3", 3.0},
        {".5", 0.5},
        {"7.", 7.0},
        {"1e", 1.0},  // no exponent digits: the "e" is text after the number
        {"2E+x", 2.0},
        {"\t42", 42.0},
        {"1.6093", 1.6093},
    };
    for (const auto& c : cases) {
        const auto v = ParseLeadingNumber(c.in);
        // Has to stop the test here, because reading *v from an empty optional on the next line is
        // undefined.
        ASSERT_TRUE(v.has_value()) << c.in;
        EXPECT_DOUBLE_EQ(*v, c.out) << c.in;
    }
    for (const char* bad : {"", "   ", "abc", "-", ".", "e5", "x1", "- 1"})
        EXPECT_FALSE(ParseLeadingNumber(bad).has_value()) << '"' << bad << '"';
    // A number outside the double range still counts as read: too large gives infinity, too small
    // gives 0, and neither gives an empty result.
    EXPECT_TRUE(std::isinf(*ParseLeadingNumber("1e999")));
    EXPECT_EQ(*ParseLeadingNumber("1e-999"), 0.0);
}

// The width is fixed at 23: sign or blank, digit, point, 14 decimals, E, exponent sign and four
// exponent digits (1+1+1+14+1+1+4). Negative zero gets a blank, NaN is written as zero, and
// infinity as the largest double, so the text holds a plain number in each of these cases.
TEST(FormatFloat23, writesSignDigitFourteenDecimalsAndFourDigitExponent) {
    const struct {
        double in;
        const char* out;
    } cases[] = {
        {1.0, " 1.00000000000000E+0000"},
        {0.5, " 5.00000000000000E-0001"},
        {-12.5, "-1.25000000000000E+0001"},
        {0.0, " 0.00000000000000E+0000"},
        {-0.0, " 0.00000000000000E+0000"},
        {1.6093, " 1.60930000000000E+0000"},
        {9.999999999999999, " 1.00000000000000E+0001"},  // rounding carries into the next power of ten
        {-0.0009999999999999999, "-1.00000000000000E-0003"},
        {123456789012345678.0, " 1.23456789012346E+0017"},
        {1e-300, " 1.00000000000000E-0300"},
        {1.5e300, " 1.50000000000000E+0300"},
        {std::nan(""), " 0.00000000000000E+0000"},
        {std::numeric_limits<double>::infinity(), " 1.79769313486232E+0308"},
    };
    for (const auto& c : cases) {
        const std::string s = FormatFloat23(c.in);
        EXPECT_EQ(s, c.out) << c.in;
        EXPECT_EQ(s.size(), 23u);
    }
}

// Fourteen decimals after one digit cut off at most half a unit in the last place, which a
// relative tolerance of 1e-14 covers. For 4.9e-324 the tolerance itself underflows to 0, so that
// value has to come back exactly.
TEST(FormatFloat23, readsBackToFifteenSignificantDigits) {
    for (double v : {1.0 / 3.0, -2.718281828459045, 18.123456789012345, 4.9e-324, 59.33166633}) {
        const double back = *ParseLeadingNumber(FormatFloat23(v));
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-14) << v;
    }
}

// The same layout with one decimal, 1+1+1+1+1+1+4 characters. 9.96 carries to 1.0E+0001, and
// -1.25, an exact tie in binary, goes to the even digit 2.
TEST(FormatFloatShort, writesTwoSignificantDigitsInTenCharacters) {
    const struct {
        double in;
        const char* out;
    } cases[] = {
        {0.25, " 2.5E-0001"}, {1.0, " 1.0E+0000"},  {0.0, " 0.0E+0000"},    {-1.25, "-1.2E+0000"},
        {0.96, " 9.6E-0001"}, {9.96, " 1.0E+0001"}, {1234.0, " 1.2E+0003"}, {-0.0001, "-1.0E-0004"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatFloatShort(c.in), c.out) << c.in;
}

namespace {
// The C library's reading of a clean number, in the "C" locale's form.
double reference(const std::string& text) {
    // strtod stops at the first character that can't continue the number, so for "...e-0,0061" it
    // reads up to the comma, with exponent 0.
    return std::strtod(text.c_str(), nullptr);
}
}  // namespace

// Long mantissas with exponents, against strtod: the side of the double range
// a value lies on follows from its digits and its exponent together.
TEST(ParseLeadingNumber, longMantissasWithExponentsAgreeWithTheCLibrary) {
    const std::string zeros323(323, '0'), zeros400(400, '0');
    const std::vector<std::string> cases = {
        "0." + zeros323 + "1",  // below the smallest double: 0, not infinity
        "-0." + zeros323 + "1",
        "1" + zeros400 + "e-10",  // 1e390: infinity, not 0
        "-1" + zeros400 + "e-10",
        "1" + zeros400 + "e-100",            // 1e300: an ordinary number
        "0." + zeros400 + "1e400",           // 0.1
        "0." + std::string(322, '0') + "5",  // the smallest denormal
        "1e-400",
        "1e400",
        "0.000e99999",
        "123456789012345678901234567890e-9999999999999999999999",
        "0.0000000000000000000000000001e99999999999999999999999",
        "179769313486231570" + std::string(291, '0') + ".5",  // just past the largest double
        "2.4703282292062328e-324",                            // halfway to the smallest denormal
        // Found by tools/fuzz (fuzz_numbers): 312 digits and "e-0", read as 0.
        "1000800066666666666666666666600800000008000000000000002143332143333330000800000000333333333333008000"
        "0000080010000000000021433321433333300000008000000000333333333333008000000000033333333333300000008000"
        "0000033300000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "0000000001e-0,0061",
    };
    for (const std::string& text : cases) {
        const auto v = ParseLeadingNumber(text);
        ASSERT_TRUE(v.has_value()) << text;
        const double expected = reference(text);
        // Checked apart from the value because -0.0 == 0.0 holds: a minus lost when a tiny
        // negative number becomes 0 would otherwise pass.
        EXPECT_EQ(std::signbit(*v), std::signbit(expected)) << text;
        // NaN never equals itself, so it needs its own branch; infinities of one sign do compare
        // equal.
        EXPECT_TRUE(*v == expected || (std::isnan(*v) && std::isnan(expected)))
            << text.substr(0, 60) << ": " << *v << " instead of " << expected;
    }
}

TEST(ParseLeadingNumber, agreesWithTheCLibraryOnGeneratedLongNumbers) {
    // The seed is fixed and the standard defines this generator's sequence, so a failing round
    // comes back on each run.
    std::mt19937 random(20240);
    for (int round = 0; round < 3000; ++round) {
        std::string text = random() % 2 ? "-" : "";
        const int leadingZeros = static_cast<int>(random() % 400);
        const int digits = 1 + static_cast<int>(random() % 40);
        // Up to 399 zeros push the value down behind the point or up before it, and the exponent
        // pulls it further or back. 300 zeros behind the point with e310, for instance, is an
        // ordinary number although neither part looks like one.
        if (random() % 2) {
            text += "0." + std::string(static_cast<std::size_t>(leadingZeros), '0');
        } else {
            text += std::to_string(1 + random() % 9) +
                    std::string(static_cast<std::size_t>(leadingZeros), '0') + ".";
        }
        for (int d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
        // The cast comes before the subtraction: the generator's type is unsigned, and 100 - 700
        // would wrap around in it. The range is -700 to 699.
        const int exponent = static_cast<int>(random() % 1400) - 700;
        text += "e" + std::to_string(exponent);
        const auto v = ParseLeadingNumber(text + " trailing text");
        ASSERT_TRUE(v.has_value()) << text;
        ASSERT_EQ(*v, reference(text)) << text;
    }
}
