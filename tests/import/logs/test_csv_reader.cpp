// CSV telemetry: the header and its columns, separators and quotes, units,
// the forms of time, and the rows that do not parse.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LogFixtures.h"
#include "import/logs/CsvReader.h"

using namespace ralvio;
using namespace ralvio::Import;
using ralvio::test::readBytes;

namespace {

// The name "run.csv" turns up in every expected message and note. The empty default map leaves the
// reader to find the columns by their header names. readBytes clears the track first, so a test
// can reuse one Track for several reads.
IoResult read(const std::string& text, Track& t, const CsvColumnMap& map = {},
              std::size_t maxPoints = 1'000'000) {
    return readBytes(readCsv, CsvSettings{map, maxPoints}, text, t, "run.csv");
}

// Missing values are NaN, which is not equal to itself, so two of them are matched explicitly.
bool same(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::fabs(a - b) < 1e-9;
}

}  // namespace

TEST(CsvReader, readsEveryColumnInItsUnit) {
    Track t;
    const IoResult r = read(
        "Time,Latitude,Longitude,Altitude (ft),Speed (km/h),Distance (km),Throttle (%),Brake\n"
        "2020-05-01T10:00:00.5Z,48.137,11.575,1000,36,1.5,50,0.25\n",
        t);
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(t.points.size(), 1u);
    const TrackPoint& p = t.points[0];
    EXPECT_EQ(p.timeMs, 1588327200500);
    EXPECT_DOUBLE_EQ(p.latitude, 48.137);
    EXPECT_DOUBLE_EQ(p.longitude, 11.575);
    EXPECT_DOUBLE_EQ(p.altitude, 304.8);
    EXPECT_DOUBLE_EQ(p.speed, 10.0);
    EXPECT_DOUBLE_EQ(p.distance, 1500.0);
    EXPECT_DOUBLE_EQ(p.throttle, 0.5);
    EXPECT_DOUBLE_EQ(p.brake, 0.25);
    EXPECT_EQ(p.origin, 2);
    EXPECT_TRUE(t.timesAbsolute);
    EXPECT_EQ(t.originKind, OriginKind::Line);
    EXPECT_TRUE(t.notes.empty());
}

TEST(CsvReader, separatorsQuotesAndDecimalCommasReadAlike) {
    // The same row in different dress, at 36 km/h throughout so that one expected speed of 10 m/s
    // serves all. With semicolons or tabs between the fields a comma can be the decimal sign, and
    // within quotes it is plain text, as in "Speed, km/h". S and W make a coordinate negative,
    // whether the letter stands before or after the number. In the last case the header is only
    // the fourth line, and the line of units under it must be used as units, not read as a row.
    const struct {
        const char* what;
        std::string text;
        double latitude, longitude;
    } cases[] = {
        {"commas", "lat,lon,speed_kmh\n48.137,11.575,36\n", 48.137, 11.575},
        {"semicolons, decimal commas", "lat;lon;speed_kmh\n48,137;11,575;36\n", 48.137, 11.575},
        {"tabs", "lat\tlon\tspeed_kmh\n48,137\t11.575\t36\n", 48.137, 11.575},
        {"quotes", "\"Lat\",\"Lon\",\"Speed, km/h\"\n\"48.137\", \"11.575\",\"36\"\n", 48.137, 11.575},
        {"byte-order mark and CR LF", "\xEF\xBB\xBFlat,lon,speed_kmh\r\n48.137,11.575,36\r\n", 48.137,
         11.575},
        {"hemisphere letters", "Latitude,Longitude,kmh\n48.137S,W 11.575,36\n", -48.137, -11.575},
        {"other lines first, then units under the header",
         "\"Format\",\"Data logger CSV\"\n\"Session\",\"SS1\"\n\n\"Time\",\"GPS Latitude\",\"GPS "
         "Longitude\",\"GPS Speed\"\n"
         "\"s\",\"deg\",\"deg\",\"km/h\"\n0.0,48.137,11.575,36\n",
         48.137, 11.575},
    };
    for (const auto& c : cases) {
        Track t;
        const IoResult r = read(c.text, t);
        ASSERT_TRUE(r.ok) << c.what << ": " << r.message;
        ASSERT_EQ(t.points.size(), 1u) << c.what;
        EXPECT_DOUBLE_EQ(t.points[0].latitude, c.latitude) << c.what;
        EXPECT_DOUBLE_EQ(t.points[0].longitude, c.longitude) << c.what;
        EXPECT_DOUBLE_EQ(t.points[0].speed, 10.0) << c.what;
    }
}

