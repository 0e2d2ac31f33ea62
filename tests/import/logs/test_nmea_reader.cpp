// NMEA 0183 read by hand: what each sentence says, the sentences of one fix
// made one point, dates and times of day, and sentences damaged on the way.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LogFixtures.h"
#include "import/logs/NmeaReader.h"
#include "import/logs/NmeaSentence.h"

using namespace ralvio;
using namespace ralvio::Import;
using ralvio::test::nmea;
using ralvio::test::readBytes;

namespace {

// One nautical mile, 1852 m, in an hour: the factor from knots to metres per second.
constexpr double kKnot = 1852.0 / 3600.0;
constexpr int64_t k12March2012 = 1331510400000;  // 2012-03-12T00:00Z

// Joins the lines and reads them as one file with default settings. Each line gets an ending, the
// last one too, so no sentence counts as cut off. The element at index i is line i + 1 in origins
// and notes, and the name given here is the one the messages quote.
IoResult read(const std::vector<std::string>& lines, Track& t, const std::string& end = "\r\n") {
    std::string text;
    for (const std::string& l : lines) text += l + end;
    return readBytes(readNmea, NmeaSettings{}, text, t, "drive.nmea");
}

}  // namespace

TEST(NmeaSentence, eachSentenceSaysWhatItHolds) {
    // One object serves all the calls below, so each parse has to clear what the sentence before
    // it left behind.
    NmeaSentence s;
    std::string problem;
    ASSERT_EQ(parseNmeaSentence(nmea("GPRMC,120001.50,A,5013.4760,N,01710.4770,W,50.0,45.0,120312,,,A"), s,
                                &problem),
              SentenceResult::Read);
    EXPECT_EQ(s.type, NmeaSentence::Type::Rmc);
    EXPECT_TRUE(s.fix);
    // 12:00:01.50 is 43,201.5 s after midnight. The date is kept apart from it, as the midnight
    // that begins the day.
    EXPECT_EQ(s.timeOfDayMs, 43201500);
    EXPECT_EQ(s.dateMs, k12March2012);
    // The field is degrees and minutes run together: 5013.4760 is 50 degrees and 13.476 minutes,
    // not 50.13 degrees. South and west turn the sign.
    EXPECT_NEAR(s.latitude, 50 + 13.476 / 60, 1e-12);
    EXPECT_NEAR(s.longitude, -(17 + 10.477 / 60), 1e-12);
    EXPECT_NEAR(s.speed, 50 * kKnot, 1e-12);
    // RMC carries no height, and a value that a sentence does not give is NaN, not zero, which
    // would be a real height.
    EXPECT_TRUE(std::isnan(s.altitude));

    ASSERT_EQ(parseNmeaSentence(nmea("GNGGA,235600.000,5013.476,S,01710.477,E,1,09,0.8,468.770,M,0.0,M,,"), s,
                                &problem),
              SentenceResult::Read);
    EXPECT_EQ(s.type, NmeaSentence::Type::Gga);
    EXPECT_TRUE(s.fix);
    EXPECT_NEAR(s.latitude, -(50 + 13.476 / 60), 1e-12);
    EXPECT_DOUBLE_EQ(s.altitude, 468.77);
    // GGA has no date. The RMC parsed just before set one, so this fails if the old value
    // survives.
    EXPECT_FALSE(s.dateMs);

    ASSERT_EQ(parseNmeaSentence(nmea("GPVTG,45.0,T,,M,50.0,N,92.6,K,A"), s, &problem), SentenceResult::Read);
    EXPECT_NEAR(s.speed, 92.6 / 3.6, 1e-12);  // km/h before knots
    // There is no asterisk and no checksum here, and the sentence is read all the same: a checksum
    // is compared when there is one, not demanded. The fourth number is the km/h; the third, 5.5
    // knots, would give 2.829 m/s instead of 2.833.
    ASSERT_EQ(parseNmeaSentence("$GPVTG,054.7,034.4,005.5,010.2", s, &problem), SentenceResult::Read);
    EXPECT_NEAR(s.speed, 10.2 / 3.6, 1e-12);  // before NMEA 2.0, without the unit letters
    ASSERT_EQ(parseNmeaSentence(nmea("GPZDA,201530.00,04,07,2002,00,00"), s, &problem), SentenceResult::Read);
    // Midnight at the start of 4 July 2002; the 20:15:30 of the sentence is not in it.
    EXPECT_EQ(s.dateMs, 1025740800000);

    // Without a fix, or typed in by hand: no position.
    for (const char* body :
         {"GPRMC,120001,V,5013.476,N,01710.477,E,0,0,120312,,,N",
          "GPRMC,120001,A,5013.476,N,01710.477,E,0,0,120312,,,N", "GPGGA,120001,,,,,0,00,,,M,,M,,",
          "GPGGA,120001,5013.476,N,01710.477,E,7,09,0.8,1,M,0,M,,"}) {
        // A sentence without a fix is sound, so the result is Read and only the flag tells. Three
        // of the four do carry coordinates, which must not be taken for a position. In the second
        // RMC the status A says valid, but the mode N at its end overrules it.
        ASSERT_EQ(parseNmeaSentence(nmea(body), s, &problem), SentenceResult::Read) << body;
        EXPECT_FALSE(s.fix) << body;
    }
}

