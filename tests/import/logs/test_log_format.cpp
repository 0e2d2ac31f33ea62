// Which reader a file goes to: its content first, its extension second.
#include <gtest/gtest.h>

#include <string>

#include "import/logs/LogFormat.h"

using namespace ralvio::Import;

namespace {

// Builds the smallest head that passes for FIT: byte 0 holds the header's own length, 14, and
// bytes 8 to 11 hold ".FIT". The remaining header bytes stay zero, so recognition cannot lean on
// the data size or the checksum. Three bytes follow to stand for data, 17 in all.
std::string fitHeader() {
    std::string h(14, '\0');
    h[0] = 14;
    h.replace(8, 4, ".FIT");
    return h + "\x01\x02\x03";
}

}  // namespace

TEST(LogFormat, theContentTellsTheFormat) {
    // The comment between the declaration and the root makes the recogniser pass over it before it
    // can name the first element.
    const std::string gpx = "<?xml version=\"1.0\"?>\n<!-- from a logger -->\n<gpx version=\"1.1\">";
    const struct {
        // A std::string with an explicit length where the head holds zero bytes, since a plain
        // literal would end at the first one. Zeros are allowed after the UTF-16 mark FF FE, but
        // one zero inside "time,lat" makes the text Unknown.
        std::string head;
        LogFormat format;
    } cases[] = {
        {fitHeader(), LogFormat::Fit},
        {gpx, LogFormat::Gpx},
        {"\xEF\xBB\xBF" + gpx, LogFormat::Gpx},
        {"<!DOCTYPE gpx [ <!ENTITY a \"b\"> ]>\n<g:gpx xmlns:g=\"x\">", LogFormat::Gpx},
        {std::string("\xFF\xFE<\0g\0p\0x\0>\0", 12), LogFormat::Gpx},
        {"<?xml version=\"1.0\"?><kml>", LogFormat::Unknown},
        {"$GPGGA,235600.000,5013.476,N,01710.477,E,1,09,0.8,468.770,M,0.0,M,,*64\r\n$GPRMC,x\r\n",
         LogFormat::Nmea},
        {"junk\n$GNRMC,1\n$GNGGA,2\n", LogFormat::Nmea},
        {"time,lat,lon\n1,2,3\n", LogFormat::Csv},
        {"Title of the run\ntime;lat;lon\n", LogFormat::Csv},
        {"just words\nand more\n", LogFormat::Unknown},
        {std::string("time,lat\0,lon", 13), LogFormat::Unknown},
        {"\x89PNG\r\n\x1a\n\x01\x02\x03\x04\x05\x06\x07\x08", LogFormat::Unknown},
        {"", LogFormat::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(formatByContent(c.head).format, c.format) << c.head;
    // These words become the second half of the message that chooseFormat gives for a .gpx file
    // with this content.
    EXPECT_EQ(formatByContent("<?xml version=\"1.0\"?><kml>").looksLike, "XML whose first element is <kml>");
}

TEST(LogFormat, extensionsInAnyCase) {
    EXPECT_EQ(formatByExtension("/a/b/Run.GPX"), LogFormat::Gpx);
    EXPECT_EQ(formatByExtension("x.fit"), LogFormat::Fit);
    EXPECT_EQ(formatByExtension("x.NMEA"), LogFormat::Nmea);
    EXPECT_EQ(formatByExtension("x.nma"), LogFormat::Nmea);
    EXPECT_EQ(formatByExtension("x.tsv"), LogFormat::Csv);
    EXPECT_EQ(formatByExtension("x.txt"), LogFormat::Unknown);
    // A dot in a folder's name is no extension: the last path component, "log", has none.
    EXPECT_EQ(formatByExtension("dir.gpx/log"), LogFormat::Unknown);
    EXPECT_EQ(formatByExtension("C:\\logs\\run.csv"), LogFormat::Csv);
}

TEST(LogFormat, aKnownExtensionOverOtherContentIsNamedInTheMessage) {
    const std::string nmea = "$GPGGA,1,2\n";
    const struct {
        const char* path;
        // The mp4 head is written as two literals because "\x20f" would be read as one longer hex
        // escape.
        std::string head;
        LogFormat format;
        // Empty when a reader was found. Otherwise it is the end of a sentence that begins with
        // the quoted path, which readLog puts in front.
        const char* reason;
    } cases[] = {
        // Content first: a FIT or NMEA file under another name is read as what it is.
        {"run.gpx", fitHeader(), LogFormat::Fit, ""},
        {"run.csv", nmea, LogFormat::Nmea, ""},
        {"run.txt", "t,lat,lon\n", LogFormat::Csv, ""},
        {"run", "t,lat,lon\n", LogFormat::Csv, ""},
        {"run.gpx", "t,lat,lon\n", LogFormat::Unknown, "is not a GPX file: it is text in columns (CSV?)"},
        {"run.gpx", "<?xml version=\"1.0\"?>\n<kml>", LogFormat::Unknown,
         "is not a GPX file: XML whose first element is <kml>"},
        {"run.fit", "\x89PNG\r\n\x1a\n\x01\x02\x03", LogFormat::Unknown, "is not a FIT file: binary data"},
        {"run.nmea", "hello\n", LogFormat::Unknown,
         "is not an NMEA 0183 file: text without separated columns"},
        {"run.csv", std::string("\0\0\0\0", 4), LogFormat::Unknown, "is not a CSV file: binary data"},
        {"clip.mp4",
         std::string("\0\0\0\x20"
                     "ftypisom",
                     12),
         LogFormat::Unknown,
         "is none of the logs read here (GPX, FIT, NMEA 0183, CSV with a header line): binary data"},
    };
    for (const auto& c : cases) {
        const FormatChoice choice = chooseFormat(c.path, c.head);
        EXPECT_EQ(choice.format, c.format) << c.path << " " << c.head;
        EXPECT_EQ(choice.reason, c.reason) << c.path << " " << c.head;
    }
}