TEST(CsvReader, theFormOfTimeIsToldByTheHeaderOrTheValues) {
    // Every note on a guessed time unit starts this way; the cases add the unit that was taken.
    const std::string note = "\"run.csv\": the column \"time\" gives no unit; its times are read as ";
    // Without a unit the values decide: steps of 0.1 are seconds, steps of 100 are milliseconds,
    // and numbers as large as 1588327200 count from 1970. A unit in the header or the map
    // overrules this: under "Time (s)" the value 100 is 100000 ms, though the same step without a
    // unit is read as 100 ms. Times of day run on past midnight, so 00:00:00.5 after 23:59:59.5 is
    // 86400000 + 500. An empty time is kNoTime and does not disturb the guess.
    const struct {
        const char* header;
        std::vector<const char*> times;
        TimeUnit unit;
        std::vector<int64_t> ms;
        bool absolute, ofDay;
        std::string note;
    } cases[] = {
        {"time",
         {"0.0", "0.1", "0.2"},
         TimeUnit::FromValues,
         {0, 100, 200},
         false,
         false,
         note + "seconds from the log's start"},
        {"time",
         {"0", "100", "200"},
         TimeUnit::FromValues,
         {0, 100, 200},
         false,
         false,
         note + "milliseconds from the log's start"},
        {"time",
         {"3", "4", "5"},
         TimeUnit::FromValues,
         {3000, 4000, 5000},
         false,
         false,
         note + "seconds from the log's start"},
        {"time",
         {"1588327200.5", "1588327201"},
         TimeUnit::FromValues,
         {1588327200500, 1588327201000},
         true,
         false,
         note + "seconds since 1970"},
        {"time",
         {"1588327200000", "1588327200100"},
         TimeUnit::FromValues,
         {1588327200000, 1588327200100},
         true,
         false,
         note + "milliseconds since 1970"},
        {"time_ms", {"0", "1", "2"}, TimeUnit::FromValues, {0, 1, 2}, false, false, ""},
        {"Time (s)", {"0", "100"}, TimeUnit::FromValues, {0, 100000}, false, false, ""},
        {"time", {"0", "1", "2"}, TimeUnit::Milliseconds, {0, 1, 2}, false, false, ""},
        {"time",
         {"2020-05-01T10:00:00Z", "2020-05-01 12:00:01+02:00"},
         TimeUnit::FromValues,
         {1588327200000, 1588327201000},
         true,
         false,
         ""},
        {"time", {"23:59:59.5", "00:00:00.5"}, TimeUnit::FromValues, {86399500, 86400500}, false, true, ""},
        {"time",
         {"", "5"},
         TimeUnit::FromValues,
         {kNoTime, 5000},
         false,
         false,
         note + "seconds from the log's start"},
    };
    for (const auto& c : cases) {
        std::string text = std::string(c.header) + ",lat,lon\n";
        for (const char* time : c.times) text += std::string(time) + ",48.1,11.5\n";
        CsvColumnMap map;
        // Only the unit is set and no column is named, so the columns are still found by their
        // headers.
        map.timeUnit = c.unit;
        Track t;
        const IoResult r = read(text, t, map);
        ASSERT_TRUE(r.ok) << text << r.message;
        // The count is asserted before the loop, which would otherwise index points that are not
        // there.
        ASSERT_EQ(t.points.size(), c.ms.size()) << text;
        for (std::size_t i = 0; i < c.ms.size(); ++i) EXPECT_EQ(t.points[i].timeMs, c.ms[i]) << text << i;
        EXPECT_EQ(t.timesAbsolute, c.absolute) << text;
        EXPECT_EQ(t.timesOfDay, c.ofDay) << text;
        // A note is due exactly when the unit was guessed. Comparing the whole list also catches
        // any further note.
        if (c.note.empty())
            EXPECT_TRUE(t.notes.empty()) << text;
        else
            EXPECT_EQ(t.notes, std::vector<std::string>{c.note}) << text;
    }
}

