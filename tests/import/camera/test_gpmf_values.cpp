/*
 * Pins down how single GPMF values, sample layouts, KLV headers and GPS times are decoded, and how
 * creation time texts are parsed, with literals as input and no file involved. Most tests walk a
 * table with one case per row and stream the row's key into the failure message, so that a failing
 * row names itself. Times are milliseconds since 1970 in UTC. Input that cannot be decoded has to
 * give an empty optional or an empty field list, so the refusals are tested next to the values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "import/camera/CreationTime.h"
#include "import/camera/GpmfValues.h"
#include "support/GpmfBuilder.h"

using namespace ralvio::Import;
namespace builder = ralvio::test::gpmf;

namespace {

// Only the type and a pointer reach readNumber, no length, so the type alone decides how many
// bytes are read and `bytes` must supply them.
double numberOf(char type, const std::string& bytes) {
    return Gpmf::readNumber(type, reinterpret_cast<const uint8_t*>(bytes.data()));
}

// 2019-11-18T23:45:14Z, the walk of the camera file.
constexpr int64_t kWalkUtcMs = 1574120714000;

}  // namespace

TEST(GpmfValues, readsEveryNumericTypeBigEndianWithItsSign) {
    struct Case {
        char type;
        std::string bytes;
        double value;
    };
    // A zero byte inside a plain literal would end the std::string there, hence the explicit
    // lengths. The fixed-point rows divide by a power of two: 0x00018000 is 98304, and 98304 /
    // 65536 = 1.5. The signed rows test sign extension: 0xFF38 is 65336 as 'S', and 65336 - 65536
    // = -200 as 's'.
    const Case cases[] = {
        {'b', "\xFE", -2},
        {'B', "\xFE", 254},
        {'s', "\xFF\x38", -200},
        {'S', "\xFF\x38", 65336},
        {'l', "\xFF\xFF\xFF\xFE", -2},
        {'L', "\xFF\xFF\xFF\xFE", 4294967294.0},
        {'q', std::string("\x00\x01\x80\x00", 4), 1.5},  // Q15.16
        {'q', "\xFF\xFF\x80\x00", -0.5},
        {'j', "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", -1},
        {'J', std::string("\x00\x00\x00\x01\x00\x00\x00\x00", 8), 4294967296.0},
        {'Q', std::string("\x00\x00\x00\x02\x80\x00\x00\x00", 8), 2.5},  // Q31.32
        {'f', std::string("\x3F\xC0\x00\x00", 4), 1.5},
        {'d', std::string("\xC0\x04\x00\x00\x00\x00\x00\x00", 8), -2.5},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Gpmf::isNumeric(c.type)) << c.type;
        // Exact comparison is right here, because every value in the table is a whole number or a
        // half and so has an exact binary form.
        EXPECT_EQ(numberOf(c.type, c.bytes), c.value) << c.type;
    }
    // The type is printed as a number because '\0' would not show in the message.
    for (char type : {'c', 'U', 'F', 'G', '?', '\0', 'x'}) EXPECT_FALSE(Gpmf::isNumeric(type)) << int(type);
}

TEST(GpmfValues, sampleFieldsFillTheSampleExactly) {
    struct Case {
        char type;
        int sampleSize;
        std::string typeText;
        std::string fields;
    };
    // A layout counts only if its fields add up to the sample size. A simple type is repeated to
    // fill it: 20 / 4 bytes gives five 'l', while 18 / 4 is not whole and gives none. A '?' sample
    // takes its layout from the TYPE text: "f[8]L" is 8 * 4 + 4 = 36 bytes and unfolds to one
    // letter per field. "f[0]d" is refused although its 'd' alone would fill the 8 bytes.
    const Case cases[] = {
        {'l', 20, "", "lllll"},               // GPS5
        {'s', 6, "", "sss"},                  // three axes
        {'l', 18, "", ""},                    // not whole values
        {'?', 32, "lllllllSS", "lllllllSS"},  // GPS9
        {'?', 36, "f[8]L", "ffffffffL"},
        {'?', 20, std::string("Lffff\0", 6), "Lffff"},  // the TYPE text may end in a NUL
        {'?', 20, "Lfff", ""},                          // too short for its sample
        {'?', 20, "Lfffff", ""},                        // too long
        {'?', 20, "L?fff", ""},                         // a type without a size
        {'?', 36, "f[8L", ""},                          // an unclosed count
        {'?', 36, "f[]L", ""},
        {'?', 8, "f[0]d", ""},
        {'?', 8, "b[99999999999]", ""},  // a count that would overflow
        {'?', 4, "", ""},
        {'x', 4, "", ""},
        {'l', 0, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Gpmf::sampleFields(c.type, c.sampleSize, c.typeText), c.fields)
            << c.type << " " << c.sampleSize << " " << c.typeText;
}

TEST(GpmfValues, readsTheHeaderOfAKlv) {
    // A repeat of 300 is 0x012C and needs both bytes of its field, so a swapped byte order would
    // show; the data size is then 20 * 300 = 6000.
    const std::string bytes = builder::klv("GPS5", 'l', 20, 300, std::string(6000, '\0'));
    const Gpmf::KlvHeader h = Gpmf::readHeader(reinterpret_cast<const uint8_t*>(bytes.data()));
    EXPECT_TRUE(h.isKey("GPS5"));
    EXPECT_EQ(h.type, 'l');
    EXPECT_EQ(h.sampleSize, 20);
    EXPECT_EQ(h.repeat, 300);
    EXPECT_EQ(h.dataSize(), 6000u);
    EXPECT_TRUE(Gpmf::isPrintableKey(h));
    // Nine bytes of data are padded to the next multiple of four, 12; a walk from one KLV to the
    // next has to step by the padded size.
    const std::string odd = builder::klv("DVNM", 'c', 1, 9, "GoPro Max");
    EXPECT_EQ(Gpmf::readHeader(reinterpret_cast<const uint8_t*>(odd.data())).paddedSize(), 12u);
    // The literal is split because a hex escape takes in every hex digit after it: "\x015" would
    // be one character, not the byte 1 followed by '5'. The byte 1 is what makes the key
    // unprintable.
    EXPECT_FALSE(
        Gpmf::isPrintableKey(Gpmf::readHeader(reinterpret_cast<const uint8_t*>("GP\x01"
                                                                               "5l\x14\x00\x01"))));
}

TEST(GpmfValues, gpsUtcTextsGiveTheirMillisecond) {
    // The digits are two each for year, month, day, hour, minute and second, then the fraction;
    // the year counts from 2000. Refused are a missing or comma fraction, month 13, February 30,
    // hour 24, minute 60 and a letter among the digits.
    EXPECT_EQ(Gpmf::parseGpsUtc("191118234514.000"), kWalkUtcMs);
    EXPECT_EQ(Gpmf::parseGpsUtc("191118234516.470"), kWalkUtcMs + 2470);
    EXPECT_EQ(Gpmf::parseGpsUtc("000101000000.000"), 946684800000);
    EXPECT_EQ(Gpmf::parseGpsUtc("240229120000.000"), 1709208000000);  // a leap day
    for (const char* bad : {"", "191118234514", "191118234514,000", "191318234514.000", "190230234514.000",
                            "191118244514.000", "19111823451a.000", "191118236014.000"})
        EXPECT_FALSE(Gpmf::parseGpsUtc(bad).has_value()) << bad;
}

TEST(GpmfValues, gps9DaysAndSecondsGiveUtc) {
    // 2019-11-18 is day 7261 since 2000-01-01.
    EXPECT_EQ(Gpmf::utcFromDaysAndSeconds(7261, 23 * 3600 + 45 * 60 + 14.25), kWalkUtcMs + 250);
    EXPECT_EQ(Gpmf::utcFromDaysAndSeconds(0, 0), 946684800000);
    // The first pair is spelled out because bare braces alone would give the loop no element type
    // to deduce. NaN and infinity have to be refused before they are turned into an integer, and a
    // day with a fraction is refused rather than rounded.
    for (auto [days, secs] : {std::pair{-1.0, 0.0},
                              {1.5, 0.0},
                              {0.0, -1.0},
                              {0.0, 86401.0},
                              {1e9, 0.0},
                              {std::nan(""), 0.0},
                              {0.0, INFINITY}})
        EXPECT_FALSE(Gpmf::utcFromDaysAndSeconds(days, secs).has_value()) << days << " " << secs;
}

TEST(CreationTime, readsTheFormsWritersUse) {
    struct Case {
        const char* text;
        int64_t utcMs;
    };
    // An offset is subtracted to reach UTC: 16:45:32+01:00 and 07:45:32-0800 are both 15:45:32Z.
    // Digits beyond the millisecond are dropped, .123456789 giving 123. One millisecond after 1970
    // is a date, though 1970 itself counts as none in the next test.
    const Case cases[] = {
        {"2019-11-18T15:45:32.000000Z", 1574091932000}, {"2019-11-18T15:45:32Z", 1574091932000},
        {"2019-11-18 15:45:32", 1574091932000},  // no zone: UTC, as containers store it
        {"2019-11-18t15:45:32.5z", 1574091932500},      {"2019-11-18T15:45:32.123456789Z", 1574091932123},
        {"2019-11-18T16:45:32+01:00", 1574091932000},   {"2019-11-18T07:45:32-0800", 1574091932000},
        {" 2019-11-18T15:45:32Z ", 1574091932000},      {"1970-01-01T00:00:00.001Z", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(parseCreationTime(c.text), c.utcMs) << c.text;
}

// A container that holds no date often stores zero, which reads as 1904 or 1970 depending on its
// epoch, so both count as missing. The other rows are broken in one place each, such as a dot
// without digits, a zone given as a word, or an offset of 15 hours.
TEST(CreationTime, zeroMissingAndMalformedDatesAreNone) {
    for (const char* text : {"", "1970-01-01T00:00:00.000000Z", "1904-01-01T00:00:00.000000Z",
                             "0000-00-00 00:00:00", "2019-02-30T10:00:00Z", "2019-11-18",
                             "2019-11-18T25:00:00Z", "2019-11-18T15:45:32.Z", "2019-11-18T15:45:32 UTC",
                             "2019-11-18T15:45:32+1", "18/11/2019 15:45:32", "2019-11-18T15:45:32+15:00"})
        EXPECT_FALSE(parseCreationTime(text).has_value()) << text;
}
