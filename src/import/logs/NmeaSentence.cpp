/*
 * Turns one line of a log into an NmeaSentence. parseNmeaSentence checks the start and the
 * checksum, splits the body at its commas and lets a Decoder read the fields of the four known
 * types; fields are counted with the address as 0. The Decoder writes straight into the caller's
 * sentence, so after a Damaged result some members may already be set and none should be used. An
 * empty field and a garbled one are kept apart: the first mostly means "not given", the second
 * makes the sentence damaged.
 */
#include "import/logs/NmeaSentence.h"

#include <cmath>
#include <vector>

#include "import/logs/LogNumbers.h"
#include "import/logs/LogText.h"
#include "import/logs/LogTimes.h"

namespace ralvio::Import {

namespace {

// A nautical mile of 1852 m in 3600 s: 10 knots are about 5.14 m/s.
constexpr double kKnot = 1852.0 / 3600.0;  // m/s
constexpr double kFoot = 0.3048;           // m

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// False for empty text too, so a field that passes has at least one digit.
bool allDigits(std::string_view t) {
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return !t.empty();
}

// "hhmmss" with any fraction, as ms since midnight.
std::optional<int64_t> timeField(std::string_view t) {
    // The length test comes first because the pieces cut out below need six characters.
    // "123519.25" becomes "12:35:19.25"; what follows the sixth digit is judged by
    // parseTimeOfDayMs.
    if (t.size() < 6 || !allDigits(t.substr(0, 6))) return std::nullopt;
    std::string clock;
    clock.append(t.substr(0, 2)).append(":").append(t.substr(2, 2)).append(":").append(t.substr(4));
    const auto ms = parseTimeOfDayMs(clock);
    // The result must stay below one day, as it is added to a midnight later.
    if (!ms || *ms >= kDayMs) return std::nullopt;
    return ms;
}

// "ddmmyy": two-digit years from 80 are 19xx (GPS began in 1980), the others 20xx.
std::optional<int64_t> dateField(std::string_view t) {
    if (t.size() != 6 || !allDigits(t)) return std::nullopt;
    // Needs the six digits checked above. "230394" gives day 23, month 3 and yy 94, so 1994.
    const auto two = [&](std::size_t at) { return (t[at] - '0') * 10 + (t[at + 1] - '0'); };
    const int yy = two(4);
    return midnightMs(yy >= 80 ? 1900 + yy : 2000 + yy, two(2), two(0));
}

// "ddmm.mmmm" / "dddmm.mmmm" with its hemisphere letter, as signed degrees.
std::optional<double> angleField(std::string_view value, std::string_view hemisphere, char positive,
                                 char negative) {
    // The sign comes from the hemisphere letter alone, so a negative number is refused.
    const auto v = parseLogNumber(value);
    if (!v || *v < 0 || hemisphere.size() != 1 || (hemisphere[0] != positive && hemisphere[0] != negative))
        return std::nullopt;
    // Degrees and minutes share one number: 4807.038 gives 48 degrees and 7.038 minutes, which is
    // 48.1173 degrees, or -48.1173 with the negative letter.
    const double degrees = std::floor(*v / 100.0);
    const double minutes = *v - degrees * 100.0;
    if (minutes >= 60.0) return std::nullopt;
    const double angle = degrees + minutes / 60.0;
    return hemisphere[0] == negative ? -angle : angle;
}

// Empty fields are kept, since fields are found by their position: "a,,b" gives three. Even an
// empty body gives one field, so fields[0] exists. The views point into the text of the line and
// are valid only as long as it is.
std::vector<std::string_view> splitFields(std::string_view body) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = body.find(',', start);
        fields.push_back(
            body.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}

// Reads the fields of one sentence by index. Its methods return false once damaged() has stored
// the reason, and the first false ends the decoding. It holds references, so the fields and the
// sentence must outlive it.
class Decoder {
public:
    Decoder(const std::vector<std::string_view>& f, NmeaSentence& s, std::string* problem)
        : f_(f), s_(s), problem_(problem) {}