// Names in the map match without regard to case or outer spaces: "breite" finds "Breite" and "
// Länge " finds "Länge". The column "Lat" is a decoy that holds 0; reading 48.1 proves that the
// map goes before the reader's own search.
TEST(CsvReader, theUsersMapNamesTheColumnsAndAMissingOneIsNamed) {
    CsvColumnMap map;
    map[CsvRole::Time] = "Zeit";
    map[CsvRole::Latitude] = "breite";
    map[CsvRole::Longitude] = " L\xC3\xA4nge ";
    Track t;
    const std::string text = "Zeit;Breite;L\xC3\xA4nge;Lat\n0,5;48,1;11,5;0\n";
    IoResult r = read(text, t, map);
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(t.points.size(), 1u);
    EXPECT_DOUBLE_EQ(t.points[0].latitude, 48.1);
    EXPECT_EQ(t.points[0].timeMs, 500);

    map[CsvRole::Altitude] = "Hoehe";
    r = read(text, t, map);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message,
              "\"run.csv\" has no column \"Hoehe\" (line 1 has \"Zeit\", \"Breite\", \"L??nge\", \"Lat\")");

    // A partly filled map is completed by the search: latitude comes from the map, but nothing
    // tells that "Ost" is a longitude, so the message points back to the map.
    CsvColumnMap latitudeOnly;
    latitudeOnly[CsvRole::Latitude] = "Breite";
    r = read("Breite;Ost\n48,1;11,5\n", t, latitudeOnly);
    EXPECT_EQ(r.message,
              "\"run.csv\" has no longitude column that could be told (line 1 has \"Breite\", \"Ost\"); name "
              "it in the "
              "column map");

    // Here no line can be taken for the header, so the message quotes the file's first line
    // instead of naming a header line. The same text without a map fails too, but then the message
    // asks for latitude and longitude.
    CsvColumnMap other;
    other[CsvRole::Speed] = "Tempo";
    r = read("a,b\n1,2\n", t, other);
    EXPECT_EQ(r.message, "\"run.csv\" has no column \"Tempo\" (its first line has \"a\", \"b\")");
    r = read("a,b\n1,2\n", t);
    EXPECT_EQ(r.message,
              "\"run.csv\" has no header line naming its latitude and longitude columns (its first line has "
              "\"a\", \"b\")");
}

// Each message names the line where the trouble is, or the column where its unit is at fault. The
// first time fixes the form for the rest, so a bare 5 after an ISO date is refused. The short row
// ends in a line break and is therefore an error, unlike an unfinished last row. A throttle of 255
// fits neither scale. The lines of 2 MB exceed the limit of 1 MB, with different wording for a
// data row and for the start of the file. The explicit length of 3 keeps the zero byte in the last
// text.
TEST(CsvReader, aRowThatDoesNotParseIsNamedByItsLine) {
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"lat,lon\n1,2\nabc,3\n", "\"run.csv\" line 3: latitude \"abc\" is not a number"},
        {"lat,lon,speed\n1,2,3\n1\n", "\"run.csv\" line 3: it has 1 field, the header 3"},
        {"time,lat,lon\n2020-05-01T10:00:00Z,1,2\n5,1,2\n",
         "\"run.csv\" line 3: time \"5\" is not an ISO 8601 date and time like those before it"},
        {"lat,lon,throttle\n1,2,0\n1,2,255\n1,2,3\n",
         "\"run.csv\" line 3: throttle 255 is neither 0..1 nor 0..100 %"},
        {"lat,lon,Speed (m)\n1,2,3\n", "\"run.csv\": column \"Speed (m)\" is in m, not a unit of speed"},
        {"lat,lon\n\"1,2\n", "\"run.csv\" line 2: a field in quotes has no closing quote"},
        {"lat,lon\n" + std::string(2 << 20, '7') + "\n",
         "\"run.csv\" line 2 is longer than 1 MB: this is not a row of telemetry"},
        {std::string(2 << 20, ',') + "\n",
         "\"run.csv\" line 1 is longer than 1 MB: this is not a CSV file of telemetry"},
        {"lat,lon\n1,2\n" + std::string("1,\0", 3) + "\n",
         "\"run.csv\" line 3: longitude \"?\" is not a number"},
    };
    for (const auto& c : cases) {
        Track t;
        const IoResult r = read(c.text, t);
        // Only the start of the text is printed, because two of the cases are over 2 MB long.
        EXPECT_FALSE(r.ok) << c.text.substr(0, 80);
        EXPECT_EQ(r.message, c.message) << c.text.substr(0, 80);
    }
}

