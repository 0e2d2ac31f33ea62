// The one entry for every log: the real logs of real devices, the choice of
// reader, GPSBabel's part, and files that are big, empty or not logs at all.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <GeographicLib/Geodesic.hpp>
#include <QFile>
#include <cmath>
#include <string>
#include <vector>

#include "LogFixtures.h"
#include "import/logs/GpsBabel.h"
#include "import/logs/LogReader.h"
#include "support/SharedTracks.h"
#include "support/TestSupport.h"

using namespace ralvio;
using namespace ralvio::Import;

namespace {

// Adds up the geodesics between neighbouring points on the WGS84 ellipsoid. The loop starts at the
// second point, so a track of one point or none has length 0.
double lengthMetres(const Track& t) {
    double sum = 0;
    for (std::size_t i = 1; i < t.points.size(); ++i) {
        double s = 0;
        GeographicLib::Geodesic::WGS84().Inverse(t.points[i - 1].latitude, t.points[i - 1].longitude,
                                                 t.points[i].latitude, t.points[i].longitude, s);
        sum += s;
    }
    return sum;
}

// Takes the test as a pointer to a member function, so one loop counts heights, times and speeds
// alike.
std::size_t count(const Track& t, bool (TrackPoint::*has)() const) {
    std::size_t n = 0;
    for (const TrackPoint& p : t.points) n += (p.*has)() ? 1 : 0;
    return n;
}

// The highest resident memory of the whole process so far. It never falls again, so a test has to
// take the difference from a value read before its work. Linux gives kilobytes, hence the
// division.
long peakMemoryMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// A file of `bytes` followed by a hole up to 1 GiB: the disk holds only the start.
std::string sparseGigabyte(const test::TempFolder& dir, const std::string& name, const std::string& bytes) {
    dir.write(name, bytes);
    QFile f(QString::fromStdString(dir.file(name)));
    // ReadWrite keeps the bytes just written, where WriteOnly alone would empty the file. Growing
    // it to 1 GiB adds no data, and the hole reads as zero bytes.
    EXPECT_TRUE(f.open(QIODevice::ReadWrite) && f.resize(1LL << 30));
    return dir.file(name);
}

// A stand-in for GPSBabel that does what `body` says.
std::string script(const test::TempFolder& dir, const std::string& name, const std::string& body) {
    dir.write(name, "#!/bin/sh\n" + body + "\n");
    // The system needs the execute right to start the script, and the shell needs the read right
    // to run it. The right to write goes, so the content has to be written first.
    QFile::setPermissions(QString::fromStdString(dir.file(name)),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    return dir.file(name);
}

}  // namespace

TEST(ReadLog, theRealLogsOfRealDevicesRead) {
    const struct {
        const char* file;
        std::size_t points;
        double km;
        std::size_t withoutHeight;
        // What a point's origin counts: samples in a FIT file, which has no lines, and lines of
        // text in a GPX file.
        OriginKind origins;
    } cases[] = {
        {"garmin-edge-800.fit", 1286, 25.2, 0, OriginKind::Sample},
        {"wahoo-element-bolt.fit", 1101, 4.8, 1, OriginKind::Sample},  // its first fix has no height yet
        {"mtk_logger_m241.gpx", 1199, 10.5, 0, OriginKind::Line},
        {"sbn.gpx", 918, 5.8, 0, OriginKind::Line},
    };
    for (const auto& c : cases) {
        RALVIO_SHARED_TRACK(path, c.file);
        Track t;
        const IoResult r = readLog(path, LogOptions{}, t);
        ASSERT_TRUE(r.ok) << c.file << ": " << r.message;
        // The track must know its file, as later messages name it.
        EXPECT_EQ(t.file, path);
        EXPECT_EQ(t.points.size(), c.points) << c.file;
        // The expected lengths are given to a tenth of a kilometre, so half a tenth is the
        // rounding allowed.
        EXPECT_NEAR(lengthMetres(t) / 1000, c.km, 0.05) << c.file;
        // The points without a height are the rest after counting those with one: 1 of 1101 in the
        // second log, none in the others.
        EXPECT_EQ(t.points.size() - count(t, &TrackPoint::hasAltitude), c.withoutHeight) << c.file;
        EXPECT_EQ(count(t, &TrackPoint::hasTime), c.points) << c.file;
        EXPECT_EQ(count(t, &TrackPoint::hasSpeed), c.points) << c.file;
        EXPECT_TRUE(t.timesAbsolute) << c.file;
        EXPECT_EQ(t.originKind, c.origins) << c.file;
        // Equal times are allowed, as a device may log two points in one tick; going back is not.
        for (std::size_t i = 1; i < t.points.size(); ++i)
            EXPECT_GE(t.points[i].timeMs, t.points[i - 1].timeMs) << c.file << i;
        ralvio::test::expectSoundPoints(t);
    }
}

TEST(ReadLog, theNmeaLogWithoutDatesGivesTimesOfDayAsGpsBabelDoesWithADateGiven) {
    RALVIO_SHARED_TRACK(path, "adddate.nmea");
    Track ours;
    ASSERT_TRUE(readLog(path, LogOptions{}, ours).ok);
    // From 23:56:00 to 00:04:19 there are 499 seconds, so 500 points are one for each second, with
    // none lost at midnight.
    ASSERT_EQ(ours.points.size(), 500u);
    EXPECT_FALSE(ours.timesAbsolute);
    EXPECT_TRUE(ours.timesOfDay);
    EXPECT_EQ(ours.points.front().timeMs, (23 * 60 + 56) * 60'000);           // 23:56:00 ...
    EXPECT_EQ(ours.points.back().timeMs, 86'400'000 + (4 * 60 + 19) * 1000);  // ... to 00:04:19 the next day
    EXPECT_NEAR(lengthMetres(ours) / 1000, 7.5, 0.05);
    EXPECT_EQ(ours.points[41].origin, 42);

    // GPSBabel drops a log without dates unless given one; with the first day
    // of 1970 its times are ours.
    Track babel;
    // This calls the GPSBabel reader directly, past readLog, so the test itself sets the file.
    babel.file = path;
    // The date is an option of GPSBabel's nmea format. 1 January 1970 begins at zero, so its
    // absolute times are equal to our times of day without any shift.
    ASSERT_TRUE(readThroughGpsBabel(path, "nmea,date=19700101", GpsBabelSettings{}, babel).ok);
    ASSERT_EQ(babel.points.size(), ours.points.size());
    for (std::size_t i = 0; i < ours.points.size(); ++i) {
        EXPECT_NEAR(babel.points[i].latitude, ours.points[i].latitude, 1e-9) << i;
        EXPECT_NEAR(babel.points[i].longitude, ours.points[i].longitude, 1e-9) << i;
        // Heights get a wider tolerance than degrees: a millimetre.
        EXPECT_NEAR(babel.points[i].altitude, ours.points[i].altitude, 1e-3) << i;
        EXPECT_EQ(babel.points[i].timeMs, ours.points[i].timeMs) << i;
    }
}

TEST(ReadLog, aDamagedFitIsRefusedUnlessItsRecoveryIsAskedFor) {
    RALVIO_SHARED_TRACK(path, "lezyne_super_gps-garmin_fit-sample-bad-endian.fit");
    Track t;
    IoResult r = readLog(path, LogOptions{}, t);
    EXPECT_FALSE(r.ok);
    // A search from position 0 backwards finds the text just at the start, so this checks the
    // beginning. What follows the bracket is GPSBabel's own wording, which may differ between its
    // releases.
    EXPECT_EQ(
        r.message.rfind("\"" + path + "\" is damaged: GPSBabel refuses it without its recovery option (", 0),
        0u)
        << r.message;
    EXPECT_TRUE(t.points.empty());

    LogOptions recover;
    // Recovery has to be asked for, since what it gets out of a damaged file may be incomplete or
    // wrong.
    recover.fitRecovery = true;
    r = readLog(path, recover, t);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(t.points.size(), 804u);
    // Stops the test if there are no notes, as back() on an empty vector is undefined. The note
    // tells the user that the points came from a damaged file.
    ASSERT_FALSE(t.notes.empty());
    EXPECT_NE(t.notes.back().find("was read in GPSBabel's recovery mode"), std::string::npos);

    // A FIT cut short fails its check the same way.
    RALVIO_SHARED_TRACK(whole, "garmin-edge-800.fit");
    test::TempFolder dir;
    QFile in(QString::fromStdString(whole));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // The first 10,000 bytes still hold the FIT header, so the file goes to the FIT reader and
    // fails there, not at the choice of reader. The conversion keeps zero bytes.
    dir.write("cut.fit", in.read(10000).toStdString());
    r = readLog(dir.file("cut.fit"), LogOptions{}, t);
    EXPECT_EQ(r.message.rfind("\"" + dir.file("cut.fit") + "\" is damaged:", 0), 0u) << r.message;
}

TEST(ReadLog, theContentTellsTheReaderAndAWrongExtensionIsNamed) {
    test::TempFolder dir;
    const std::string gpx =
        "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\"><trk><trkseg>\n"
        "<trkpt lat=\"1\" lon=\"2\"/>\n<trkpt lat=\"1\" lon=\"3\"/>\n</trkseg></trk></gpx>\n";
    // Content that is recognised beats the extension: this is read as GPX. The table named .gpx
    // below is refused instead, because plain columns are too weak a sign to overrule a known
    // extension.
    dir.write("track.csv", gpx);
    dir.write("table.gpx", "time,lat,lon\n0,1,2\n");
    dir.write("places.gpx", "<?xml version=\"1.0\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\"/>\n");
    dir.write("empty.gpx", "");
    dir.write("picture.fit", "\x89PNG\r\n\x1a\n\x01\x02");
    dir.write("a.txt", "lat;lon\n1;2\n");
    const struct {
        std::string file;
        // Empty when the file must read. "@" stands for the temporary folder, whose path is not
        // known until the test runs.
        const char* message;
        std::size_t points;
    } cases[] = {
        {"track.csv", "", 2},
        {"a.txt", "", 1},
        {"table.gpx", "\"@/table.gpx\" is not a GPX file: it is text in columns (CSV?)", 0},
        {"places.gpx", "\"@/places.gpx\" is not a GPX file: XML whose first element is <kml>", 0},
        {"empty.gpx", "\"@/empty.gpx\" is empty", 0},
        {"picture.fit", "\"@/picture.fit\" is not a FIT file: binary data", 0},
        {"none.gpx", "Cannot open file \"@/none.gpx\": No such file or directory", 0},
        {"", "Cannot open file \"@/\": Is a directory", 0},
    };
    for (const auto& c : cases) {
        Track t;
        const IoResult r = readLog(dir.file(c.file), LogOptions{}, t);
        std::string message = c.message;
        // Puts the folder in place of the "@" alone and keeps the slash. The row with an empty
        // name is the folder itself, which opens with an error of its own.
        if (const std::size_t at = message.find("@/"); at != std::string::npos)
            message.replace(at, 1, dir.path());
        EXPECT_EQ(r.ok, message.empty()) << c.file << ": " << r.message;
        EXPECT_EQ(r.message, message) << c.file;
        EXPECT_EQ(t.points.size(), c.points) << c.file;
    }

    // A FIT file under another name is read as the FIT it is.
    RALVIO_SHARED_TRACK(fit, "wahoo-element-bolt.fit");
    // Here the wrong extension is a known one, and the FIT signature still decides.
    QFile::copy(QString::fromStdString(fit), QString::fromStdString(dir.file("ride.gpx")));
    Track t;
    ASSERT_TRUE(readLog(dir.file("ride.gpx"), LogOptions{}, t).ok);
    EXPECT_EQ(t.points.size(), 1101u);
}

TEST(ReadLog, gpsBabelMissingStuckOrFailingGivesAClearMessage) {
    RALVIO_SHARED_TRACK(fit, "wahoo-element-bolt.fit");
    test::TempFolder dir;
    const std::string file = "\"" + fit + "\"";
    const struct {
        std::string program;
        // 300 ms for the script that hangs, so that the test is quick, and a minute for the
        // others, so that they fail for their own reason and not by the clock.
        int timeoutMs;
        // Each way to fail has its own words: not started, too slow, an error text, a bare exit
        // status, a signal. From "fit: Unknown message type 9" the name of the format in front is
        // dropped. The script that hangs uses exec, so sleep takes the shell's place and no child
        // is left when it is stopped.
        std::string message;
    } cases[] = {
        {dir.file("nowhere/gpsbabel"), 60000,
         "GPSBabel, which reads " + file + ", cannot be started (\"" + dir.file("nowhere/gpsbabel") +
             "\": execve: No such file or directory); install the package gpsbabel"},
        {script(dir, "stuck", "exec sleep 30"), 300,
         "GPSBabel did not finish reading " + file + " within 0.3 s"},
        {script(dir, "refusing", "echo 'fit: Unknown message type 9' >&2; exit 1"), 60000,
         "GPSBabel cannot read " + file + ": Unknown message type 9"},
        {script(dir, "silent", "exit 3"), 60000, "GPSBabel cannot read " + file + " (it ends with status 3)"},
        {script(dir, "crashing", "kill -SEGV $$"), 60000,
         "GPSBabel stopped while reading " + file + " (it crashed)"},
    };
    for (const auto& c : cases) {
        LogOptions options;
        options.gpsBabel = c.program;
        options.gpsBabelTimeoutMs = c.timeoutMs;
        Track t;
        const IoResult r = readLog(fit, options, t);
        EXPECT_FALSE(r.ok) << c.program;
        EXPECT_EQ(r.message, c.message);
        EXPECT_TRUE(t.points.empty());
    }
}

TEST(ReadLog, aGigabyteIsStreamedAndGarbageFailsAtItsStart) {
    test::TempFolder dir;
    // Taken before any of the big files is read, as the peak cannot be reset.
    const long before = peakMemoryMb();
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {sparseGigabyte(dir, "zeros.gpx", ""), "is not a GPX file: binary data"},
        {sparseGigabyte(dir, "zeros.csv", "time,lat,lon\n0,1,2\n"),
         "line 3 is longer than 1 MB: this is not a row of telemetry"},
        {sparseGigabyte(dir, "zeros-after.gpx", "<?xml version=\"1.0\"?>\n<gpx>\n<trk><trkseg>\n"),
         "line 4: the XML is damaged: a zero byte stands where XML should"},
    };
    for (const auto& c : cases) {
        Track t;
        const IoResult r = readLog(c.path, LogOptions{}, t);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, "\"" + c.path + "\" " + c.message);
    }
    // An NMEA log passes over noise, however long, to the sentences after it.
    const std::string nmea = sparseGigabyte(
        dir, "zeros.nmea", "$GPGGA,235600.000,5013.476,N,01710.477,E,1,09,0.8,468.770,M,0.0,M,,*64\r\n");
    Track t;
    ASSERT_TRUE(readLog(nmea, LogOptions{}, t).ok);
    EXPECT_EQ(t.points.size(), 1u);
    EXPECT_EQ(t.notes,
              std::vector<std::string>{"\"" + nmea + "\" line 2 is longer than any sentence; left out"});
    // Read whole, any of them would have taken a gigabyte.
    EXPECT_LT(peakMemoryMb() - before, 100);
}

TEST(ReadLog, aLogOfMorePointsThanTheCapIsRefused) {
    test::TempFolder dir;
    std::string text = "lat,lon\n";
    for (int i = 0; i < 12; ++i) text += "45.1,7." + std::to_string(i) + "\n";
    dir.write("long.csv", text);
    LogOptions options;
    options.maxPoints = 10;
    Track t;
    const IoResult r = readLog(dir.file("long.csv"), options, t);
    EXPECT_EQ(r.message, "\"" + dir.file("long.csv") +
                             "\" line 12: more than 10 points, more than the log of one stage holds; cut the "
                             "log to the stage");
    // The ten points read before the cap are not handed over: a log cut off without a word would
    // look like a whole one.
    EXPECT_TRUE(t.points.empty());

    RALVIO_SHARED_TRACK(fit, "garmin-edge-800.fit");
    // The cap holds for logs that come through GPSBabel as well. FIT has no lines, so the message
    // counts points, and 101 is the first one too many of the 1286.
    options.maxPoints = 100;
    const IoResult fitCapped = readLog(fit, options, t);
    EXPECT_EQ(fitCapped.message, "\"" + fit +
                                     "\" point 101: more than 100 points, more than the log of one stage "
                                     "holds; cut the log to the stage");
}
