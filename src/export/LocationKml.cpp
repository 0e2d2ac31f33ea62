/*
 * Builds and writes a small KML document that points the viewer's camera at one record's position,
 * facing along the route. The record's position is read first, then a record behind and one ahead
 * are picked, and the bearing between them becomes the heading. A current record without a
 * position, or a heading that cannot be worked out, ends the work before the file is touched.
 */
#include "export/LocationKml.h"

#include <cmath>
#include <numbers>

#include "common/Numbers.h"
#include "data/MeasuredDataFile.h"
#include "export/XmlText.h"
#include "platform/AtomicFile.h"

namespace ralvio::GoogleEarth {

namespace {

std::optional<GeoPosition> positionAt(const MeasuredDataFile& data, int32_t i) {
    MeasuredDataRecord r;
    if (!data.read(i, r)) return std::nullopt;
    return positionOf(r);
}

// A neighbour gives a direction only where it has a position apart from the current one in both axes.
bool usableNeighbour(const MeasuredDataFile& data, int32_t k, GeoPosition here) {
    const std::optional<GeoPosition> p = positionAt(data, k);
    return p && isPosition(*p) && p->longitude != here.longitude && p->latitude != here.latitude;
}

bool positioned(const MeasuredDataFile& data, int32_t k) {
    const std::optional<GeoPosition> p = positionAt(data, k);
    return p && isPosition(*p);
}

}  // namespace

std::string StripBlanks(std::string text) {
    std::size_t i = 0;
    // Written as i + 1 < size, the test also holds for an empty text, where size - 1 would wrap
    // round. After a removal i stays put, because the next character has moved into its place.
    while (i + 1 < text.size()) {
        if (text[i] == ' ') {
            const std::size_t first = text.find(' ');
            text = text.substr(0, first) + text.substr(first + 1, 100);
        } else {
            ++i;
        }
    }
    return text;
}

std::string fixedCoordinate(double value, int width) {
    std::string text = XmlText::fixed(value, 4);
    // 15.1235 has 7 characters, so width 9 puts two blanks in front, which StripBlanks takes out
    // again. Comparing the lengths first keeps the unsigned subtraction from wrapping.
    if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
    return StripBlanks(text);
}

std::string longitudeText(double longitude) {
    return fixedCoordinate(longitude, 9);
}

std::string latitudeText(double latitude) {
    return fixedCoordinate(latitude, 8);
}

int32_t viewHeading(GeoPosition from, GeoPosition to) {
    const double dLat = to.latitude - from.latitude;
    const double dLon = to.longitude - from.longitude;
    // Returning here also keeps the division below from meeting a zero.
    if (dLat == 0.0) return 90;
    // A degree of longitude shrinks with the cosine of the latitude, so dLon is scaled before the
    // two are compared. atan covers just the northern half, hence the 180 added when going south.
    // From latitude 60, dLon 0.2 and dLat -0.1 give 0.5 * 0.2 / -0.1 = -1, so -45 degrees, and
    // with 180 added 135, south-east.
    const double radians = std::atan(std::cos(from.latitude * std::numbers::pi / 180.0) * dLon / dLat);
    int32_t heading = Round(radians * 180.0 / std::numbers::pi);
    if (dLat < 0.0) heading += 180;
    return heading;
}

// A side whose chosen record has no position falls back to record i itself. When both sides do,
// the two positions are equal and viewHeading gives 90.
HeadingRecords headingRecords(const MeasuredDataFile& data, int32_t i) {
    const int32_t n = data.count();
    const GeoPosition here = positionAt(data, i).value_or(GeoPosition{});
    HeadingRecords r{i, i};

    if (i > 0) {
        // Record 0 stands when the search finds nothing usable, and also for i = 1, where the loop
        // does not run.
        r.behind = 0;
        for (int32_t k = i - 2; k >= 0; --k) {
            if (usableNeighbour(data, k, here)) {
                r.behind = k;
                break;
            }
        }
        // A first record without a position gives no direction: the current one stands in.
        if (!positioned(data, r.behind)) r.behind = i;
    }

    if (i + 2 > n - 1) {
        r.ahead = i + 1;
        // For the last record, i + 1 equals n, one past the end. The check therefore looks at
        // record n - 1, the one ViewHeading uses once it has clamped b.
        if (!positioned(data, std::min(r.ahead, n - 1))) r.ahead = i;
    } else {
        r.ahead = n - 1;
        for (int32_t k = i + 2; k <= n - 1; ++k) {
            if (usableNeighbour(data, k, here)) {
                r.ahead = k;
                break;
            }
        }
        if (!positioned(data, r.ahead)) r.ahead = i;
    }
    return r;
}

std::optional<int32_t> ViewHeading(const MeasuredDataFile& data, int32_t a, int32_t b) {
    const int32_t n = data.count();
    if (b >= n) b = n - 1;
    const std::optional<GeoPosition> from = positionAt(data, a);
    const std::optional<GeoPosition> to = positionAt(data, b);
    if (!from || !to) return std::nullopt;
    return viewHeading(*from, *to);
}

std::string locationKmlText(GeoPosition at, int32_t heading) {
    const std::string lon = longitudeText(at.longitude);
    const std::string lat = latitudeText(at.latitude);
    const std::string lines[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
        std::string("<kml xmlns=\"") + kKmlNamespace + "\">",
        "  <Document>",
        "      <LookAt>",
        "        <longitude>" + lon + "</longitude>",
        "        <latitude>" + lat + "</latitude>",
        "        <altitude>0</altitude>",
        "        <range>400</range>",
        "        <tilt>50</tilt>",
        "        <heading>",
        std::to_string(heading) + "</heading>",
        "      </LookAt>",
        "    <Folder>",
        "      <Placemark>",
        "        <Point>",
        "          <coordinates>",
        "            " + lon + "," + lat,
        "          </coordinates>",
        "        </Point>",
        "      </Placemark>",
        "    </Folder>",
        "  </Document>",
        "  </kml>",
    };
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

LocationWrite WriteLocationKml(const std::string& path, const MeasuredDataFile& data, int32_t dataIndex) {
    using O = LocationWrite::Outcome;
    const std::optional<GeoPosition> here = positionAt(data, dataIndex);
    if (!here || !isPosition(*here)) return {O::NoCoordinates, {}};
    const HeadingRecords around = headingRecords(data, dataIndex);
    const std::optional<int32_t> heading = ViewHeading(data, around.behind, around.ahead);
    if (!heading) return {O::NoCoordinates, {}};
    IoResult written = AtomicFile::replace(path, locationKmlText(*here, *heading));
    if (!written) return {O::Failed, std::move(written)};
    return {O::Written, {}};
}

}  // namespace ralvio::GoogleEarth