    // A field beyond the end reads as empty, so shorter sentences need no length checks: an RMC
    // without field 12 has no mode "N" and can still be a fix.
    std::string_view at(std::size_t i) const {
        return i < f_.size() ? trimBlanks(f_[i]) : std::string_view();
    }
    // Returns false whether or not the caller wants the text, so that a check can report and fail
    // in one return statement.
    bool damaged(std::string text) {
        if (problem_) *problem_ = std::move(text);
        return false;
    }
    // An empty time is no damage here and leaves timeOfDayMs unset; rmc() and gga() refuse it only
    // when there is a fix.
    bool time(std::size_t i) {
        if (at(i).empty()) return true;
        s_.timeOfDayMs = timeField(at(i));
        return s_.timeOfDayMs ? true : damaged("time " + excerpt(at(i)) + " is not hhmmss");
    }
    bool position(std::size_t i) {
        const auto lat = angleField(at(i), at(i + 1), 'N', 'S');
        if (!lat)
            return damaged("latitude " + excerpt(std::string(at(i)) + "," + std::string(at(i + 1))) +
                           " is not ddmm.mmmm,N/S");
        const auto lon = angleField(at(i + 2), at(i + 3), 'E', 'W');
        if (!lon)
            return damaged("longitude " + excerpt(std::string(at(i + 2)) + "," + std::string(at(i + 3))) +
                           " is not dddmm.mmmm,E/W");
        // Stored only after both angles were read, so a bad longitude leaves no latitude behind.
        s_.latitude = *lat;
        s_.longitude = *lon;
        return true;
    }
    // An optional number: empty leaves NaN.
    bool number(std::size_t i, const char* name, double scale, double& into) {
        if (at(i).empty()) return true;
        const auto v = parseLogNumber(at(i));
        if (!v) return damaged(std::string(name) + " " + excerpt(at(i)) + " is not a number");
        into = *v * scale;
        return true;
    }