TEST(NmeaSentence, damageIsToldApartFromNoise) {
    const struct {
        std::string line;
        // NotASentence is text that does not begin as a sentence does. WrongChecksum also covers a
        // checksum of one digit. Damaged means that a field cannot be read, although the checksum
        // may match. A type the reader has no use for, such as GSV or the maker's own PGRMZ, is
        // Read.
        SentenceResult result;
        // Filled for Damaged alone, with the field quoted as it stands in the line. Ranges count
        // as well as form: 5063.476 has 63 minutes, and 311312 has a month 13.
        const char* problem;
    } cases[] = {
        {"", SentenceResult::NotASentence, ""},
        {"PMTK log start", SentenceResult::NotASentence, ""},
        {"$GPGGA,120001,5013.476,N,01710.477,E,1,09,0.8,468.7,M,0,M,,*00", SentenceResult::WrongChecksum, ""},
        {"$GPGGA,120001*4", SentenceResult::WrongChecksum, ""},
        {nmea("GPGGA,120001,5013.476,X,01710.477,E,1,09,0.8,468.7,M,0,M,,"), SentenceResult::Damaged,
         "latitude \"5013.476,X\" is not ddmm.mmmm,N/S"},
        {nmea("GPGGA,120001,5063.476,N,01710.477,E,1,09,0.8,468.7,M,0,M,,"), SentenceResult::Damaged,
         "latitude \"5063.476,N\" is not ddmm.mmmm,N/S"},
        {nmea("GPGGA,12:00:01,5013.476,N,01710.477,E,1,09,0.8,468.7,M,0,M,,"), SentenceResult::Damaged,
         "time \"12:00:01\" is not hhmmss"},
        {nmea("GPGGA,120001,5013.476,N,01710.477,E,1,09,0.8,4x8,M,0,M,,"), SentenceResult::Damaged,
         "height \"4x8\" is not a number"},
        {nmea("GPRMC,120001,A,5013.476,N,01710.477,E,0,0,311312,,,A"), SentenceResult::Damaged,
         "date \"311312\" is not ddmmyy"},
        {nmea("GPRMC,,A,5013.476,N,01710.477,E,0,0,120312,,,A"), SentenceResult::Damaged,
         "a fix without a time"},
        {nmea("GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00"), SentenceResult::Read, ""},
        {nmea("PGRMZ,246,f,3"), SentenceResult::Read, ""},
    };
    for (const auto& c : cases) {
        // New for each case, so that an empty problem is one the call left empty, not one cleared
        // by an earlier call.
        NmeaSentence s;
        std::string problem;
        EXPECT_EQ(parseNmeaSentence(c.line, s, &problem), c.result) << c.line;
        EXPECT_EQ(problem, c.problem) << c.line;
    }
}

