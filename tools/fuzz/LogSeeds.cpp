// Writes the first inputs of the GPS log readers' fuzz targets:
//   fuzz-log-seeds <folder>   -> <folder>/<target>/seed-N
// Small logs of each format's kinds, the real logs beside the checkout (their
// first 60 KB), and GPSBabel's real output for the real FIT files.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr qint64 kSeedBytes = 60000;

// Replaces a file of the same name, so a second run into one folder refreshes its seeds. Binary
// mode keeps the mix of \n and \r\n in the logs exactly as written here.
void put(const fs::path& folder, const std::string& target, int n, const std::string& bytes) {
    fs::create_directories(folder / target);
    std::ofstream(folder / target / ("log-seed-" + std::to_string(n)), std::ios::binary) << bytes;
}

// The NMEA checksum is the exclusive or of the characters between $ and *. For the body "AB" it is
// 0x41 ^ 0x42 = 0x03, which gives "$AB*03" and a line end. The cast stops a negative char from
// setting bits above the low eight, so two hex digits hold the sum.
std::string sentence(const std::string& body) {
    unsigned sum = 0;
    for (char c : body) sum ^= static_cast<unsigned char>(c);
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X", sum);
    return "$" + body + tail + "\r\n";
}

// Gives an empty string when the file cannot be opened; the GPX and NMEA callers then write no
// seed for it.
std::string head(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.read(kSeedBytes).toStdString();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const fs::path out = argv[1];
    const std::string tracks = std::string(RALVIO_SOURCE_DIR) + "/../shared/tracks/";

    // In turn: GPX 1.0 with two segments, a second track and points lacking fields; GPX 1.1 with a
    // waypoint and a route before the track, a time offset and the speed in an extension; a
    // document cut inside an element; one without a track; one whose altitude is an entity
    // declared in the DOCTYPE.
    const std::vector<std::string> gpx = {
        "<?xml version=\"1.0\"?>\n<gpx version=\"1.0\" "
        "xmlns=\"http://www.topografix.com/GPX/1/0\">\n<trk><trkseg>\n"
        "<trkpt lat=\"48.1\" "
        "lon=\"11.5\"><ele>512.8</ele><time>2012-04-12T12:53:58Z</time><speed>6.8</speed></trkpt>\n"
        "<trkpt lat=\"48.2\" lon=\"11.6\"><ele>513</ele><time>2012-04-12T12:53:59.5Z</time></trkpt>\n"
        "</trkseg><trkseg><trkpt lat=\"48.3\" lon=\"11.7\"/></trkseg></trk>\n<trk><trkseg><trkpt lat=\"1\" "
        "lon=\"2\"/></trkseg></trk></gpx>\n",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" "
        "xmlns=\"http://www.topografix.com/GPX/1/1\" "
        "xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v2\">\n<wpt lat=\"1\" "
        "lon=\"1\"/>\n"
        "<rte><rtept lat=\"1\" lon=\"2\"><ele>3</ele></rtept><rtept lat=\"1\" "
        "lon=\"3\"/></rte>\n<trk><trkseg>"
        "<trkpt lat=\"-37.7\" "
        "lon=\"144.9\"><time>2019-08-18T13:50:17+10:00</time><extensions><gpxtpx:TrackPointExtension>"
        "<gpxtpx:speed>4.2</gpxtpx:speed></gpxtpx:TrackPointExtension></extensions></trkpt></trkseg></trk></"
        "gpx>\n",
        "<?xml version=\"1.0\"?>\n<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"><ele>4",
        "<gpx><wpt lat=\"1\" lon=\"2\"/></gpx>",
        "<?xml version=\"1.0\"?><!DOCTYPE gpx [<!ENTITY e \"5\">]><gpx><trk><trkseg><trkpt lat=\"1\" "
        "lon=\"2\"><ele>&e;</ele></trkpt></trkseg></trk></gpx>",
    };
    // One counter runs through the whole program. Seeds of one text for several targets share its
    // number, so a target's numbers may have gaps but never repeat: the five documents above take
    // 0 to 4, the next log 5.
    int n = 0;
    for (const std::string& doc : gpx) {
        put(out, "gpx", n, doc);
        put(out, "log_format", n, doc);
        // Posed as a successful conversion: what the converter printed, the marker, its exit code,
        // and no error text after it.
        put(out, "gpsbabel_output", n++, doc + "\n--exit--\n0\n");
    }
    for (const char* name : {"mtk_logger_m241.gpx", "sbn.gpx"}) {
        const std::string bytes = head(tracks + name);
        if (bytes.empty()) continue;
        put(out, "gpx", n, bytes);
        put(out, "log_format", n++, bytes);
    }

    // GPSBabel's own output for the real FIT files, and its refusal of the damaged one.
    for (const char* name : {"garmin-edge-800.fit", "wahoo-element-bolt.fit",
                             "lezyne_super_gps-garmin_fit-sample-bad-endian.fit"}) {
        QProcess babel;
        babel.start("/usr/bin/gpsbabel",
                    {"-t", "-i", "garmin_fit", "-f", QString::fromStdString(tracks + name), "-o",
                     "gpx,gpxver=1.0", "-F", "-"});
        // False on a timeout and also when the program cannot be started, so a machine without
        // GPSBabel just gets fewer seeds. Leaving the loop body destroys the QProcess, which kills
        // a run that is still going.
        if (!babel.waitForFinished(30000)) continue;
        const std::string output = babel.readAllStandardOutput().left(kSeedBytes).toStdString();
        const std::string errors = babel.readAllStandardError().toStdString();
        // The exit code is kept whatever it is, with the error text behind it, so a refused file
        // makes a seed too.
        put(out, "gpsbabel_output", n++,
            output + "\n--exit--\n" + std::to_string(babel.exitCode()) + "\n" + errors);
        put(out, "log_format", n++, head(tracks + name));
    }
    // An unclosed document, with a word where the exit code belongs.
    put(out, "gpsbabel_output", n++,
        "<?xml version=\"1.0\"?>\n<gpx><trk><trkseg><trkpt lat=\"1\" lon=\"2\"/>\n--exit--\ncrash\n");

    // The first log mixes sentence types, hemispheres and altitude units. Its hand-written line
    // ends in *00 where the sum would be 58, so it must not go through sentence(). The second
    // passes midnight, holds noise and a line without a checksum, and stops inside a field. The
    // third has no position at all.
    const std::vector<std::string> nmea = {
        sentence("GPGGA,120000.00,5000.0000,N,01700.0000,E,1,09,0.8,400.0,M,0.0,M,,") +
            sentence("GPRMC,120000.00,A,5000.0000,N,01700.0000,E,50.0,45.0,120312,,,A") +
            sentence("GPVTG,45.0,T,,M,50.0,N,92.6,K,A") +
            sentence("GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1") +
            "$GPGGA,120001.00,5000.0100,N,01700.0000,E,1,09,0.8,401.0,M,0.0,M,,*00\r\n" +
            sentence("GNRMC,120002.00,A,5000.0200,S,01700.0000,W,52.0,45.0,120312,,,A") +
            sentence("GPZDA,120003.00,12,03,2012,00,00") +
            sentence("GPGGA,120003.00,5000.0300,N,01700.0000,E,6,09,0.8,40.0,F,0.0,M,,"),
        sentence("GPGGA,235959.000,5013.476,N,01710.477,E,1,09,0.8,468.770,M,0.0,M,,") +
            sentence("GPGGA,000000.000,5013.477,N,01710.477,E,1,09,0.8,468.770,M,0.0,M,,") + "noise\r\n" +
            "$GPVTG,054.7,034.4,005.5,010.2\r\n$GPGGA,000001.000,5013.478,N,01710.477,E,1,09,0.8,46",
        sentence("GPRMC,120001,V,,,,,,,120312,,,N") + sentence("GPGGA,120001,,,,,0,00,,,M,,M,,"),
    };
    for (const std::string& log : nmea) {
        put(out, "nmea", n, log);
        put(out, "log_format", n++, log);
    }
    if (const std::string real = head(tracks + "adddate.nmea"); !real.empty()) put(out, "nmea", n++, real);

    // The logs differ in separator (comma, semicolon, tab), decimal sign, byte order mark,
    // quoting, a units row under the headings, hemisphere letters and the form of the time. One
    // quoted cell spans two lines, so splitting at line ends alone would break it.
    const std::vector<std::string> csv = {
        "Time,Latitude,Longitude,Altitude (ft),Speed (km/h),Distance (km),Throttle (%),Brake\n"
        "2020-05-01T10:00:00.5Z,48.137,11.575,1000,36,1.5,50,0.25\n2020-05-01T10:00:01Z,48.138,11.576,1001,"
        "37,1.51,55,0\n",
        "\xEF\xBB\xBF\"Format\",\"Data logger CSV\"\r\n\r\n\"Time\",\"GPS Latitude\",\"GPS Longitude\",\"GPS "
        "Speed\"\r\n"
        "\"s\",\"deg\",\"deg\",\"km/h\"\r\n0.0,48.137,11.575,36\r\n0.1,48.1371,11.5751,36.5\r\n",
        "zeit;breite;l\xC3\xA4nge;tps\n0,5;48,1;11,5;40\n1,0;48,2;11,6;100\n",
        "time\tlat\tlon\tthrottle\n23:59:59.5\t48.1N\tW 7.2\t0.5\n00:00:00.5\t48.2N\tW 7.3\t1\n",
        "timestamp,lat,lon,note\n1588327200000,1,2,\"a,b\"\n1588327200100,1,2,\"two\nlines\"\n1588327200200,,"
        ",\n",
        "#map "
        "time|breite|l\xC3\xA4nge||tempo|||pedal|21\nzeit;breite;l\xC3\xA4nge;tempo;pedal\n0;48,1;11,5;10;0,"
        "5\n",
    };
    for (const std::string& log : csv) {
        put(out, "csv", n, log);
        // The entry that starts with '#' puts a line of column names before its log, so it goes to
        // the csv target alone. Reading log[0] relies on no entry being empty.
        if (log[0] != '#') put(out, "log_format", n, log);
        ++n;
    }

    // What users type into the boxes of the log import.
    for (const char* answer :
         {"1", "0,5", " 2 m", "-1500", "+200 ms", "1 500",
          "\xE2\x88\x92"
          "2000",
          "1.5", "1e400", "99999999999", "lat = GPS Latitude ; longitude=GPS Longitude, Time=t (s)",
          "colour=red", "=Lat", "/media/cam/GOPR0042.MP4", "C:\\Rally\\SS 4.mov"})
        put(out, "import_answers", n++, answer);
    // Logs that could not be read and a GPSBabel that did not run leave the exit code at 0.
    return 0;
}
