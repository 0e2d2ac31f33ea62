#pragma once
// The columns of a telemetry CSV: which column holds what, by the user's map
// or by the usual header names ("Lat", "GPS Latitude", "Speed (km/h)",
// "time_ms", ...), and the unit a header name gives.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ralvio::Import {

enum class CsvRole { Time, Latitude, Longitude, Altitude, Speed, Distance, Throttle, Brake };
inline constexpr std::size_t kCsvRoles = 8;

// "time", "latitude", ... for messages.
std::string roleName(CsvRole role);

enum class SpeedUnit { FromHeader, MetresPerSecond, KilometresPerHour, MilesPerHour, Knots };
enum class TimeUnit { FromValues, Seconds, Milliseconds };

// What the user says of the file's columns: a header name for any role
// (compared without letter case and surrounding blanks; empty: recognised
// from the usual names), and units the header does not give.
struct CsvColumnMap {
    std::array<std::string, kCsvRoles> names;
    SpeedUnit speedUnit = SpeedUnit::FromHeader;
    TimeUnit timeUnit = TimeUnit::FromValues;

    std::string& operator[](CsvRole role) { return names[static_cast<std::size_t>(role)]; }
    const std::string& operator[](CsvRole role) const { return names[static_cast<std::size_t>(role)]; }
};

// A header name taken apart: its words (lower case, letters and digits only)
// and the unit it gives in brackets or as its last word ("Speed (km/h)" ->
// "speed", "km/h"; "time_ms" -> "time", "ms"; "GPS (Lat.) [deg]" -> "gpslat", "deg").
struct HeaderName {
    std::string key;
    std::string unit;
};
HeaderName splitHeaderName(std::string_view name);

// The unit text as a known unit's canonical form ("kmh" -> "km/h", "secs" -> "s"),
// or empty when it is none.
std::string canonicalUnit(std::string_view unit);

// The columns chosen for each role (-1: none) with the unit their header gives.
struct CsvColumns {
    std::array<int, kCsvRoles> index;
    std::array<std::string, kCsvRoles> unit;
    CsvColumns() { index.fill(-1); }
    int operator[](CsvRole role) const { return index[static_cast<std::size_t>(role)]; }
};

// Chooses the columns of a header line. Named roles take the column of that
// name; the others the best-known usual name (then the first such column).
// *missing gets a name of the map that the header lacks.
CsvColumns chooseColumns(const std::vector<std::string>& header, const CsvColumnMap& map,
                         std::string* missing);

// Factors to m/s, m (altitude, distance) for a unit; nothing for a unit that
// does not fit the role. Throttle and brake give 0.01 for "%".
std::optional<double> unitFactor(CsvRole role, std::string_view canonical);

}  // namespace ralvio::Import