TEST(NmeaReader, theSentencesOfOneFixMakeOnePoint) {
    // As receivers send them: RMC, VTG, GGA of each second, in whatever order,
    // and a second whose GGA was lost on the way.
    Track t;
    const IoResult r =
        read({nmea("GPGGA,120000.00,5000.0000,N,01700.0000,E,1,09,0.8,400.0,M,0.0,M,,"),
              nmea("GPRMC,120000.00,A,5000.0000,N,01700.0000,E,50.0,45.0,120312,,,A"),
              nmea("GPVTG,45.0,T,,M,50.0,N,92.6,K,A"), nmea("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1"),
              nmea("GPRMC,120001.00,A,5000.0100,N,01700.0000,E,51.0,45.0,120312,,,A"),
              nmea("GPGGA,120001.00,5000.0100,N,01700.0000,E,1,09,0.8,401.0,M,0.0,M,,"),
              "$GPGGA,120002.00,5000.0200,N,01700.0000,E,1,09,0.8,402.0,M,0.0,M,,*00",
              nmea("GPRMC,120002.00,A,5000.0200,N,01700.0000,E,52.0,45.0,120312,,,A"),
              nmea("GPGGA,120003.00,5000.0300,N,01700.0000,E,0,00,,,M,,M,,"),
              nmea("GPGGA,120004.00,5000.0400,N,01700.0000,E,1,09,0.8,404.0,M,0.0,M,,")},
             t);
    ASSERT_TRUE(r.ok) << r.message;
    // Five seconds give four points: at 12:00:03 the receiver reports quality 0, and no point is
    // made up for it.
    ASSERT_EQ(t.points.size(), 4u);
    const struct {
        int64_t timeMs, origin;
        double latitudeMinutes, altitude, speedKnots;
    } expected[] = {
        {k12March2012 + 43200000, 1, 0.00, 400, 50},
        {k12March2012 + 43201000, 5, 0.01, 401, 51},
        {k12March2012 + 43202000, 8, 0.02, kMissing, 52},
        {k12March2012 + 43204000, 10, 0.04, 404, kMissing},  // no RMC: its date is the one before
    };
    for (std::size_t i = 0; i < 4; ++i) {
        const TrackPoint& p = t.points[i];
        EXPECT_EQ(p.timeMs, expected[i].timeMs) << i;
        EXPECT_EQ(p.origin, expected[i].origin) << i;
        EXPECT_NEAR(p.latitude, 50 + expected[i].latitudeMinutes / 60, 1e-12) << i;
        // NaN is equal to nothing, not even itself, so a missing value needs a check of its own.
        if (std::isnan(expected[i].altitude))
            EXPECT_TRUE(std::isnan(p.altitude)) << i;
        else
            EXPECT_DOUBLE_EQ(p.altitude, expected[i].altitude) << i;
        if (std::isnan(expected[i].speedKnots))
            EXPECT_TRUE(std::isnan(p.speed)) << i;
        else
            EXPECT_NEAR(p.speed, expected[i].speedKnots * kKnot, 1e-9) << i;
    }
    EXPECT_NEAR(t.points[0].speed, 50 * kKnot, 1e-9);  // RMC's, before VTG's
    EXPECT_TRUE(t.timesAbsolute);
    // One note for the wrong checksum. The second without a fix and the unused GSA are normal in a
    // log and are passed over silently.
    ASSERT_EQ(t.notes.size(), 1u);
    EXPECT_EQ(t.notes[0], "\"drive.nmea\" line 7: the checksum does not match; left out");
}

TEST(NmeaReader, aLogWithoutDatesGivesTimesOfDayOverMidnight) {
    Track t;
    ASSERT_TRUE(read({nmea("GPGGA,235959.000,5013.476,N,01710.477,E,1,09,0.8,468.770,M,0.0,M,,"),
                      nmea("GPGGA,000000.000,5013.477,N,01710.477,E,1,09,0.8,468.770,M,0.0,M,,"),
                      nmea("GPGGA,000001.000,5013.478,N,01710.477,E,1,09,0.8,468.770,M,0.0,M,,")},
                     t)
                    .ok);
    // Both flags matter: the times are not instants, but they are times of day, which can be
    // matched with a clock once somebody supplies the date.
    EXPECT_FALSE(t.timesAbsolute);
    EXPECT_TRUE(t.timesOfDay);
    ASSERT_EQ(t.points.size(), 3u);
    EXPECT_EQ(t.points[0].timeMs, 86399000);
    // The count goes on past 24 hours, 86,399,000 then 86,400,000, so times keep rising and
    // differences over midnight stay right.
    EXPECT_EQ(t.points[1].timeMs, 86400000);
    EXPECT_EQ(t.points[2].timeMs, 86401000);
}

TEST(NmeaReader, aDateLaterInTheLogDatesTheFixesBeforeIt) {
    // GGA before the first RMC, and over midnight: each fix takes the date of
    // the dated fix before it, the first ones the first date counted back.
    Track t;
    ASSERT_TRUE(read({nmea("GPGGA,235959.000,5013.476,N,01710.477,E,1,09,0.8,1,M,0.0,M,,"),
                      nmea("GPGGA,000000.000,5013.477,N,01710.477,E,1,09,0.8,1,M,0.0,M,,"),
                      nmea("GPRMC,000001.000,A,5013.478,N,01710.477,E,1.0,0.0,130312,,,A"),
                      nmea("GPGGA,000002.000,5013.479,N,01710.477,E,1,09,0.8,1,M,0.0,M,,"),
                      nmea("GPRMC,000003.000,A,5013.480,N,01710.477,E,1.0,0.0,150312,,,A")},
                     t)
                    .ok);
    ASSERT_EQ(t.points.size(), 5u);
    EXPECT_TRUE(t.timesAbsolute);
    EXPECT_EQ(t.points[0].timeMs, k12March2012 + 86399000);
    EXPECT_EQ(t.points[1].timeMs, k12March2012 + 86400000);
    EXPECT_EQ(t.points[2].timeMs, k12March2012 + 86401000);
    // This GGA has no date of its own and takes the 13th from the RMC a second earlier.
    EXPECT_EQ(t.points[3].timeMs, k12March2012 + 86402000);
    // A date in the log beats the count of midnights: counting would give the 13th again, as the
    // time of day only moved on by a second.
    EXPECT_EQ(t.points[4].timeMs, k12March2012 + 3 * 86400000LL + 3000);  // the log says the 15th
}

