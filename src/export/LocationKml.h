#pragma once
// location.kml: the current playback position for Google Earth, which looks at
// it from above and behind the direction of travel, with a placemark on it.
// 23 lines in a fixed order (the viewer reads them so), CR LF, written whole.
#include <cstdint>
#include <optional>
#include <string>

#include "export/GeoPosition.h"
#include "platform/IoResult.h"

namespace ralvio {

class MeasuredDataFile;

namespace GoogleEarth {

inline constexpr const char* kNoCoordinatesMessage = "No coordinates found";
inline constexpr const char* kKmlNamespace = "http://www.opengis.net/kml/2.2";

// Scans the text from its first to its second-to-last character; at each blank
// met there, the first blank of the text goes (the rest after it is kept to 100
// characters). A short number text loses all its blanks.
std::string StripBlanks(std::string text);
// `value` in fixed point with four decimals, right-aligned in `width`, then
// without blanks: 15.1234567 gives "15.1235", 59.9 gives "59.9000".
std::string fixedCoordinate(double value, int width);
// LON and LAT as location.kml writes them.
std::string longitudeText(double longitude);
std::string latitudeText(double latitude);

// The view heading in whole degrees from one position to another: 0 north,
// 90 east, 180 south, -45 north-west; 90 whenever both lie on one latitude.
// Between -90 and 270.
int32_t viewHeading(GeoPosition from, GeoPosition to);

// The two records whose positions give the heading at record i: one behind,
// one ahead, each the nearest whose longitude and latitude both differ from
// record i's (searched from i-2 down and from i+2 up; i+1 when i+2 is past the
// end). Records without a position are passed over.
struct HeadingRecords {
    int32_t behind = 0;
    int32_t ahead = 0;
};
HeadingRecords headingRecords(const MeasuredDataFile& data, int32_t i);
// ViewHeading(a, b): b past the last record is the last record; nullopt when a
// record cannot be read.
std::optional<int32_t> ViewHeading(const MeasuredDataFile& data, int32_t a, int32_t b);

// The file's 23 lines, each ending CR LF.
std::string locationKmlText(GeoPosition at, int32_t heading);

struct LocationWrite {
    enum class Outcome { Written, NoCoordinates, Failed };
    Outcome outcome = Outcome::Written;
    IoResult io;  // the system's message when Failed
};
// WriteLocationKml: location.kml at `path` for record `dataIndex`; nothing is
// written when that record has no position (or cannot be read).
LocationWrite WriteLocationKml(const std::string& path, const MeasuredDataFile& data, int32_t dataIndex);

}  // namespace GoogleEarth
}  // namespace ralvio
