/*
 * Turns a CSV header line into a column index and a unit for each role, and units into factors.
 * chooseColumns takes every header name apart with splitHeaderName, which asks canonicalUnit for
 * the unit, then gives roles to the columns the user's map names, and the remaining roles to
 * columns whose key stands in kAliases. The units it returns are meant for unitFactor, and the two
 * agree through the canonical spellings of kUnits. The functions share nothing but constant
 * tables, and a role without a column keeps index -1.
 */
#include "import/logs/CsvColumns.h"

#include <cctype>

namespace ralvio::Import {

namespace {

// A key must be spelled as lettersAndDigits writes it, lower case without blanks or signs, or it
// cannot match. Entries such as "speedkmh" serve headers written as one word ("SpeedKmh"), where
// splitHeaderName finds no separate unit and the alias has to supply it.
struct Alias {
    const char* key;
    CsvRole role;
    int rank;          // lower is the likelier name when several columns could be it
    const char* unit;  // the unit the name itself says, or ""
};

// The usual header names, as splitHeaderName gives their words.
constexpr Alias kAliases[] = {
    {"time", CsvRole::Time, 0, ""},
    {"timestamp", CsvRole::Time, 1, ""},
    {"utctime", CsvRole::Time, 2, ""},
    {"timeutc", CsvRole::Time, 2, ""},
    {"gpstime", CsvRole::Time, 3, ""},
    {"datetime", CsvRole::Time, 4, ""},
    {"utc", CsvRole::Time, 5, ""},
    {"elapsedtime", CsvRole::Time, 6, ""},
    {"elapsed", CsvRole::Time, 6, ""},
    {"timesec", CsvRole::Time, 7, "s"},
    {"timems", CsvRole::Time, 7, "ms"},
    {"seconds", CsvRole::Time, 8, "s"},
    {"secs", CsvRole::Time, 8, "s"},
    {"sec", CsvRole::Time, 8, "s"},
    {"millis", CsvRole::Time, 8, "ms"},
    {"milliseconds", CsvRole::Time, 8, "ms"},
    {"ms", CsvRole::Time, 8, "ms"},
    {"t", CsvRole::Time, 9, ""},
    {"date", CsvRole::Time, 10, ""},

    {"lat", CsvRole::Latitude, 0, ""},
    {"latitude", CsvRole::Latitude, 0, ""},
    {"gpslat", CsvRole::Latitude, 1, ""},
    {"gpslatitude", CsvRole::Latitude, 1, ""},
    {"positionlat", CsvRole::Latitude, 2, ""},

    {"lon", CsvRole::Longitude, 0, ""},
    {"lng", CsvRole::Longitude, 0, ""},
    {"long", CsvRole::Longitude, 0, ""},
    {"longitude", CsvRole::Longitude, 0, ""},
    {"gpslon", CsvRole::Longitude, 1, ""},
    {"gpslng", CsvRole::Longitude, 1, ""},
    {"gpslong", CsvRole::Longitude, 1, ""},
    {"gpslongitude", CsvRole::Longitude, 1, ""},
    {"positionlong", CsvRole::Longitude, 2, ""},
    {"positionlon", CsvRole::Longitude, 2, ""},

    {"altitude", CsvRole::Altitude, 0, ""},
    {"alt", CsvRole::Altitude, 0, ""},
    {"elevation", CsvRole::Altitude, 1, ""},
    {"ele", CsvRole::Altitude, 1, ""},
    {"height", CsvRole::Altitude, 2, ""},
    {"gpsaltitude", CsvRole::Altitude, 3, ""},
    {"gpsalt", CsvRole::Altitude, 3, ""},
    {"gpsheight", CsvRole::Altitude, 3, ""},
    {"altitudemsl", CsvRole::Altitude, 4, ""},
    {"altmsl", CsvRole::Altitude, 4, ""},

    {"speed", CsvRole::Speed, 0, ""},
    {"gpsspeed", CsvRole::Speed, 1, ""},
    {"groundspeed", CsvRole::Speed, 2, ""},
    {"gps2dspeed", CsvRole::Speed, 2, ""},
    {"velocity", CsvRole::Speed, 3, ""},
    {"vel", CsvRole::Speed, 4, ""},
    {"spd", CsvRole::Speed, 4, ""},
    {"speedkmh", CsvRole::Speed, 5, "km/h"},
    {"speedkph", CsvRole::Speed, 5, "km/h"},
    {"speedmph", CsvRole::Speed, 5, "mph"},
    {"speedms", CsvRole::Speed, 5, "m/s"},
    {"speedmps", CsvRole::Speed, 5, "m/s"},
    {"kmh", CsvRole::Speed, 6, "km/h"},
    {"kph", CsvRole::Speed, 6, "km/h"},
    {"mph", CsvRole::Speed, 6, "mph"},

    {"distance", CsvRole::Distance, 0, ""},
    {"dist", CsvRole::Distance, 1, ""},
    {"odometer", CsvRole::Distance, 2, ""},
    {"totaldistance", CsvRole::Distance, 2, ""},
    {"gpsdistance", CsvRole::Distance, 2, ""},
    {"trip", CsvRole::Distance, 3, ""},

    {"throttle", CsvRole::Throttle, 0, ""},
    {"throttleposition", CsvRole::Throttle, 1, ""},
    {"throttlepos", CsvRole::Throttle, 1, ""},
    {"throttlepct", CsvRole::Throttle, 1, "%"},
    {"tps", CsvRole::Throttle, 2, ""},
    {"accelerator", CsvRole::Throttle, 3, ""},
    {"acceleratorpedal", CsvRole::Throttle, 3, ""},
    {"gas", CsvRole::Throttle, 4, ""},
    {"pedal", CsvRole::Throttle, 5, ""},

    {"brake", CsvRole::Brake, 0, ""},
    {"brakepedal", CsvRole::Brake, 1, ""},
    {"brakeposition", CsvRole::Brake, 1, ""},
    {"brakepos", CsvRole::Brake, 1, ""},
    {"brakepct", CsvRole::Brake, 1, "%"},
};

// Spellings are lower case and without blanks, as canonicalUnit compares them. The canonical forms
// are the strings unitFactor tests, so a new one needs a case there too, or its columns are
// refused.
struct UnitForm {
    const char* text;
    const char* canonical;
};
// "\xC2\xB0" is the degree sign in UTF-8. "utc" is no measure, but listed here it lets "time_utc"
// split into "time" and "utc".
constexpr UnitForm kUnits[] = {
    {"s", "s"},        {"sec", "s"},       {"secs", "s"},       {"second", "s"},       {"seconds", "s"},
    {"ms", "ms"},      {"msec", "ms"},     {"millis", "ms"},    {"millisecond", "ms"}, {"milliseconds", "ms"},
    {"km/h", "km/h"},  {"kmh", "km/h"},    {"kph", "km/h"},     {"kmph", "km/h"},      {"km/hr", "km/h"},
    {"m/s", "m/s"},    {"mps", "m/s"},     {"m/sec", "m/s"},    {"mph", "mph"},        {"mi/h", "mph"},
    {"kn", "kn"},      {"kt", "kn"},       {"kts", "kn"},       {"knot", "kn"},        {"knots", "kn"},
    {"m", "m"},        {"meter", "m"},     {"meters", "m"},     {"metre", "m"},        {"metres", "m"},
    {"km", "km"},      {"ft", "ft"},       {"feet", "ft"},      {"mi", "mi"},          {"mile", "mi"},
    {"miles", "mi"},   {"%", "%"},         {"pct", "%"},        {"percent", "%"},      {"deg", "deg"},
    {"degree", "deg"}, {"degrees", "deg"}, {"\xC2\xB0", "deg"}, {"utc", "utc"},
};

// The casts to unsigned char matter: bytes above 127 are negative where char is signed, and
// isspace and tolower must not be given those.
std::string lowerTrimmed(std::string_view text) {
    std::size_t a = 0, b = text.size();
    while (a < b && std::isspace(static_cast<unsigned char>(text[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(text[b - 1]))) --b;
    std::string out(text.substr(a, b - a));
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string lettersAndDigits(std::string_view text) {
    std::string out;
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// The names stand in the order of CsvRole's enumerators, which index them unchecked; a new role
// needs its name at the same place.
std::string roleName(CsvRole role) {
    static const char* const kNames[] = {"time",  "latitude", "longitude", "altitude",
                                         "speed", "distance", "throttle",  "brake"};
    return kNames[static_cast<std::size_t>(role)];
}

std::string canonicalUnit(std::string_view unit) {
    std::string text = lowerTrimmed(unit);
    // Blanks inside go too, so "km / h" is found as "km/h".
    std::erase(text, ' ');
    for (const UnitForm& form : kUnits)
        if (text == form.text) return form.canonical;
    return {};
}

HeaderName splitHeaderName(std::string_view name) {
    const std::string text = lowerTrimmed(name);
    // A unit in the last pair of brackets.
    const std::size_t close = text.find_last_of(")]");
    // The last closing bracket is paired with the nearest opening one of its kind before it. In
    // "gps (lat.) [deg]" that is "[deg]": the unit is "deg" and the rest gives "gpslat". Brackets
    // without a known unit, as in "speed (gps)", fall through and stay part of the key,
    // "speedgps".
    if (close != std::string::npos) {
        const char open = text[close] == ')' ? '(' : '[';
        const std::size_t start = text.rfind(open, close);
        if (start != std::string::npos) {
            const std::string unit =
                canonicalUnit(std::string_view(text).substr(start + 1, close - start - 1));
            if (!unit.empty())
                return {lettersAndDigits(text.substr(0, start) + text.substr(close + 1)), unit};
        }
    }
    // A unit as the last word: "speed_kmh", "Time ms", "alt-m".
    const std::size_t cut = text.find_last_of(" _-");
    // The tests of cut and key keep a name that is nothing but a unit whole: "_ms" has its cut at
    // 0 and ends as the key "ms", which kAliases knows as a time.
    if (cut != std::string::npos && cut > 0) {
        const std::string unit = canonicalUnit(std::string_view(text).substr(cut + 1));
        const std::string key = lettersAndDigits(text.substr(0, cut));
        if (!unit.empty() && !key.empty()) return {key, unit};
    }
    return {lettersAndDigits(text), {}};
}

CsvColumns chooseColumns(const std::vector<std::string>& header, const CsvColumnMap& map,
                         std::string* missing) {
    CsvColumns chosen;
    std::array<int, kCsvRoles> bestRank;
    bestRank.fill(1 << 30);
    std::vector<HeaderName> names;
    names.reserve(header.size());
    for (const std::string& h : header) names.push_back(splitHeaderName(h));

    for (std::size_t r = 0; r < kCsvRoles; ++r) {
        if (map.names[r].empty()) continue;
        // The map's name is compared with the whole header text, not with its key, so a column
        // headed "Speed (km/h)" has to be named with its unit. The first of several equal headers
        // wins, as the loop stops once the index is set.
        const std::string wanted = lowerTrimmed(map.names[r]);
        for (std::size_t c = 0; c < header.size() && chosen.index[r] < 0; ++c) {
            if (lowerTrimmed(header[c]) != wanted) continue;
            chosen.index[r] = static_cast<int>(c);
            chosen.unit[r] = names[c].unit;
        }
        // The first name not found is the one reported. Its role stays at -1, because the second
        // pass leaves roles the map names alone.
        if (chosen.index[r] < 0 && missing && missing->empty()) *missing = map.names[r];
    }
    for (std::size_t c = 0; c < names.size(); ++c) {
        for (const Alias& alias : kAliases) {
            const auto r = static_cast<std::size_t>(alias.role);
            // An equal rank does not replace, so the leftmost of two equally likely names stays.
            // With "GPS Speed,Speed" column 0 is taken at rank 1 and then gives way to column 1 at
            // rank 0.
            if (!map.names[r].empty() || names[c].key != alias.key || alias.rank >= bestRank[r]) continue;
            bool taken = false;  // a column the map gave to another role is not guessed again
            for (std::size_t o = 0; o < kCsvRoles; ++o)
                taken = taken || (!map.names[o].empty() && chosen.index[o] == static_cast<int>(c));
            if (taken) continue;
            bestRank[r] = alias.rank;
            chosen.index[r] = static_cast<int>(c);
            // The header's own unit goes before the alias's: "TimeMs" has none of its own and gets
            // "ms" from its alias.
            chosen.unit[r] = names[c].unit.empty() ? alias.unit : names[c].unit;
        }
    }
    return chosen;
}

// An empty unit gives 1, the value being taken as in the base unit already, while nullopt says the
// unit is of another kind, such as "km" for a speed. For example, 90 km/h times 1/3.6 is 25 m/s,
// and 50 % becomes 0.5.
std::optional<double> unitFactor(CsvRole role, std::string_view canonical) {
    const std::string_view u = canonical;
    switch (role) {
        case CsvRole::Speed:
            if (u.empty() || u == "m/s" || u == "ms") return 1.0;  // "Speed_ms" is m/s
            if (u == "km/h") return 1.0 / 3.6;
            if (u == "mph") return 0.44704;
            if (u == "kn") return 1852.0 / 3600.0;
            return std::nullopt;
        case CsvRole::Altitude:
            if (u.empty() || u == "m") return 1.0;
            if (u == "ft") return 0.3048;
            return std::nullopt;
        case CsvRole::Distance:
            if (u.empty() || u == "m") return 1.0;
            if (u == "km") return 1000.0;
            if (u == "mi") return 1609.344;
            if (u == "ft") return 0.3048;
            return std::nullopt;
        case CsvRole::Throttle:
        case CsvRole::Brake:
            if (u.empty()) return 1.0;
            if (u == "%") return 0.01;
            return std::nullopt;
        case CsvRole::Latitude:
        case CsvRole::Longitude:
            if (u.empty() || u == "deg") return 1.0;
            return std::nullopt;
        case CsvRole::Time:
            // Time factors lead to milliseconds. An empty unit and "utc" say nothing of the scale,
            // so their 1 merely accepts the column.
            if (u.empty() || u == "utc") return 1.0;
            if (u == "s") return 1000.0;
            if (u == "ms") return 1.0;
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace ralvio::Import