TEST(NmeaReader, damagedAndCutSentencesAreLeftOutWithANote) {
    std::vector<std::string> lines;
    // Even numbers give good sentences and odd ones damaged: 13 good, 12 damaged. The number i
    // stands on line i + 1.
    for (int i = 0; i < 25; ++i) {
        // Room for the nine characters of hhmmss.00 and the closing zero.
        char time[16];
        std::snprintf(time, sizeof time, "1200%02d.00", i);
        lines.push_back(i % 2 ? "$GPGGA," + std::string(time) + ",garbage*00"
                              : nmea("GPGGA," + std::string(time) +
                                     ",5000.0000,N,01700.0000,E,1,09,0.8,400.0,M,0.0,M,,"));
    }
    // Far longer than a sentence can be, it has to be skipped up to its line end and must not take
    // the good sentence after it along.
    lines.push_back(std::string(8 << 20, 'x'));  // 8 MB of noise on one line
    lines.push_back(nmea("GPGGA,120025.00,5000.0000,N,01700.0000,E,1,09,0.8,400.0,M,0.0,M,,"));
    lines.push_back("$GPGGA,120026.00,5000.0000,N,01700.0000,E,1,09,0.8,40");  // the logger stopped here
    Track t;
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    // Takes away the last line end, so that the file stops inside a field. The height "40" might
    // be the beginning of 400.0, and such a number must not become a point.
    text.pop_back();
    ASSERT_TRUE(readBytes(readNmea, NmeaSettings{}, text, t, "drive.nmea").ok);
    // The 13 good ones of the loop and the one after the noise.
    ASSERT_EQ(t.points.size(), 14u);
    // The noise counts as one line, number 26, however many bytes it has, so later origins still
    // match a text editor.
    EXPECT_EQ(t.points.back().origin, 27);
    ralvio::test::expectSoundPoints(t);
    // Damaged are 12 sentences of the loop, the noise and the cut one, 14 together. The first ten
    // get a note each and the last note counts the other four, so a ruined log cannot flood the
    // user with notes.
    ASSERT_EQ(t.notes.size(), 11u);
    EXPECT_EQ(t.notes[0], "\"drive.nmea\" line 2: the checksum does not match; left out");
    EXPECT_EQ(t.notes[10], "and 4 more damaged sentences were left out");
}

TEST(NmeaReader, zdaDatesTheFixOfItsTime) {
    Track t;
    ASSERT_TRUE(read({nmea("GPGGA,120000.00,5000.0000,N,01700.0000,E,1,09,0.8,400.0,M,0.0,M,,"),
                      nmea("GPZDA,120000.00,12,03,2012,00,00"),
                      nmea("GPGGA,120001.00,5000.0100,N,01700.0000,E,1,09,0.8,401.0,M,0.0,M,,"),
                      nmea("GPZDA,120001.50,13,03,2012,00,00")},
                     t)
                    .ok);
    ASSERT_EQ(t.points.size(), 2u);
    EXPECT_TRUE(t.timesAbsolute);
    // The ZDA comes after its GGA and still dates it, as both say 12:00:00.00.
    EXPECT_EQ(t.points[0].timeMs, k12March2012 + 43200000);
    // 12:00:01.50 is not the time of this fix, so the 13th does not apply, and the day known from
    // the first fix is kept.
    EXPECT_EQ(t.points[1].timeMs, k12March2012 + 43201000);  // the second ZDA is of another time
}

TEST(NmeaReader, aLogWithoutPositionsSaysWhy) {
    Track t;
    // The receiver worked but saw no satellites, which needs another answer from the user than a
    // file of the wrong kind. The next read gives that second case: sound sentences, but none of a
    // type that holds a position.
    IoResult r =
        read({nmea("GPGGA,120000.00,,,,,0,00,,,M,,M,,"), nmea("GPRMC,120001.00,V,,,,,,,120312,,,N")}, t);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(
        r.message,
        "\"drive.nmea\" has no position fix: in every RMC and GGA sentence the receiver says it had none");
    r = read({nmea("GPGSV,1,1,00"), nmea("GPVTG,45.0,T,,M,50.0,N,92.6,K,A")}, t);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message,
              "\"drive.nmea\" is not an NMEA 0183 log of positions: it has no RMC or GGA sentence");
}
