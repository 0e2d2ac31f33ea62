// The small forms the log readers share: numbers, ISO 8601 and times of day,
// the day count of logs without dates, CSV fields and header names.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "import/logs/CsvColumns.h"
#include "import/logs/CsvFields.h"
#include "import/logs/LogNumbers.h"
#include "import/logs/LogTimes.h"

using namespace ralvio::Import;

TEST(LogNumbers, readsDecimalTextOnlyAndNeverNanOrInfinity) {
    const struct {
        const char* text;
        // The comma is a decimal sign just when the caller says so: "48,137" is 48.137 with the
        // flag and no number without it. It never serves as a thousands separator, and a point and
        // a comma together are refused.
        bool decimalComma;
        // Compared for exact equality, so the text must convert to the same double as the literal
        // here. An overflow such as 1e999 gives no value, not infinity.
        std::optional<double> value;
    } cases[] = {
        {"12.5", false, 12.5},
        {" -0.5e-3 ", false, -0.0005},
        {"+7", false, 7.0},
        {".5", false, 0.5},
        {"48,137", true, 48.137},
        {"48,137", false, std::nullopt},
        {"1.5,2", true, std::nullopt},
        {"1,5,2", true, std::nullopt},
        {"", false, std::nullopt},
        {"nan", false, std::nullopt},
        {"inf", false, std::nullopt},
        {"-infinity", false, std::nullopt},
        {"1e999", false, std::nullopt},
        {"0x1A", false, std::nullopt},
        {"12 m", false, std::nullopt},
        {"--1", false, std::nullopt},
        {"-", false, std::nullopt},
        {"1e", false, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseLogNumber(c.text, c.decimalComma), c.value) << c.text;
}

TEST(LogTimes, isoDateTimesAreUtcWhateverTheZoneForm) {
    // Most good rows name this one instant in another form. An offset is taken away to reach UTC:
    // 14:53:58+02:00 less two hours, and 07:23:58-05:30 plus five and a half, are both 12:53:58.
    constexpr int64_t t = 1334235238000;  // 2012-04-12T12:53:58Z
    const struct {
        const char* text;
        // Milliseconds since 1970, negative before it. Fractions round to the nearest millisecond,
        // so .1234567 gives 123 and .9996 carries into the next second. 24:00:00 is the midnight
        // that ends the day, but 24:00:01 is refused.
        std::optional<int64_t> ms;
    } cases[] = {
        {"2012-04-12T12:53:58Z", t},
        {"2012-04-12T12:53:58", t},  // no zone: UTC, as GPX has it
        {"2012-04-12 12:53:58z", t},
        {"2012-04-12T14:53:58+02:00", t},
        {"2012-04-12T14:53:58+0200", t},
        {"2012-04-12T14:53:58+02", t},
        {"2012-04-12T07:23:58-05:30", t},
        {"2012-04-12T12:53:58.125Z", t + 125},
        {"2012-04-12T12:53:58.1234567Z", t + 123},
        {"2012-04-12T12:53:58.9996Z", t + 1000},  // rounds up into the next second
        {"2012-04-12T12:53:58,5Z", t + 500},
        {"2012-04-12T12:53Z", t - 58000},
        {"2012-04-12T24:00:00Z", 1334275200000},
        {"2016-12-31T23:59:60Z", 1483228800000},  // a leap second counts on
        {"1970-01-01T00:00:00Z", 0},
        {"1969-12-31T23:59:59Z", -1000},
        {"2012-02-30T12:00:00Z", std::nullopt},
        {"2012-13-01T12:00:00Z", std::nullopt},
        {"2012-04-12T25:00:00Z", std::nullopt},
        {"2012-04-12T24:00:01Z", std::nullopt},
        {"2012-04-12T12:60:00Z", std::nullopt},
        {"2012-04-12T12:53:58.Z", std::nullopt},
        {"2012-04-12T12:53:58+24:00", std::nullopt},
        {"2012-04-12", std::nullopt},
        {"2012-04-12T12:53:58Z trailing", std::nullopt},
        {"12-04-12T12:53:58Z", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseIsoDateTimeMs(c.text), c.ms) << c.text;
}

TEST(LogTimes, timesOfDayAndTheDaysOfALogWithoutDates) {
    // 23 h 56 min are 86,160 s. The hour needs two digits, so "7:00:00" below gives no value, and
    // neither does a text with a date in front.
    EXPECT_EQ(parseTimeOfDayMs("23:56:00"), 86160000);
    EXPECT_EQ(parseTimeOfDayMs("00:00:01.5Z"), 1500);
    EXPECT_EQ(parseTimeOfDayMs("7:00:00"), std::nullopt);
    EXPECT_EQ(parseTimeOfDayMs("2012-04-12T12:00:00"), std::nullopt);

    // Over midnight the next day begins; a small step back is the log's own.
    DayCounter days;
    // The fall from 86,399,000 to 1,000 is a midnight; the fall of 500 ms after it is not. The
    // last one, from 43,000,000 to 1,000, is just short of half a day (43,200,000 ms) and still
    // stays in the same day.
    const std::vector<int64_t> times = {86'340'000, 86'399'000, 1'000, 500, 43'000'000, 1'000};
    const std::vector<int64_t> expected = {86'340'000,   86'399'000,          kDayMs + 1'000,
                                           kDayMs + 500, kDayMs + 43'000'000, kDayMs + 1'000};
    // The counter remembers what it was given before, so the times must go in one by one in the
    // order of the log.
    for (std::size_t i = 0; i < times.size(); ++i)
        EXPECT_EQ(days.fromFirstMidnight(times[i]), expected[i]) << i;
}

TEST(CsvFields, splitsAtTheSeparatorOutsideQuotes) {
    using Fields = std::vector<std::string>;
    const struct {
        const char* record;
        char separator;
        // A separator at the end makes one more empty field, and an empty record is one empty
        // field, not none. Blanks before an opening quote are dropped, while those after the
        // closing quote stay, as in "x ".
        Fields fields;
        CsvSplit split;
    } cases[] = {
        {"a,b,c", ',', {"a", "b", "c"}, CsvSplit::Complete},
        {"a,,c,", ',', {"a", "", "c", ""}, CsvSplit::Complete},
        {"\"a,b\",c", ',', {"a,b", "c"}, CsvSplit::Complete},
        {"\"say \"\"hi\"\"\";2", ';', {"say \"hi\"", "2"}, CsvSplit::Complete},
        {"  \"x\" ,y", ',', {"x ", "y"}, CsvSplit::Complete},
        {"1,5\t2,5", '\t', {"1,5", "2,5"}, CsvSplit::Complete},
        {"a,\"open", ',', {"a", "open"}, CsvSplit::OpenQuote},
        {"", ',', {""}, CsvSplit::Complete},
    };
    // Filled with more fields than any record here has, and reused from case to case, so a split
    // that appended to the old contents or left some of them would show.
    Fields fields = {"left", "over", "from", "before", "here"};
    for (const auto& c : cases) {
        EXPECT_EQ(splitCsvRecord(c.record, c.separator, fields), c.split) << c.record;
        // With a quote left open the fields are not compared: the caller gets the result code and
        // should not count on them.
        if (c.split == CsvSplit::Complete) {
            EXPECT_EQ(fields, c.fields) << c.record;
        }
    }
}

TEST(CsvColumns, headerNamesGiveTheirWordsAndUnits) {
    const struct {
        const char* name;
        // Lower case with blanks and punctuation taken out. Brackets that hold no known unit stay
        // part of the key: "Lap (2)" gives lap2, "Time (furlongs)" gives timefurlongs.
        const char* key;
        // The unit's text in lower case, not its meaning: time_ms and speed_MS both give "ms",
        // which has to be read together with the key. A name that is nothing but a unit word stays
        // the key and has no unit.
        const char* unit;
    } cases[] = {
        {"Speed (km/h)", "speed", "km/h"},
        {"time_ms", "time", "ms"},
        {"GPS (Lat.) [deg]", "gpslat", "deg"},
        {" Alt [ft] ", "alt", "ft"},
        {"Speed km/h", "speed", "km/h"},
        {"Throttle %", "throttle", "%"},
        {"speed_MS", "speed", "ms"},
        {"GPS Speed", "gpsspeed", ""},
        {"Lap (2)", "lap2", ""},
        {"ms", "ms", ""},
        {"Time (furlongs)", "timefurlongs", ""},
    };
    for (const auto& c : cases) {
        const HeaderName h = splitHeaderName(c.name);
        EXPECT_EQ(h.key, c.key) << c.name;
        EXPECT_EQ(h.unit, c.unit) << c.name;
    }
}

TEST(CsvColumns, theLikeliestNameWinsAndTheMapComesFirst) {
    // Two columns compete for several roles, and the better one is not always the first: Time (2)
    // stands after UTC (1), and Lat (4) after GPS Latitude (3). A choice by position would fail
    // here.
    const std::vector<std::string> header = {"Index", "UTC",           "Time",         "GPS Latitude",
                                             "Lat",   "Lon",           "Speed (km/h)", "GPS Speed",
                                             "TPS",   "Brake Pressure"};
    std::string missing;
    CsvColumns c = chooseColumns(header, CsvColumnMap{}, &missing);
    EXPECT_EQ(c[CsvRole::Time], 2);
    EXPECT_EQ(c[CsvRole::Latitude], 4);
    EXPECT_EQ(c[CsvRole::Longitude], 5);
    EXPECT_EQ(c[CsvRole::Speed], 6);
    // The units lie in an array beside the column indexes, with the role as its index, so the
    // reader can convert without splitting the header again.
    EXPECT_EQ(c.unit[static_cast<std::size_t>(CsvRole::Speed)], "km/h");
    EXPECT_EQ(c[CsvRole::Throttle], 8);
    EXPECT_EQ(c[CsvRole::Brake], -1);  // a pressure is not a pedal's travel
    EXPECT_EQ(c[CsvRole::Altitude], -1);
    // Roles without a column, such as the altitude here, are not reported as missing; that is kept
    // for names the user asked for.
    EXPECT_TRUE(missing.empty());

    CsvColumnMap map;
    // Names in the map are matched without regard to case, and they override the guess: latitude
    // moves from column 4 to 3, time from 2 to 1.
    map[CsvRole::Latitude] = "gps latitude";
    map[CsvRole::Time] = "utc";
    map[CsvRole::Brake] = "Brake Force";
    c = chooseColumns(header, map, &missing);
    EXPECT_EQ(c[CsvRole::Latitude], 3);
    EXPECT_EQ(c[CsvRole::Time], 1);
    EXPECT_EQ(c[CsvRole::Brake], -1);
    // The name comes back as the user wrote it, not as a key, so that it can be shown in a
    // message.
    EXPECT_EQ(missing, "Brake Force");
}
