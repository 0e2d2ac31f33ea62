// location.kml: the current position for Google Earth in the file's own 23
// lines, the view heading from the records behind and ahead, and the cases
// where nothing may be written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <cmath>

#include "XmlLint.h"
#include "data/MeasuredDataFile.h"
#include "export/LocationKml.h"
#include "support/ChildProcess.h"
#include "support/MeasuredDataBuilder.h"
#include "support/TestSupport.h"

namespace ralvio::test {
namespace {

using namespace GoogleEarth;
using Outcome = LocationWrite::Outcome;

// The widths 9 and 8 just hold the longest texts, "-180.0000" and "-90.0000"; shorter ones must
// come out without padding. A value that rounds to zero loses its minus, so -0.00001 is "0.0000".
TEST(LocationKmlNumbers, coordinatesAreFixedWithFourDecimalsWithoutBlanks) {
    struct Case {
        double value;
        int width;
        const char* text;
    } cases[] = {
        {15.1234567, 9, "15.1235"}, {59.9, 8, "59.9000"},    {-15.5, 9, "-15.5000"},
        {90.0, 8, "90.0000"},       {-90.0, 8, "-90.0000"},  {-179.99999, 9, "-180.0000"},
        {0.00001, 9, "0.0000"},     {-0.00001, 9, "0.0000"}, {7.0, 9, "7.0000"},
    };
    for (const Case& c : cases) EXPECT_EQ(fixedCoordinate(c.value, c.width), c.text) << c.value;
    EXPECT_EQ(longitudeText(15.1234567) + "," + latitudeText(59.9), "15.1235,59.9000");
}

// The last character is never examined, so "ab " keeps its blank and a lone blank stays.
TEST(LocationKmlNumbers, stripBlanksRemovesBlanksUpToTheSecondToLastCharacter) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"  15.1235", "15.1235"}, {"a b", "ab"}, {"1  2", "12"}, {"ab ", "ab "}, {" ", " "}, {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(StripBlanks(c.in), c.out) << '"' << c.in << '"';
    // What follows a removed blank is kept to 100 characters.
    EXPECT_EQ(StripBlanks("a b" + std::string(150, 'c')), "ab" + std::string(99, 'c'));
}

// The headings are the arctangent of the east part over the north part, plus 180 when going south,
// so they run from -90 to 270 and not from 0 to 360: north-west is -45, south-west 45 + 180 = 225.
// At 60 degrees the two degrees of longitude shrink by cos 60 to one, equal to the degree of
// latitude, hence 45.
TEST(ViewHeading, pointsTheWayFromOnePositionToTheOther) {
    struct Case {
        const char* way;
        GeoPosition from, to;
        int32_t heading;
    } cases[] = {
        {"north", {15, 0}, {15, 1}, 0},
        {"east on one latitude", {15, 0}, {16, 0}, 90},
        {"west on one latitude (the rule gives 90)", {15, 0}, {14, 0}, 90},
        {"south", {15, 1}, {15, 0}, 180},
        {"north-west", {15, 0}, {14, 1}, -45},
        {"south-east", {15, 1}, {16, 0}, 135},
        {"south-west", {15, 1}, {14, 0}, 225},
        {"north-east at 60 degrees: a degree of longitude is half as long", {15, 60}, {17, 61}, 45},
        {"south from the north pole", {15, 90}, {16, 89}, 180},
    };
    for (const Case& c : cases) EXPECT_EQ(viewHeading(c.from, c.to), c.heading) << c.way;
}

// Gives each test a folder of its own and measured data made from a plain list of positions.
// open() may be called again within a test: it writes the same file anew and opens it.
class LocationKmlTest : public ::testing::Test {
protected:
    // Opens records with these positions (longitude, latitude).
    void open(const std::vector<GeoPosition>& positions) {
        MeasuredDataBuilder b(static_cast<int32_t>(positions.size()));
        b.position([&](int32_t i) { return positions[i].longitude; },
                   [&](int32_t i) { return positions[i].latitude; });
        b.write(dir.file("SS1.twV"));
        // ASSERT_TRUE returns without a value, so open() has to stay a void function.
        ASSERT_TRUE(data.open(dir.file("SS1.twV")));
    }
    std::string kml() const { return dir.file("location.kml"); }

