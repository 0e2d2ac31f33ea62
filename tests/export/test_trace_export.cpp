// "Export stage trace": the stage as KML and as GPX, compared byte for byte
// for a small stage, valid against both formats' schemas, read back through
// the program's own GPX reader, and written whole or not at all.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <GeographicLib/Geodesic.hpp>
#include <QDir>
#include <QFileInfo>
#include <cmath>

#include "XmlLint.h"
#include "common/TextLines.h"
#include "export/StageTrace.h"
#include "export/TraceExportCommands.h"
#include "export/TraceGpx.h"
#include "export/TraceKml.h"
#include "import/logs/LogReader.h"
#include "session/AppState.h"
#include "support/ChildProcess.h"
#include "support/MeasuredDataBuilder.h"
#include "support/NotesBuilders.h"
#include "support/RecordingHost.h"
#include "support/StageFixture.h"
#include "support/TestSupport.h"

namespace ralvio::test {
namespace {

// Raw strings of the references are written with LF; the files have CR LF.
std::string crlf(std::string_view text) {
    // Puts a CR before each LF and copies the other characters unchanged. Text that already had CR
    // LF would come out as CR CR LF, so the argument has to be plain LF text.
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Milliseconds count from the start of 2000-01-01. 83040 is 1 min 23.040 s, and a negative time
// reaches back into the day before. 2147483647 is 24 whole days (2073600000) and 73883647 ms more,
// which gives 20:31:23.647 on 25 January.
TEST(TraceNumbers, videoTimesCountFromTheFirstDayOf2000) {
    struct Case {
        int64_t ms;
        const char* text;
    } cases[] = {
        {0, "2000-01-01T00:00:00.000Z"},
        {83040, "2000-01-01T00:01:23.040Z"},
        {-100, "1999-12-31T23:59:59.900Z"},
        {2147483647, "2000-01-25T20:31:23.647Z"},
    };
    for (const Case& c : cases) EXPECT_EQ(videoTimeText(c.ms), c.text) << c.ms;
}

// A band includes its lower edge: 60 km/h is already band 1, while 119.9 is still band 2. Speeds
// far above the last edge, such as 400, stay in band 4. speedBandOf takes m/s, hence the division
// by 3.6 below; the imperial rows are mph turned into km/h, so 39 mph lands in band 0 and 40.1 mph
// in band 1.
TEST(TraceNumbers, speedBandsFollowTheStagesDisplayUnit) {
    struct Case {
        double kmh;
        bool metric;
        std::size_t band;
    } cases[] = {
        {0, true, 0},
        {59.9, true, 0},
        {60, true, 1},
        {119.9, true, 2},
        {150, true, 4},
        {400, true, 4},
        {39 * 1.609344, false, 0},
        {40.1 * 1.609344, false, 1},
        {96 * 1.609344, false, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(speedBandOf(c.kmh / 3.6, c.metric), c.band) << c.kmh << " " << c.metric;
    // The label belongs to the band that 40.1 mph fell into above. The imperial edges are round
    // mph numbers and not converted metric ones, since 60 km/h would be 37.3 mph.
    EXPECT_STREQ(speedBands(false)[1].label, "40-55 MPH");
}

// Tests shape the stage through state.stage, then either collect the trace directly or choose the
// menu item through the host, which records the messages shown. The give functions write a file
// first and then open it, so a stage has no data or notes until they are called.
class TraceExportTest : public ::testing::Test {
protected:
    // At 10 m a record, trip 20 falls on record 2 and trip 80 on record 8, so seven of the eleven
    // records belong to the stage. The ampersand in the name makes both references prove the XML
    // escaping.
    TraceExportTest() {
        StageRecord& s = state.stage.record;
        s = simpleStage("SS1.avi");
        s.stageName = "Forest & Lake";
        s.dx = 10.0;
        s.tripAtStartOfStage = 20;
        s.tripAtFF = 80;
    }

    // Eleven records 10 m apart (by the stage), start at record 2 and flying
    // finish at record 8; between them 72, 144 and 36 km/h.
    void giveSmallStage() {
        // Positions are given as longitude first, then latitude, and speeds in m/s. A leg takes
        // the speed of the record it starts from, so the legs from 2 to 5 run at 72 km/h, from 5
        // to 7 at 144 and from 7 to 8 at 36. Video times start at -100 ms, which puts record 2 at
        // 900 ms.
        MeasuredDataBuilder(11)
            .position([](int32_t i) { return 15.0 + i * 0.0001; },
                      [](int32_t i) { return 60.0 + i * 0.0001; })
            .altitude([](int32_t i) { return 100.0 + i; })
            .speed([](int32_t i) { return i <= 4   ? 20.0
                                          : i <= 6 ? 40.0
                                                   : 10.0; })
            .videoTimeMs([](int32_t i) { return i * 500 - 100; })
            .writeBesideVideo("SS1.avi");
        // A failing ASSERT leaves this helper but not the test that called it, so the test would
        // carry on without data.
        ASSERT_TRUE(state.stage.data.open("SS1.twV"));
    }
    // The last value of a note is its trip, and notes at the same trip become one mark. At 30, "4"
    // and " left " are trimmed and joined to "4 left", without the text numbered 126. At 60,
    // "900150" appears as "150" and the single byte F6 has to become a UTF-8 ö. Trip 200 would be
    // record 20, past the last record 10, so that note has no position.
    void giveNotes() {
        NotesFileBuilder({{430, "4", 30},
                          {10, " left ", 30},
                          {126, "not shown", 30},
                          {20, "caution & jump", 60},
                          {21, "Kurve \xF6", 60},
                          {431, "900150", 60},
                          {22, "far", 200}})
            .write("SS1.twn");
        ASSERT_TRUE(state.stage.notes.open("SS1.twn"));
    }
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. After a
    // failure the caller still gets the trace, perhaps an empty one, so tests check sizes before
    // they index into it.
    StageTrace collected() {
        StageTrace trace;
        EXPECT_EQ(collectStageTrace(state.stage, trace), TraceCollection::Collected);
        return trace;
    }
    const std::vector<std::string>& messages() const { return host.recordedDialogs.messages; }
    std::string eventFile(const std::string& name) const { return env.eventFolder() + "/" + name; }

    // Members are built in this order and destroyed in reverse: host needs state and commands
    // needs host, so neither may move above what it is built from. The environment comes first and
    // thus outlasts the objects that use its folder.
    IsolatedEnvironment env;
    AppState state;
    RecordingHost host{state};
    TraceExportCommands commands{host};
};

TEST_F(TraceExportTest, kmlOfASmallStageMatchesItsReferenceAndTheKmlSchema) {
    giveSmallStage();
    giveNotes();
    const StageTrace trace = collected();
    // This is the note at trip 200, which lies beyond the data; it is counted here and absent from
    // the reference below.
    EXPECT_EQ(trace.notesWithoutPosition, 1);
    // The file is written under a bare name and read back below "event/", so these tests rely on
    // the event folder being the working directory.
    TextLines::writeBytes("trace.kml", traceKmlText(trace));
    // KML writes a place as longitude,latitude,altitude and a colour as alpha, blue, green, red,
    // so ffff0000 is blue and ff0000ff red. Neighbouring speed lines repeat the record where they
    // meet (5, then 7), which keeps the drawn trace free of gaps. The folder lists stretches in
    // driving order, so band 0 comes last here.
    EXPECT_EQ(env.root().read("event/trace.kml"), crlf(R"(<?xml version="1.0" encoding="UTF-8"?>
<kml xmlns="http://www.opengis.net/kml/2.2">
  <Document>
    <name>Forest &amp; Lake</name>
    <description>Estimated speed of a WRC along the stage, with its pace notes</description>
    <Style id="speed0">
      <LineStyle><color>ffff0000</color><width>5</width></LineStyle>
    </Style>
    <Style id="speed1">
      <LineStyle><color>ffffaa00</color><width>5</width></LineStyle>
    </Style>
    <Style id="speed2">
      <LineStyle><color>ff00cc00</color><width>5</width></LineStyle>
    </Style>
    <Style id="speed3">
      <LineStyle><color>ff00ccff</color><width>5</width></LineStyle>
    </Style>
    <Style id="speed4">
      <LineStyle><color>ff0000ff</color><width>5</width></LineStyle>
    </Style>
    <Style id="note">
      <IconStyle><color>ffffffff</color><scale>0.7</scale></IconStyle>
    </Style>
    <Style id="start">
      <IconStyle><color>ff00ff00</color><scale>1.2</scale></IconStyle>
    </Style>
    <Style id="finish">
      <IconStyle><color>ff0000ff</color><scale>1.2</scale></IconStyle>
    </Style>
    <Folder>
      <name>Speed of a WRC</name>
      <Placemark>
        <name>60-90 km/h</name>
        <styleUrl>#speed1</styleUrl>
        <LineString>
          <tessellate>1</tessellate>
          <coordinates>15.0002000,60.0002000,102.0 15.0003000,60.0003000,103.0 15.0004000,60.0004000,104.0 15.0005000,60.0005000,105.0</coordinates>
        </LineString>
      </Placemark>
      <Placemark>
        <name>120-150 km/h</name>
        <styleUrl>#speed3</styleUrl>
        <LineString>
          <tessellate>1</tessellate>
          <coordinates>15.0005000,60.0005000,105.0 15.0006000,60.0006000,106.0 15.0007000,60.0007000,107.0</coordinates>
        </LineString>
      </Placemark>
      <Placemark>
        <name>below 60 km/h</name>
        <styleUrl>#speed0</styleUrl>
        <LineString>
          <tessellate>1</tessellate>
          <coordinates>15.0007000,60.0007000,107.0 15.0008000,60.0008000,108.0</coordinates>
        </LineString>
      </Placemark>
    </Folder>
    <Folder>
      <name>Pace notes</name>
      <Placemark>
        <name>4 left</name>
        <description>Trip 30 m</description>
        <styleUrl>#note</styleUrl>
        <Point><coordinates>15.0003000,60.0003000,103.0</coordinates></Point>
      </Placemark>
      <Placemark>
        <name>caution &amp; jump Kurve ö 150</name>
        <description>Trip 60 m</description>
        <styleUrl>#note</styleUrl>
        <Point><coordinates>15.0006000,60.0006000,106.0</coordinates></Point>
      </Placemark>
    </Folder>
    <Placemark>
      <name>Start</name>
      <description>Trip 20 m</description>
      <styleUrl>#start</styleUrl>
      <Point><coordinates>15.0002000,60.0002000,102.0</coordinates></Point>
    </Placemark>
    <Placemark>
      <name>Flying finish</name>
      <description>Trip 80 m</description>
      <styleUrl>#finish</styleUrl>
      <Point><coordinates>15.0008000,60.0008000,108.0</coordinates></Point>
    </Placemark>
  </Document>
</kml>
)"));
    RALVIO_REQUIRE_KML_SCHEMA();
    const LintResult lint = validKml(eventFile("trace.kml"));
    // A missing xmllint has to be told apart from an invalid file, so whether it ran is settled
    // before its exit code is looked at.
    ASSERT_TRUE(lint.ran) << "xmllint did not run (package libxml2-utils)";
    EXPECT_EQ(lint.exitCode, 0) << lint.output;
}

TEST_F(TraceExportTest, gpxOfASmallStageMatchesItsReferenceAndTheGpxSchema) {
    giveSmallStage();
    giveNotes();
    TextLines::writeBytes("trace.gpx", traceGpxText(collected()));
    // Each time is the record's video time, i * 500 - 100 ms: record 2 gives 0.900 s and record 8
    // gives 3.900 s. A note takes the place, altitude and time of the record at its trip, so trip
    // 60 shows record 6 at 2.900 s. The bounds cover the stage from record 2 to 8, not the whole
    // data.
    EXPECT_EQ(env.root().read("event/trace.gpx"), crlf(R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="Ralvio" xmlns="http://www.topografix.com/GPX/1/1" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd">
  <metadata>
    <name>Forest &amp; Lake</name>
    <desc>Times are places in the stage video: 2000-01-01T00:00:00Z is its first picture</desc>
    <time>2000-01-01T00:00:00Z</time>
    <bounds minlat="60.0002000" minlon="15.0002000" maxlat="60.0008000" maxlon="15.0008000"/>
  </metadata>
  <wpt lat="60.0002000" lon="15.0002000"><ele>102.0</ele><time>2000-01-01T00:00:00.900Z</time><name>Start</name><desc>Trip 20 m</desc></wpt>
  <wpt lat="60.0003000" lon="15.0003000"><ele>103.0</ele><time>2000-01-01T00:00:01.400Z</time><name>4 left</name><desc>Trip 30 m</desc></wpt>
  <wpt lat="60.0006000" lon="15.0006000"><ele>106.0</ele><time>2000-01-01T00:00:02.900Z</time><name>caution &amp; jump Kurve ö 150</name><desc>Trip 60 m</desc></wpt>
  <wpt lat="60.0008000" lon="15.0008000"><ele>108.0</ele><time>2000-01-01T00:00:03.900Z</time><name>Flying finish</name><desc>Trip 80 m</desc></wpt>
  <trk>
    <name>Forest &amp; Lake</name>
    <trkseg>
      <trkpt lat="60.0002000" lon="15.0002000"><ele>102.0</ele><time>2000-01-01T00:00:00.900Z</time></trkpt>
      <trkpt lat="60.0003000" lon="15.0003000"><ele>103.0</ele><time>2000-01-01T00:00:01.400Z</time></trkpt>
      <trkpt lat="60.0004000" lon="15.0004000"><ele>104.0</ele><time>2000-01-01T00:00:01.900Z</time></trkpt>
      <trkpt lat="60.0005000" lon="15.0005000"><ele>105.0</ele><time>2000-01-01T00:00:02.400Z</time></trkpt>
      <trkpt lat="60.0006000" lon="15.0006000"><ele>106.0</ele><time>2000-01-01T00:00:02.900Z</time></trkpt>
      <trkpt lat="60.0007000" lon="15.0007000"><ele>107.0</ele><time>2000-01-01T00:00:03.400Z</time></trkpt>
      <trkpt lat="60.0008000" lon="15.0008000"><ele>108.0</ele><time>2000-01-01T00:00:03.900Z</time></trkpt>
    </trkseg>
  </trk>
</gpx>
)"));
    const LintResult lint = validGpx(eventFile("trace.gpx"));
    ASSERT_TRUE(lint.ran) << "xmllint did not run (package libxml2-utils)";
    EXPECT_EQ(lint.exitCode, 0) << lint.output;
}

// The checks above could not fail if the schemas let anything through.
TEST_F(TraceExportTest, theSchemasRejectWhatTheFormatsForbid) {
    // The point breaks two rules at once: latitude 91 exceeds 90, and time stands before ele
    // although the schema fixes the order ele, time. The output is searched for both names below,
    // so one fault cannot hide that the other went unnoticed.
    TextLines::writeBytes("bad.gpx", R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="x" xmlns="http://www.topografix.com/GPX/1/1">
  <trk><trkseg><trkpt lat="91.0" lon="15.0"><time>2000-01-01T00:00:00Z</time><ele>1</ele></trkpt></trkseg></trk>
</gpx>
)");
    const LintResult gpx = validGpx(eventFile("bad.gpx"));
    ASSERT_TRUE(gpx.ran);
    EXPECT_NE(gpx.exitCode, 0);
    EXPECT_NE(gpx.output.find("lat"), std::string::npos) << gpx.output;
    EXPECT_NE(gpx.output.find("ele"), std::string::npos) << gpx.output;

    RALVIO_REQUIRE_KML_SCHEMA();
    // Well-formed XML whose one fault is the order: the KML schema wants name before styleUrl.
    TextLines::writeBytes("bad.kml", R"(<?xml version="1.0" encoding="UTF-8"?>
<kml xmlns="http://www.opengis.net/kml/2.2"><Document><Placemark><styleUrl>#a</styleUrl><name>x</name></Placemark></Document></kml>
)");
    const LintResult kml = validKml(eventFile("bad.kml"));
    ASSERT_TRUE(kml.ran);
    EXPECT_NE(kml.exitCode, 0) << kml.output;
}

TEST_F(TraceExportTest, gpxReadsBackThroughTheProgramsOwnReaderAsATrackOfTheStagesLength) {
    // 1001 records 2 m apart on a bending road; the stage runs from record 100 to record 900.
    const GeographicLib::Geodesic& earth = GeographicLib::Geodesic::WGS84();
    // Each place is stored before the step to the next, so places[i] belongs to record i. Direct
    // takes its starting point by value, which lets lat and lon serve as input and output of the
    // same call. The azimuth turns by at most one degree a step.
    std::vector<std::pair<double, double>> places;  // latitude, longitude
    double lat = 61.2, lon = 24.3, azimuth = 30;
    for (int i = 0; i < 1001; ++i) {
        places.emplace_back(lat, lon);
        earth.Direct(lat, lon, azimuth, 2.0, lat, lon);
        azimuth += std::sin(i / 50.0);
    }
    // The pairs hold latitude first, while the builder wants longitude first, hence second before
    // first.
    MeasuredDataBuilder(1001)
        .position([&](int32_t i) { return places[i].second; }, [&](int32_t i) { return places[i].first; })
        .altitude([](int32_t i) { return 150.0 + 20.0 * std::sin(i / 100.0); })
        .speed([](int32_t) { return 30.0; })
        .videoTimeMs([](int32_t i) { return 5000 + i * 66; })
        .writeBesideVideo("SS1.avi");
    ASSERT_TRUE(state.stage.data.open("SS1.twV"));
    StageRecord& s = state.stage.record;
    // With 2 m a record and trip 0 at the first record, trip 200 is record 100 and trip 1800 is
    // record 900. Both ends are included, which makes 801 points.
    s.dx = 2.0;
    s.tripAtSOM = 0;
    s.tripAtStartOfStage = 200;
    s.tripAtFF = 1800;

    host.choose(MenuItem::ExportStageTrace);
    ASSERT_EQ(messages().size(), 1u);
    Import::Track track;
    const IoResult read = Import::readLog(eventFile("SS1 trace.gpx"), Import::LogOptions{}, track);
    ASSERT_TRUE(read.ok) << read.message;
    ASSERT_EQ(track.points.size(), 801u);
    EXPECT_TRUE(track.timesAbsolute);
    double length = 0.0;
    // Adds up the 800 legs between neighbouring points. The expected length is 1800 - 200 = 1600
    // m; the metre of tolerance leaves room for coordinates rounded to seven decimals, about 1 cm
    // on the ground.
    for (std::size_t k = 1; k < track.points.size(); ++k) {
        const Import::TrackPoint &a = track.points[k - 1], &b = track.points[k];
        double metres = 0.0;
        earth.Inverse(a.latitude, a.longitude, b.latitude, b.longitude, metres);
        length += metres;
    }
    EXPECT_NEAR(length, s.tripAtFF - s.tripAtStartOfStage, 1.0);
    // The points are the records, in order, with their altitude and video time.
    const int64_t epoch2000 = 946684800000;
    // First, middle and last point: a lost or doubled record would shift the later ones against
    // places[100 + k].
    for (const std::size_t k : {std::size_t{0}, std::size_t{400}, std::size_t{800}}) {
        const Import::TrackPoint& p = track.points[k];
        const int i = 100 + static_cast<int>(k);
        EXPECT_NEAR(p.latitude, places[i].first, 1e-7);
        EXPECT_NEAR(p.longitude, places[i].second, 1e-7);
        // Altitudes are written with one decimal, so rounding may move them by up to 0.05 m.
        EXPECT_NEAR(p.altitude, 150.0 + 20.0 * std::sin(i / 100.0), 0.05);
        // The reader gives milliseconds since 1970, so the start of 2000 is added to the video
        // time. For k = 400 the record is 500 and its video time 5000 + 33000 = 38000 ms.
        EXPECT_EQ(p.timeMs, epoch2000 + 5000 + i * 66);
    }
}

TEST_F(TraceExportTest, recordsWithoutAPositionAreLeftOutAndNotesThereAreCounted) {
    // Longitude 0 marks a record without a position, whatever its latitude. Here that hits record
    // 2, where the stage starts, and record 5, where the note "left" stands at trip 50.
    MeasuredDataBuilder(11)
        .position([](int32_t i) { return i == 2 || i == 5 ? 0.0 : 15.0 + i * 0.0001; },
                  [](int32_t i) { return 60.0 + i * 0.0001; })
        .writeBesideVideo("SS1.avi");
    ASSERT_TRUE(state.stage.data.open("SS1.twV"));
    NotesFileBuilder({{10, "left", 50}, {10, "right", 60}}).write("SS1.twn");
    ASSERT_TRUE(state.stage.notes.open("SS1.twn"));
    const StageTrace trace = collected();
    std::vector<int32_t> records;
    for (const TracePoint& p : trace.points) records.push_back(p.record);
    EXPECT_EQ(records, (std::vector<int32_t>{3, 4, 6, 7, 8}));
    // The start has no position: the mark stands at the first point that has.
    EXPECT_EQ(trace.start.at.record, 3);
    // The description follows the mark to record 3, so it names trip 30 and not the stage's own
    // start at 20.
    EXPECT_EQ(trace.start.description, "Trip 30 m");
    EXPECT_EQ(trace.finish.at.record, 8);
    ASSERT_EQ(trace.notes.size(), 1u);
    EXPECT_EQ(trace.notes[0].name, "right");
    EXPECT_EQ(trace.notesWithoutPosition, 1);

    host.choose(MenuItem::ExportStageTrace);
    ASSERT_EQ(messages().size(), 1u);
    // The last line appears because one note was left out; records without a position are not
    // reported.
    EXPECT_EQ(messages()[0], "Stage trace written to\n" + eventFile("SS1 trace.kml") + "\n" +
                                 eventFile("SS1 trace.gpx") +
                                 "\n1 pace note(s) lie where the data has no position and were left out");
}

TEST_F(TraceExportTest, anAltitudeThatIsNoNumberIsLeftOutAndBothFilesStayValid) {
    // Record 3 has NaN and record 4 infinity as altitude; their positions are good, so the points
    // themselves must stay.
    MeasuredDataBuilder(11)
        .position([](int32_t i) { return 15.0 + i * 0.0001; }, [](int32_t i) { return 60.0 + i * 0.0001; })
        .altitude([](int32_t i) { return i == 3   ? std::nan("")
                                         : i == 4 ? INFINITY
                                                  : 100.0; })
        .writeBesideVideo("SS1.avi");
    ASSERT_TRUE(state.stage.data.open("SS1.twV"));
    host.choose(MenuItem::ExportStageTrace);
    const std::string kml = env.root().read("event/SS1 trace.kml");
    const std::string gpx = env.root().read("event/SS1 trace.gpx");
    // In KML the altitude goes together with its comma, leaving "longitude,latitude". The spaces
    // at both ends of the searched text make sure that nothing follows the latitude.
    EXPECT_NE(kml.find(" 15.0003000,60.0003000 15.0004000,60.0004000 "), std::string::npos) << kml;
    // In GPX the whole ele element is dropped, so time follows the opening tag directly.
    EXPECT_NE(gpx.find("<trkpt lat=\"60.0003000\" lon=\"15.0003000\"><time>"), std::string::npos) << gpx;
    EXPECT_EQ(kml.find("nan"), std::string::npos);
    EXPECT_EQ(gpx.find("inf"), std::string::npos);
    const LintResult gpxLint = validGpx(eventFile("SS1 trace.gpx"));
    EXPECT_EQ(gpxLint.exitCode, 0) << gpxLint.output;
    RALVIO_REQUIRE_KML_SCHEMA();
    const LintResult kmlLint = validKml(eventFile("SS1 trace.kml"));
    EXPECT_EQ(kmlLint.exitCode, 0) << kmlLint.output;
}

TEST_F(TraceExportTest, theWholeDataIsTheStageWhenTheStageRecordGivesNoStretch) {
    giveSmallStage();
    struct Case {
        const char* what;
        double dx;
        int32_t start, finish;
    } cases[] = {
        {"no dx", 0.0, 20, 80},
        {"flying finish before the start", 10.0, 80, 20},
        {"start and finish outside the data", 10.0, 500, 900},
    };
    // The data is opened once and just the stage record changes, as collected() works the trace
    // out afresh each time. At 10 m a record, trips 500 and 900 would be records 50 and 90, while
    // the data ends at record 10.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state.stage.record.dx = c.dx;
        state.stage.record.tripAtStartOfStage = c.start;
        state.stage.record.tripAtFF = c.finish;
        const StageTrace trace = collected();
        // ASSERT, since front() and back() on an empty list would be undefined.
        ASSERT_EQ(trace.points.size(), 11u);
        EXPECT_EQ(trace.points.front().record, 0);
        EXPECT_EQ(trace.points.back().record, 10);
    }
}

TEST_F(TraceExportTest, theCommandWritesBothFilesIntoTheEventFolderAndNamesThem) {
    giveSmallStage();
    giveNotes();
    host.choose(MenuItem::ExportStageTrace);
    // The expected text is worked out again from the same state, so this checks names and writing;
    // the content itself is pinned by the two reference tests.
    EXPECT_EQ(env.root().read("event/SS1 trace.kml"), traceKmlText(collected()));
    EXPECT_EQ(env.root().read("event/SS1 trace.gpx"), traceGpxText(collected()));
    ASSERT_EQ(messages().size(), 1u);
    // The first 23 characters are that sentence with its line break; the paths after it are not
    // compared here.
    EXPECT_EQ(messages()[0].substr(0, 23), "Stage trace written to\n");

    // A file that is there already, in another letter case, is replaced under its name.
    QFile::rename("SS1 trace.kml", "ss1 TRACE.KML");
    // The new name shows up in the content alone, as the file is named after the video. That tells
    // a rewritten file from the old one left in place.
    state.stage.record.stageName = "Renamed";
    host.choose(MenuItem::ExportStageTrace);
    // On a file system that minds letter case, writing under the usual name would leave two traces
    // side by side.
    EXPECT_FALSE(env.root().exists("event/SS1 trace.kml"));
    EXPECT_NE(env.root().read("event/ss1 TRACE.KML").find("<name>Renamed</name>"), std::string::npos);
}

TEST_F(TraceExportTest, traceFilesAreNamedAfterTheVideo) {
    struct Case {
        const char* video;
        const char* file;
    } cases[] = {
        {"SS1.avi", "SS1 trace.kml"},
        {"C:\\Rally\\SS 4.mpeg", "SS 4 trace.kml"},
        {"videos/SS5", "SS5 trace.kml"},
        {"/", "stage trace.kml"},
    };
    // Both kinds of slash end a folder, the extension is dropped if there is one, and spaces stay.
    // A path without a file name falls back to "stage".
    for (const Case& c : cases)
        EXPECT_EQ(TraceExportCommands::traceFile("/event", c.video, "kml"), std::string("/event/") + c.file)
            << c.video;
}

TEST_F(TraceExportTest, withoutDataOrPositionsNothingIsWritten) {
    host.choose(MenuItem::ExportStageTrace);
    MeasuredDataBuilder(5).writeBesideVideo("SS1.avi");  // every longitude 0
    ASSERT_TRUE(state.stage.data.open("SS1.twV"));
    host.choose(MenuItem::ExportStageTrace);
    // Messages pile up over both choices, so their order shows which reason belonged to which:
    // first no data at all, then five records without a position.
    EXPECT_EQ(messages(), (std::vector<std::string>{"No measured data for this stage. Nothing exported",
                                                    "No coordinates found. Nothing exported"}));
    EXPECT_FALSE(env.root().exists("event/SS1 trace.kml"));
    EXPECT_FALSE(env.root().exists("event/SS1 trace.gpx"));
}

TEST_F(TraceExportTest, anUnwritableEventFolderGivesTheSystemsMessageAndNoFile) {
    giveSmallStage();
    // The outer folder is opened to other users, so that the refusal comes from the event folder
    // and not from the way to it.
    ASSERT_EQ(::chmod(env.root().path().c_str(), 0755), 0);
    // Read and enter but not write: files there can be found, yet none can be created. Root passes
    // over such bits, which is why the export runs without root rights.
    ASSERT_EQ(::chmod(env.eventFolder().c_str(), 0555), 0);
    const bool refused = withoutRootRights([&] {
        host.choose(MenuItem::ExportStageTrace);
        return messages().size() == 1 && messages()[0].find("\"" + eventFile("SS1 trace.kml") +
                                                            "\": Permission denied") != std::string::npos;
    });
    ::chmod(env.eventFolder().c_str(), 0755);
    // Checked after the rights are given back, so a failure here does not leave a folder that
    // cannot be cleaned up.
    EXPECT_TRUE(refused);
    // Hidden files are listed as well, so a temporary file with a leading dot would show up.
    EXPECT_EQ(QDir(QString::fromStdString(env.eventFolder())).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"SS1.twV"}));
}

TEST_F(TraceExportTest, anExportCutShortLeavesTheEarlierFilesAsTheyWere) {
    giveSmallStage();
    env.root().write("event/SS1 trace.kml", "earlier kml");
    env.root().write("event/SS1 trace.gpx", "earlier gpx");
    // The KML's style definitions alone exceed 500 bytes, so the first file already hits the
    // limit. The message is examined inside the lambda, where the export ran, and just the verdict
    // comes back.
    EXPECT_TRUE(inChildWithFileSizeLimit(500, [&] {
        host.choose(MenuItem::ExportStageTrace);
        return messages().size() == 1 && messages()[0].find("SS1 trace.kml") != std::string::npos;
    }));
    EXPECT_EQ(env.root().read("event/SS1 trace.kml"), "earlier kml");
    EXPECT_EQ(env.root().read("event/SS1 trace.gpx"), "earlier gpx");
    QStringList left = QDir(QString::fromStdString(env.eventFolder())).entryList(QDir::Files | QDir::Hidden);
    // Sorting makes the comparison independent of the listing's order; a space sorts before a dot,
    // so the traces precede SS1.twV.
    left.sort();
    EXPECT_EQ(left, (QStringList{"SS1 trace.gpx", "SS1 trace.kml", "SS1.twV"}))
        << "no temporary file is left";
}

}  // namespace
}  // namespace ralvio::test