    bool rmc() {
        if (!time(1)) return false;
        // Status A, and since NMEA 2.3 a mode that is not N (no fix).
        s_.fix = at(2) == "A" && at(12) != "N";
        // Without a fix the remaining fields are not looked at, so empty position fields are no
        // damage; a date in such a sentence is not taken either.
        if (!s_.fix) return true;
        if (!s_.timeOfDayMs) return damaged("a fix without a time");
        if (!position(3) || !number(7, "speed", kKnot, s_.speed)) return false;
        if (!at(9).empty()) {
            s_.dateMs = dateField(at(9));
            if (!s_.dateMs) return damaged("date " + excerpt(at(9)) + " is not ddmmyy");
        }
        return true;
    }
    bool gga() {
        if (!time(1)) return false;
        // An empty or unreadable quality counts as no fix, not as damage.
        const auto quality = parseLogNumber(at(6));
        // 1..5 are fixes of kinds of precision, 6 dead reckoning; 7 is typed in by hand, 8 simulated.
        s_.fix = quality && *quality >= 1 && *quality <= 6;
        if (!s_.fix) return true;
        if (!s_.timeOfDayMs) return damaged("a fix without a time");
        if (!position(2)) return false;
        const std::string_view unit = at(10);
        if (!unit.empty() && unit != "M" && unit != "F")
            return damaged("height unit " + excerpt(unit) + " is not M");
        // An empty unit counts as metres. With "F", 100 becomes 30.48 m.
        return number(9, "height", unit == "F" ? kFoot : 1.0, s_.altitude);
    }
    bool vtg() {
        // NMEA 2.x: course,T,course,M,knots,N,km/h,K[,mode]; before 2.0 without the letters.
        const bool lettered = at(2) == "T" || at(4) == "M" || at(6) == "N" || at(8) == "K";
        // One letter in its place is enough to choose the layout.
        // "054.7,T,034.4,M,005.5,N,010.2,K" has knots in field 5 and km/h in field 7;
        // "054.7,034.4,005.5,010.2" has them in 3 and 4.
        const std::size_t knots = lettered ? 5 : 3, kmh = lettered ? 7 : 4;
        if (lettered && at(9) == "N") return true;  // the receiver says it has no valid data
        double fromKmh = kMissing, fromKnots = kMissing;
        if (!number(kmh, "speed", 1.0 / 3.6, fromKmh) || !number(knots, "speed", kKnot, fromKnots))
            return false;
        // Both speeds must be readable or empty, but km/h wins: 10.2 km/h gives 2.83 m/s. With
        // both empty the speed stays NaN.
        s_.speed = !std::isnan(fromKmh) ? fromKmh : fromKnots;
        return true;
    }
    bool zda() {
        if (!time(1)) return false;
        // A time without a date is accepted; a date with only some of its parts is damaged.
        if (at(2).empty() && at(3).empty() && at(4).empty()) return true;
        const auto d = parseLogNumber(at(2)), m = parseLogNumber(at(3)), y = parseLogNumber(at(4));
        // The ranges are checked before the casts, because converting a double that does not fit
        // in an int is undefined.
        if (d && m && y && *d == std::floor(*d) && *m == std::floor(*m) && *y == std::floor(*y) && *y >= 1 &&
            *y <= 9999 && *m >= 1 && *m <= 12 && *d >= 1 && *d <= 31)
            s_.dateMs = midnightMs(static_cast<int>(*y), static_cast<int>(*m), static_cast<int>(*d));
        return s_.dateMs ? true
                         : damaged("date " +
                                   excerpt(std::string(at(2)) + "," + std::string(at(3)) + "," +
                                           std::string(at(4))) +
                                   " is not dd,mm,yyyy");
    }

private:
    const std::vector<std::string_view>& f_;
    NmeaSentence& s_;
    std::string* problem_;
};

}  // namespace

SentenceResult parseNmeaSentence(std::string_view line, NmeaSentence& sentence, std::string* problem) {
    // The caller may reuse one object for every line, so nothing of the line before may remain.
    sentence = NmeaSentence{};
    line = trimBlanks(line);
    if (line.empty() || line[0] != '$') return SentenceResult::NotASentence;
    std::string_view body = line.substr(1);
    const std::size_t star = body.rfind('*');
    if (star != std::string_view::npos) {
        const std::string_view sum = trimBlanks(body.substr(star + 1));
        body = body.substr(0, star);
        unsigned computed = 0;
        // XOR of the bytes between '$' and '*'. The cast keeps a byte above 127 from setting bits
        // that two hex digits cannot express.
        for (char c : body) computed ^= static_cast<unsigned char>(c);
        if (sum.size() != 2 || hexDigit(sum[0]) < 0 || hexDigit(sum[1]) < 0 ||
            static_cast<unsigned>(hexDigit(sum[0]) * 16 + hexDigit(sum[1])) != computed)
            return SentenceResult::WrongChecksum;
        // A sentence without '*' is decoded as well, with hasChecksum false; readNmea decides
        // whether to take it.
        sentence.hasChecksum = true;
    }
    const std::vector<std::string_view> fields = splitFields(body);
    const std::string_view address = fields[0];
    // Talker (GP, GN, GL, GA, BD, ...) and type; proprietary sentences (P...) are others.
    if (address.size() != 5 || address[0] == 'P') return SentenceResult::Read;
    // The two talker letters are dropped, so "GPRMC" and "GNRMC" are read alike. A type not listed
    // below stays Other and still counts as Read.
    const std::string_view type = address.substr(2);
    Decoder decode(fields, sentence, problem);
    bool ok = true;
    if (type == "RMC") {
        sentence.type = NmeaSentence::Type::Rmc;
        ok = decode.rmc();
    } else if (type == "GGA") {
        sentence.type = NmeaSentence::Type::Gga;
        ok = decode.gga();
    } else if (type == "VTG") {
        sentence.type = NmeaSentence::Type::Vtg;
        ok = decode.vtg();
    } else if (type == "ZDA") {
        sentence.type = NmeaSentence::Type::Zda;
        ok = decode.zda();
    }
    return ok ? SentenceResult::Read : SentenceResult::Damaged;
}

}  // namespace ralvio::Import
