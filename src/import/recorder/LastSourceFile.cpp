/*
 * Takes single values out of the recorder's text files, either from a tab-separated field at a
 * fixed place or from the line after a marker. The functions in LastSourceText work on lines
 * already read and show nothing. The Read functions load the file anew on each call, tell the user
 * when that fails, and then return a neutral value: an empty name, 0 or a factor of 1.
 */
#include "import/recorder/LastSourceFile.h"

#include <cmath>
#include <filesystem>

#include "common/Numbers.h"
#include "common/TextLines.h"
#include "import/recorder/RecorderSettings.h"
#include "platform/UserDialogs.h"

namespace ralvio::Import {

namespace {

using Lines = LastSourceText::Lines;

// The line after the first one for which `marker` holds, from line `from` on;
// *at gets the marker's index. nullopt when the marker or its next line is missing.
template <typename Marker>
std::optional<std::string> lineAfter(const Lines& lines, std::size_t from, Marker marker,
                                     std::size_t* at = nullptr) {
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (!marker(lines[i])) continue;
        // Set even when the marker is the last line and nullopt follows; left alone when no marker
        // is found.
        if (at) *at = i;
        if (i + 1 >= lines.size()) return std::nullopt;
        return lines[i + 1];
    }
    return std::nullopt;
}

// A missing field, an unreadable one and a real 0 all give 0.
int32_t integerField(const std::string& line, int n) {
    return ParseWholeNumber(TabField(line, n)).value_or(0);
}

// Lines of the file named by `key`; nullopt when it is missing or unreadable
// (the message shown is `missing`, or the read error).
std::optional<Lines> readNamedFile(const RecorderSettings::Key& key, UserDialogs& dialogs,
                                   const std::string& missing) {
    const std::string path = RecorderSettings::localPath(RecorderSettings::read(key));
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        dialogs.showMessage(missing);
        return std::nullopt;
    }
    Lines lines;
    if (IoResult r = TextLines::readFile(path, lines); !r.ok) {
        dialogs.showMessage(r.message);
        return std::nullopt;
    }
    return lines;
}

std::optional<Lines> readLastSourceFile(UserDialogs& dialogs) {
    return readNamedFile(RecorderSettings::kLastSourceFile, dialogs, kLastSourceMissingMessage);
}

}  // namespace

// Fields count from 1. In "a", tab, tab, "c", field 2 is empty and field 3 is "c"; field 4 does
// not exist and is also returned as empty.
std::string TabField(std::string_view line, int n) {
    std::size_t start = 0;
    for (int i = 1; i < n; ++i) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) return {};
        start = tab + 1;
    }
    const std::size_t end = line.find('\t', start);
    return std::string(
        line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

namespace LastSourceText {

std::string defaultVideoName(const Lines& lines) {
    return lines.empty() ? std::string() : TabField(lines[0], 7);
}

int32_t projectTrip(const Lines& lines, std::string_view name) {
    static constexpr std::string_view kNames[] = {"tripAtFF", "tripAtStop", "tripAtSOM", "tripAtStartOfStage",
                                                  "tripAtEOM"};
    if (lines.size() < 3) return 0;
    // The names stand in the order of the fields, starting at field 2: "tripAtStop" has index 1
    // and is read from field 3. Reordering them would read the wrong trips, and the bound must
    // match their number.
    for (int i = 0; i < 5; ++i) {
        if (kNames[i] == name) return integerField(lines[2], i + 2);
    }
    return 0;
}

int32_t recordedLengthMs(const Lines& lines) {
    // The value is on the last line but one. The size test also keeps the unsigned subtraction
    // from wrapping round.
    return lines.size() < 2 ? 0 : integerField(lines[lines.size() - 2], 7);
}

std::optional<double> calibratedDx(const Lines& lines) {
    std::size_t dxAt = 0;
    const auto scaleLine = lineAfter(
        lines, 0, [](const std::string& l) { return l.rfind("dx:", 0) == 0; }, &dxAt);
    if (!scaleLine) return 1.0;
    // Starts behind the "dx:" line, so a "Calconstant:" before it is not used. The marker must be
    // the whole line here, while "dx:" need only begin it.
    const auto constantLine =
        lineAfter(lines, dxAt + 1, [](const std::string& l) { return l == "Calconstant:"; });
    if (!constantLine) return 1.0;
    const auto scale = ParseLeadingNumber(*scaleLine);
    const auto constant = ParseWholeNumber(*constantLine);
    if (!scale || !constant) return 1.0;
    // A constant of 0 is the only case that gives nullopt, so the caller can tell it from absent
    // or unreadable values, which give 1.
    if (*constant == 0) return std::nullopt;
    // A scale of 2.5 with a constant of 5000 gives 5.0. A product too large for a double becomes
    // infinite and falls back to 1.
    const double dx = *scale * 10000.0 / *constant;
    return std::isfinite(dx) ? dx : 1.0;
}

double unitFactor(const Lines& lines) {
    const auto line = lineAfter(lines, 0, [](const std::string& l) { return l == "unitTrip"; });
    const auto value = line ? ParseLeadingNumber(*line) : std::nullopt;
    // 0 metres a unit would divide every trip shown by 0.
    return value && *value != 0.0 && std::isfinite(*value) ? *value : 1.0;
}

}  // namespace LastSourceText

std::string ReadDefaultVideoName(UserDialogs& dialogs) {
    const auto lines = readLastSourceFile(dialogs);
    return lines ? LastSourceText::defaultVideoName(*lines) : std::string();
}

int32_t ReadProjectTrip(std::string_view name, UserDialogs& dialogs) {
    const auto lines = readLastSourceFile(dialogs);
    return lines ? LastSourceText::projectTrip(*lines, name) : 0;
}

// Returns 0 when the file cannot be read, the same value conversionTimes sets when data and video
// are not to be synchronized.
int32_t ReadRecordedLengthMs(UserDialogs& dialogs) {
    const auto lines = readLastSourceFile(dialogs);
    return lines ? LastSourceText::recordedLengthMs(*lines) : 0;
}

// An unreadable file gives 1 and not nullopt, which stays reserved for a calibration constant of
// 0.
std::optional<double> ReadCalibratedDx(UserDialogs& dialogs) {
    const auto lines = readLastSourceFile(dialogs);
    return lines ? LastSourceText::calibratedDx(*lines) : std::optional<double>(1.0);
}

double ReadUnitFactor(UserDialogs& dialogs) {
    // Read here only for the message, which shows the setting as it is stored; readNamedFile looks
    // up the path itself.
    const std::string value = RecorderSettings::read(RecorderSettings::kSetupFile);
    const auto lines =
        readNamedFile(RecorderSettings::kSetupFile, dialogs, "Setup file " + value + " for Kadex3 missing");
    return lines ? LastSourceText::unitFactor(*lines) : 1.0;
}

}  // namespace ralvio::Import