    // Declared before data, so the folder object outlives the data file opened from it.
    TempFolder dir;
    MeasuredDataFile data;
};

// Each step changes both axes, so any two of these positions count as different; cases that need a
// standing car repeat one of them.
constexpr GeoPosition A{15.0, 60.0}, B{15.1, 60.1}, C{15.2, 60.2}, D{15.3, 60.3};
constexpr GeoPosition kNone{0.0, 60.0};  // longitude exactly 0: no position

// The search starts two records away and moves outward. For the standing car at record 5 it passes
// the equal B at 3 and stops at A in 2; ahead it finds C at once in 7. In the last case B at
// record 1 is a valid position but only one record away, so it is not considered and both answers
// fall back to the current record.
TEST_F(LocationKmlTest, recordsBehindAndAheadAreTheNearestThatDifferInBothAxes) {
    struct Case {
        const char* what;
        std::vector<GeoPosition> positions;
        int32_t i;
        int32_t behind, ahead;
    } cases[] = {
        {"a moving car: two records away", {A, B, C, D, {15.4, 60.4}}, 2, 0, 4},
        {"the first record is its own record behind", {A, B, C, D}, 0, 0, 2},
        {"the second looks behind at the first", {A, B, C, D}, 1, 0, 3},
        {"near the end the next record is ahead", {A, B, C, D}, 2, 0, 3},
        {"at the last record, one past it (read as the last)", {A, B, C, D}, 3, 1, 4},
        {"a standing car: past its own place", {A, A, A, B, B, B, B, C, C, C}, 5, 2, 7},
        {"nothing different behind: the first record", {B, B, B, B, C, D}, 3, 0, 5},
        {"nothing different ahead: the last examined", {A, B, C, C, C, C}, 2, 0, 5},
        {"only the latitude changing does not count",
         {{15, 60}, {15, 61}, {15, 62}, {15, 63}, {15, 64}},
         2,
         0,
         4},
        {"records without a position are passed over",
         {A, B, kNone, C, D, kNone, {15.4, 60.4}, {15.5, 60.5}},
         4,
         1,
         6},
        {"no position anywhere else: the current record", {kNone, B, C, kNone, kNone}, 2, 2, 2},
    };
    for (const Case& c : cases) {
        // Names the case in a failure, since every row goes through the same two checks.
        SCOPED_TRACE(c.what);
        open(c.positions);
        const HeadingRecords r = headingRecords(data, c.i);
        EXPECT_EQ(r.behind, c.behind);
        EXPECT_EQ(r.ahead, c.ahead);
    }
}

// headingRecords answers one past the end for the last record, so index 3 of three records has to
// read as record 2 and give the same 45. Swapping the two records turns the view round by 180.
TEST_F(LocationKmlTest, viewHeadingReadsRecordsAndTakesTheLastForOnePastTheEnd) {
    open({{15, 60}, {15.002, 60.001}, {15.004, 60.002}});
    EXPECT_EQ(ViewHeading(data, 0, 2), 45);
    EXPECT_EQ(ViewHeading(data, 0, 3), 45);
    EXPECT_EQ(ViewHeading(data, 2, 0), 225);
}

// Record 2 looks from record 0 to record 4, and its 26.6 degrees appear in the file as 27.
TEST_F(LocationKmlTest, writesTheTwentyThreeLinesForAKnownRecord) {
    // Going north-east at 59.9 degrees: the heading is atan(cos 59.898 deg) = 26.6 degrees.
    std::vector<GeoPosition> positions;
    for (int k = 0; k < 5; ++k) positions.push_back({15.1234567 + (k - 2) * 0.001, 59.9 + (k - 2) * 0.001});
    open(positions);
    const LocationWrite written = WriteLocationKml(kml(), data, 2);
    ASSERT_EQ(written.outcome, Outcome::Written) << written.io.message;
    // Compared byte for byte, so the carriage returns, the heading value on a line of its own
    // without indent, and the indented closing tag all belong to the format.
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\r\n"
        "  <Document>\r\n"
        "      <LookAt>\r\n"
        "        <longitude>15.1235</longitude>\r\n"
        "        <latitude>59.9000</latitude>\r\n"
        "        <altitude>0</altitude>\r\n"
        "        <range>400</range>\r\n"
        "        <tilt>50</tilt>\r\n"
        "        <heading>\r\n"
        "27</heading>\r\n"
        "      </LookAt>\r\n"
        "    <Folder>\r\n"
        "      <Placemark>\r\n"
        "        <Point>\r\n"
        "          <coordinates>\r\n"
        "            15.1235,59.9000\r\n"
        "          </coordinates>\r\n"
        "        </Point>\r\n"
        "      </Placemark>\r\n"
        "    </Folder>\r\n"
        "  </Document>\r\n"
        "  </kml>\r\n";
    EXPECT_EQ(dir.read("location.kml"), expected);
    const LintResult lint = wellFormed(kml());
    ASSERT_TRUE(lint.ran) << "xmllint did not run (package libxml2-utils)";
    EXPECT_EQ(lint.exitCode, 0) << lint.output;
}

TEST_F(LocationKmlTest, aPlaceAtAPoleIsWrittenAndTheHeadingStaysInItsRange) {
    // At a pole the cosine of the latitude goes to 0 and longitude loses its weight, which is
    // where the heading rule is most strained.
    for (const double pole : {90.0, -90.0}) {
        SCOPED_TRACE(pole);
        // Steps from the pole towards the equator, so no latitude leaves the globe: 89.99, 89.995,
        // 90 in the north and the mirror image in the south.
        const double away = pole > 0 ? -0.01 : 0.01;
        open({{15, pole + away}, {15.01, pole + away / 2}, {15.02, pole}});
        const LocationWrite written = WriteLocationKml(kml(), data, 2);
        ASSERT_EQ(written.outcome, Outcome::Written) << written.io.message;
        const std::string text = dir.read("location.kml");
        const std::string lat = pole > 0 ? "90.0000" : "-90.0000";
        EXPECT_NE(text.find("        <latitude>" + lat + "</latitude>\r\n"), std::string::npos) << text;
        EXPECT_NE(text.find("            15.0200," + lat + "\r\n"), std::string::npos) << text;
        // 11 is the length of "<heading>", 9, plus the carriage return and line feed; stoi then
        // stops at the closing tag.
        const std::size_t at = text.find("<heading>\r\n") + 11;
        const int heading = std::stoi(text.substr(at));
        EXPECT_GE(heading, -90);
        EXPECT_LE(heading, 270);
        EXPECT_EQ(wellFormed(kml()).exitCode, 0);
    }
}

// The record in question lies between two valid ones, so only its own position can be the cause of
// the refusal.
TEST_F(LocationKmlTest, aRecordWithoutAPositionWritesNothing) {
    struct Case {
        const char* what;
        GeoPosition at;
    } cases[] = {
        {"longitude exactly 0", {0.0, 59.9}},
        {"longitude beyond the globe", {200.0, 59.9}},
        {"latitude beyond the pole", {15.0, 90.5}},
        {"not a number", {15.0, std::nan("")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open({A, c.at, B});
        EXPECT_EQ(WriteLocationKml(kml(), data, 1).outcome, Outcome::NoCoordinates);
        EXPECT_FALSE(dir.exists("location.kml"));
    }
    open({A, B});
    // One past the end is accepted as a record ahead but not as the place itself: with two
    // records, index 2 has no coordinates.
    EXPECT_EQ(WriteLocationKml(kml(), data, 2).outcome, Outcome::NoCoordinates) << "no record 2";
    EXPECT_EQ(WriteLocationKml(kml(), data, -99).outcome, Outcome::NoCoordinates) << "no measured data";
    EXPECT_FALSE(dir.exists("location.kml"));
}

TEST_F(LocationKmlTest, anUnwritableFolderGivesTheSystemsMessageAndNoFile) {
    open({A, B, C});
    const std::string folder = dir.file("locked");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    // Root ignores permission bits, so the write runs without root rights. The folder and the data
    // file therefore have to be readable for others first, or opening the data would fail before
    // the write is reached.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(dir.file("SS1.twV").c_str(), 0644), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    // The outcome comes back as one bool and is checked outside, after the folder is writable
    // again, so a failure doesn't leave it locked.
    const bool refused = withoutRootRights([&] {
        MeasuredDataFile readOnly;
        if (!readOnly.open(dir.file("SS1.twV"))) return false;
        const LocationWrite w = WriteLocationKml(folder + "/location.kml", readOnly, 1);
        return w.outcome == Outcome::Failed &&
               w.io.message.find(folder + "/location.kml") != std::string::npos &&
               w.io.message.find("Permission denied") != std::string::npos;
    });
    ::chmod(folder.c_str(), 0755);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(QDir(QString::fromStdString(folder)).isEmpty());
}

TEST_F(LocationKmlTest, aWriteCutShortLeavesTheOldFileAsItWas) {
    open({A, B, C});
    dir.write("location.kml", "the old view\r\n");
    // The finished text is far longer than 100 bytes, so the write breaks off partway, while the
    // old file of 14 bytes has to survive whole.
    EXPECT_TRUE(inChildWithFileSizeLimit(100, [&] {
        const LocationWrite w = WriteLocationKml(kml(), data, 1);
        return w.outcome == Outcome::Failed && !w.io.message.empty();
    }));
    EXPECT_EQ(dir.read("location.kml"), "the old view\r\n");
    // Hidden files are listed too, because a temporary file whose name begins with a dot would
    // otherwise go unseen. Sorting makes the order fixed, with capitals first.
    QStringList left = QDir(QString::fromStdString(dir.path())).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, (QStringList{"SS1.twV", "location.kml"})) << "no temporary file is left";
}

}  // namespace
}  // namespace ralvio::test