TEST(CsvReader, whatTheLogLacksStaysMissingAndACutLastRowIsLeftOut) {
    Track t;
    const IoResult r =
        read("time,lat,lon,alt,speed\n0,1,2,,3\n1,,,5,3\n,,,,\n\n# a comment\n2,1,2,3,3\n3,1,2", t);
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(t.points.size(), 3u);
    EXPECT_TRUE(std::isnan(t.points[0].altitude));
    EXPECT_TRUE(std::isnan(t.points[1].latitude) && std::isnan(t.points[1].longitude));
    EXPECT_EQ(t.points[1].altitude, 5);
    EXPECT_EQ(t.points[2].origin, 7);
    ralvio::test::expectSoundPoints(t);
    // The order is part of the check: the cut row comes first, then the guessed units of speed and
    // time.
    const std::vector<std::string> notes = {
        "\"run.csv\" line 8 ends the file cut short (it has 3 fields, the header 5); it is left out",
        "\"run.csv\": the column \"speed\" gives no unit; its speeds are read as m/s",
        "\"run.csv\": the column \"time\" gives no unit; its times are read as seconds from the log's start"};
    EXPECT_EQ(t.notes, notes);
}

// The scale is chosen for each column by itself and applies to all of its rows. Throttle reaches
// 100, so 40 becomes 0.4; brake peaks at 1.02, which is taken as a slight overshoot of 0..1 and is
// neither clamped nor divided by 100. Only the throttle was rescaled, so only it gets a note.
TEST(CsvReader, pedalsIn0To100AreTakenAsPercent) {
    Track t;
    ASSERT_TRUE(read("lat,lon,throttle,brake\n1,2,0,0\n1,2,100,0.5\n1,2,40,1.02\n", t).ok);
    ASSERT_EQ(t.points.size(), 3u);
    EXPECT_TRUE(same(t.points[1].throttle, 1.0));
    EXPECT_TRUE(same(t.points[2].throttle, 0.4));
    EXPECT_TRUE(same(t.points[1].brake, 0.5));
    EXPECT_TRUE(same(t.points[2].brake, 1.02));  // a little over the top is the log's own
    EXPECT_EQ(t.notes,
              std::vector<std::string>{
                  "\"run.csv\": the column \"throttle\" goes above 1; its values are read as 0..100 %"});
}

TEST(CsvReader, aFieldInQuotesMayHoldLineEndsAndTheCapStopsTheRows) {
    Track t;
    ASSERT_TRUE(read("note,lat,lon\n\"two\nlines\",1,2\n,3,4\n", t).ok);
    ASSERT_EQ(t.points.size(), 2u);
    EXPECT_EQ(t.points[0].origin, 2);
    EXPECT_EQ(t.points[1].origin, 4);

    const IoResult capped = read("lat,lon\n1,2\n1,2\n1,2\n", t, {}, 2);
    EXPECT_FALSE(capped.ok);
    EXPECT_EQ(capped.message,
              "\"run.csv\" line 4: more than 2 points, more than the log of one stage holds; cut the log to "
              "the stage");
}
