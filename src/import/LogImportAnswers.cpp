/*
 * Turns what a user types for a video import into numbers, a column map or a stage name. Number
 * answers pass through compact and withoutUnit first, so blanks, group marks and a unit are gone
 * before std::from_chars runs, and the parse must then use up all the remaining text. A number
 * that is refused comes back as nullopt and leaves the wording to the caller, while readColumnMap
 * brings its own message. Nothing is kept between calls, so their order is free.
 */
#include "import/LogImportAnswers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

#include "common/CompanionFiles.h"

namespace ralvio::Import {

namespace {

// 24 days make 2,073,600,000 ms, which still fits a signed 32-bit integer; 25 days would not.
constexpr int64_t kMaxOffsetMs = 24LL * 86'400'000;

std::string trimmed(std::string_view text) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The text without blanks and digit group marks, with a typographic minus as '-'.
std::string compact(std::string_view text) {
    std::string s;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 3, "\xE2\x88\x92") == 0) {  // U+2212 MINUS SIGN
            s += '-';
            // The sign is three bytes long: two are skipped here and the third by the loop's own
            // step.
            i += 2;
            continue;
        }
        const char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c)) || c == '_' || c == '\'') continue;
        s += c;
    }
    return s;
}

// `s` without a trailing unit word (case ignored).
std::string withoutUnit(std::string s, std::string_view unit) {
    const std::string l = lower(s);
    // The text must be longer than the unit, so a bare "ms" stays as it is and fails as a number
    // instead of passing for an empty answer.
    if (l.size() > unit.size() && l.compare(l.size() - unit.size(), unit.size(), unit) == 0)
        s.resize(s.size() - unit.size());
    return s;
}

std::optional<double> readNumber(std::string_view text) {
    std::string s = withoutUnit(compact(text), "m");
    // A comma is always a decimal sign: "1,500" reads as 1.5, and "1,500.5" ends up with two
    // points and is refused.
    std::replace(s.begin(), s.end(), ',', '.');
    // std::from_chars accepts a leading minus but no plus.
    if (!s.empty() && s.front() == '+') s.erase(0, 1);
    if (s.empty()) return std::nullopt;
    double v = 0.0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end check refuses trailing text such as "2km"; the finite check is needed because
    // std::from_chars also parses "inf" and "nan".
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<CsvRole> roleOf(const std::string& name) {
    static const std::pair<const char*, CsvRole> aliases[] = {{"lat", CsvRole::Latitude},
                                                              {"lon", CsvRole::Longitude},
                                                              {"lng", CsvRole::Longitude},
                                                              {"alt", CsvRole::Altitude},
                                                              {"height", CsvRole::Altitude}};
    // Compares exactly, so the caller has to pass the name in lower case.
    for (std::size_t r = 0; r < kCsvRoles; ++r)
        if (name == roleName(static_cast<CsvRole>(r))) return static_cast<CsvRole>(r);
    for (const auto& [alias, role] : aliases)
        if (name == alias) return role;
    return std::nullopt;
}

std::string roleList() {
    std::string out;
    for (std::size_t r = 0; r < kCsvRoles; ++r) {
        if (r > 0) out += r + 1 == kCsvRoles ? " or " : ", ";
        out += roleName(static_cast<CsvRole>(r));
    }
    return out;
}

}  // namespace

std::optional<double> readDxAnswer(std::string_view text) {
    const std::optional<double> v = readNumber(text);
    if (!v || !(*v > 0.0)) return std::nullopt;
    return v;
}

std::optional<double> readMetresAnswer(std::string_view text) {
    const std::optional<double> v = readNumber(text);
    if (!v || *v < 0.0) return std::nullopt;
    return v;
}

std::optional<int64_t> readOffsetAnswer(std::string_view text) {
    std::string s = withoutUnit(compact(text), "ms");
    // An answer of blanks alone is empty by now and also means no offset.
    if (s.empty()) return 0;
    if (s.front() == '+') s.erase(0, 1);
    int64_t v = 0;
    // Parsing as an integer stops at a point, so "1.5" leaves ".5" over and is refused, not
    // rounded.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || v > kMaxOffsetMs || v < -kMaxOffsetMs)
        return std::nullopt;
    return v;
}

ColumnMapAnswer readColumnMap(std::string_view text) {
    ColumnMapAnswer answer;
    CsvColumnMap map;
    std::size_t from = 0;
    // With <= an empty text still gets one pass, whose blank entry is skipped; after the last
    // entry `from` is one past the size and ends the loop.
    while (from <= text.size()) {
        std::size_t to = text.find_first_of(",;", from);
        if (to == std::string_view::npos) to = text.size();
        const std::string entry = trimmed(text.substr(from, to - from));
        from = to + 1;
        if (entry.empty()) continue;
        // Splits at the first '=', so a header may itself contain one: "time=t=0" names the column
        // "t=0".
        const std::size_t eq = entry.find('=');
        const std::string role = eq == std::string::npos ? "" : lower(trimmed(entry.substr(0, eq)));
        const std::string header = eq == std::string::npos ? "" : trimmed(entry.substr(eq + 1));
        if (eq == std::string::npos || role.empty() || header.empty()) {
            answer.message = "The column map entry \"" + entry +
                             "\" is not of the form role=column, such as latitude=Lat. Not imported";
            return answer;
        }
        const std::optional<CsvRole> r = roleOf(role);
        if (!r) {
            answer.message =
                "The column map names \"" + role + "\", which is none of " + roleList() + ". Not imported";
            return answer;
        }
        map[*r] = header;
    }
    // Set only once every entry has passed, so callers can tell an empty map from a refused one.
    answer.map = map;
    return answer;
}

std::string stageNameOfVideo(std::string_view videoPath) {
    std::string name = Companion::bareFileName(videoPath);
    const std::size_t dot = name.rfind('.');
    // A leading dot is no extension: ".mp4" stays whole, while "run.1.mp4" becomes "run.1".
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

}  // namespace ralvio::Import
