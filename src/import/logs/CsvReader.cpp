/*
 * Reads a telemetry CSV from a device into a Track. run() first looks for the header, which fixes
 * the separator and the columns, then settles the units, then turns rows into points while
 * nextLine supplies the lines. Values are scaled as they are read, but numeric times and pedal
 * values are judged by the whole column, so finishTimes and finishPedal work on the stored points
 * after the last row. A malformed row fails the import with its line number, unless it is a last
 * line without a line end, which is left out with a note.
 */
#include "import/logs/CsvReader.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "import/logs/CsvFields.h"
#include "import/logs/LineReader.h"
#include "import/logs/LogNumbers.h"
#include "import/logs/LogText.h"
#include "import/logs/LogTimes.h"

namespace ralvio::Import {

namespace {

// A record longer than this is no telemetry row (a file without line ends,
// or not text at all).
constexpr std::size_t kMaxRecordBytes = 1024 * 1024;
// The header line is looked for among the first lines that are not blank.
constexpr int kHeaderSearchLines = 50;
// Times beyond this are no log's (and would not fit milliseconds in 64 bits).
constexpr double kMaxTimeMs = 1e17;
// Tried in this order on each candidate line; the first that yields a usable header stands for the
// whole file.
constexpr char kSeparators[] = {',', ';', '\t'};

// How the time cells are written. None lasts until the first time cell that is not empty; the form
// found there holds for the rest of the file.
enum class TimeForm { None, DateTime, TimeOfDay, Number };

bool blankLine(std::string_view line) {
    return trimBlanks(line).empty();
}

// Degrees, perhaps with a hemisphere letter before or after ("50.1N", "W 7.2").
std::optional<double> coordinate(std::string_view text, char positive, char negative, bool decimalComma) {
    text = trimBlanks(text);
    int sign = 1;
    const auto letter = [&](char c) {
        // Clearing bit 0x20 makes an ASCII lower-case letter a capital, so 'n' matches 'N';
        // positive and negative must be passed as capitals.
        const char u = static_cast<char>(c & ~0x20);
        return u == positive || u == negative ? u : '\0';
    };
    if (!text.empty() && letter(text.back())) {
        sign = letter(text.back()) == negative ? -1 : 1;
        text.remove_suffix(1);
    } else if (!text.empty() && letter(text.front())) {
        sign = letter(text.front()) == negative ? -1 : 1;
        text.remove_prefix(1);
    }
    const auto v = parseLogNumber(text, decimalComma);
    if (!v) return std::nullopt;
    if (sign < 0 && *v < 0) return std::nullopt;  // "-50.1S" says it twice
    return sign * *v;
}

std::string columnList(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size() && i < 12; ++i) out += (i ? ", " : "") + excerpt(names[i], 30);
    if (names.size() > 12) out += ", ...";
    return out;
}

// The upper middle for an even count: 1, 2, 3, 4 give 3. No values give 0, which finishTimes
// relies on when the log has no two rising times.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto mid = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), mid, values.end());
    return *mid;
}

// One reading of one file: the members carry state from the header to the last row, so run() is
// for a single call per object. The device, settings and track are held by reference and must
// outlive it.
class CsvReading {
public:
    CsvReading(QIODevice& in, const CsvSettings& settings, Track& track)
        : in_(in),
          settings_(settings),
          track_(track),
          lines_(in, kMaxRecordBytes),
          cutShort_("rows cut short were left out") {}

    IoResult run();

private:
    enum class Next { Record, End, Failed, TooLong };
    Next nextLine();
    IoResult findHeader();
    IoResult checkUnits();
    bool unitsLine(const std::vector<std::string>& fields);
    // Reads the row in fields_ (joined lines done); an empty string when it is fine.
    std::string readRow(int64_t line);
    std::string readTime(std::string_view text, TrackPoint& point, double& raw);
    IoResult finishTimes();
    IoResult finishPedal(CsvRole role);
    std::string place(int64_t line) const { return placeText(track_, line); }
    // The role must have a column; with index -1 the lookup in header_ would be out of range.
    std::string column(CsvRole role) const {
        return "column " + excerpt(header_[static_cast<std::size_t>(columns_[role])], 30);
    }

    QIODevice& in_;
    const CsvSettings& settings_;
    Track& track_;
    LineReader lines_;
    NoteList cutShort_;
    std::string record_;
    // The line read last. While a quoted field is being joined it runs ahead of the row's first
    // line, which run() keeps in a variable of its own.
    int64_t recordLine_ = 0;
    bool recordUnended_ = false;

    char separator_ = ',';
    bool decimalComma_ = false;
    std::vector<std::string> header_;
    CsvColumns columns_;
    std::array<double, kCsvRoles> factor_{};
    // One past the highest chosen column: a row may lack trailing fields that no role uses, but
    // none before this.
    int neededFields_ = 0;
    std::vector<std::string> fields_;

    TimeForm timeForm_ = TimeForm::None;
    DayCounter days_;
    // The times as written, index for index with track_.points, and kMissing where a row has none.
    // Filled for TimeForm::Number, whose unit is settled at the end.
    std::vector<double> rawTimes_;
    // The largest pedal value and its line, for finishPedal; a line of 0 means no value yet.
    std::array<double, kCsvRoles> maxValue_{};
    std::array<int64_t, kCsvRoles> maxLine_{};
};

CsvReading::Next CsvReading::nextLine() {
    const LineReader::Status status = lines_.next();
    if (status == LineReader::Status::End) return Next::End;
    if (status == LineReader::Status::Failed) return Next::Failed;
    // Set before the TooLong case returns, since the callers' messages name this line.
    recordLine_ = lines_.lineNumber();
    if (status == LineReader::Status::TooLong) return Next::TooLong;
    record_.assign(lines_.line());
    recordUnended_ = lines_.lastLineUnended();
    return Next::Record;
}

// Tries the separators on each of the first lines that are not blank. Without a map, the first
// line giving both latitude and longitude is the header, so title lines above it are passed over.
// With a map, a line has to hold at least one named column; it is then taken for the header, and
// another named column or a position missing from it is an error rather than a reason to look
// further.
IoResult CsvReading::findHeader() {
    const std::string file = quotedPath(track_.file);
    const CsvColumnMap& map = settings_.columns;
    const bool named =
        std::any_of(map.names.begin(), map.names.end(), [](const std::string& n) { return !n.empty(); });
    std::vector<std::string> firstFields;
    std::vector<std::string> fields;
    for (int seen = 0; seen < kHeaderSearchLines;) {
        const Next next = nextLine();
        if (next == Next::Failed) return readFailure(track_.file, in_);
        if (next == Next::TooLong)
            return IoResult::failure(place(recordLine_) +
                                     " is longer than 1 MB: this is not a CSV file of telemetry");
        if (next == Next::End) break;
        if (blankLine(record_)) continue;
        ++seen;
        for (char separator : kSeparators) {
            splitCsvRecord(record_, separator, fields);
            if (fields.size() < 2) continue;
            if (firstFields.empty()) firstFields = fields;
            // Fresh for each trial, as chooseColumns writes to it only while it is empty.
            std::string missing;
            const CsvColumns columns = chooseColumns(fields, map, &missing);
            bool anyNamed = false;  // the line holds a column the map names: it is the header
            for (std::size_t r = 0; r < kCsvRoles; ++r)
                anyNamed = anyNamed || (!map.names[r].empty() && columns.index[r] >= 0);
            const bool position = columns[CsvRole::Latitude] >= 0 && columns[CsvRole::Longitude] >= 0;
            if (named && anyNamed && !missing.empty())
                return IoResult::failure(file + " has no column " + excerpt(missing, 60) + " (line " +
                                         std::to_string(recordLine_) + " has " + columnList(fields) + ")");
            if (named && anyNamed && !position) {
                const CsvRole lacking =
                    columns[CsvRole::Latitude] < 0 ? CsvRole::Latitude : CsvRole::Longitude;
                return IoResult::failure(file + " has no " + roleName(lacking) +
                                         " column that could be told (line " + std::to_string(recordLine_) +
                                         " has " + columnList(fields) + "); name it in the column map");
            }
            if (!position || (named && !anyNamed)) continue;
            separator_ = separator;
            // Where the comma separates fields it cannot be a decimal sign as well; with ';' or a
            // tab, "50,1" may be a number.
            decimalComma_ = separator != ',';
            header_ = fields;
            columns_ = columns;
            return IoResult::success();
        }
    }
    if (named) {
        for (std::size_t r = 0; r < kCsvRoles; ++r)
            if (!map.names[r].empty())
                return IoResult::failure(file + " has no column " + excerpt(map.names[r], 60) +
                                         (firstFields.empty()
                                              ? std::string(" (it has no line of columns)")
                                              : " (its first line has " + columnList(firstFields) + ")"));
    }
    return IoResult::failure(file + " has no header line naming its latitude and longitude columns" +
                             (firstFields.empty() ? std::string(" (it has no line of columns)")
                                                  : " (its first line has " + columnList(firstFields) + ")"));
}

// True for a line such as "s,deg,deg,km/h". One cell that is no unit, say a number, makes it a
// data row, and a line of empty cells is no units line either.
bool CsvReading::unitsLine(const std::vector<std::string>& fields) {
    bool any = false;
    for (const std::string& f : fields) {
        if (trimBlanks(f).empty()) continue;
        if (canonicalUnit(f).empty()) return false;
        any = true;
    }
    return any;
}

// Runs after the header and again after a units line, so repeating it must do no harm: factors are
// overwritten and neededFields_ comes to the same maximum. readRow does not use the time factor;
// asking for it here refuses a column such as "Time (km)".
IoResult CsvReading::checkUnits() {
    const CsvColumnMap& map = settings_.columns;
    for (std::size_t r = 0; r < kCsvRoles; ++r) {
        const auto role = static_cast<CsvRole>(r);
        if (columns_.index[r] < 0) continue;
        neededFields_ = std::max(neededFields_, columns_.index[r] + 1);
        std::string unit = columns_.unit[r];
        if (role == CsvRole::Speed && map.speedUnit != SpeedUnit::FromHeader) {
            static const char* const kUnits[] = {"", "m/s", "km/h", "mph", "kn"};
            unit = kUnits[static_cast<int>(map.speedUnit)];
        }
        const auto factor = unitFactor(role, unit);
        if (!factor)
            return IoResult::failure(quotedPath(track_.file) + ": " + column(role) + " is in " + unit +
                                     ", not a unit of " + roleName(role));
        factor_[r] = *factor;
        // Written back so that a speed unit from the settings counts as given: a units line then
        // does not replace it, and run() adds no note about a missing unit.
        columns_.unit[r] = unit;
    }
    return IoResult::success();
}

std::string CsvReading::readTime(std::string_view text, TrackPoint& point, double& raw) {
    TimeForm form = TimeForm::Number;
    // The date is tested before the colon, because an ISO date and time holds colons too: "yyyy-"
    // has its '-' at index 4, while "10:15:30" goes by the colon.
    if (text.size() > 4 && text[4] == '-')
        form = TimeForm::DateTime;
    else if (text.find(':') != std::string_view::npos)
        form = TimeForm::TimeOfDay;
    if (settings_.columns.timeUnit != TimeUnit::FromValues) form = TimeForm::Number;
    // The first time cell decides; a later one that does not fit is reported, so two time scales
    // are not mixed in one track.
    if (timeForm_ == TimeForm::None) timeForm_ = form;
    const std::string bad = "time " + excerpt(text) + " is not ";
    switch (timeForm_) {
        case TimeForm::DateTime: {
            const auto ms = parseIsoDateTimeMs(text);
            if (!ms) return bad + "an ISO 8601 date and time like those before it";
            point.timeMs = *ms;
            break;
        }
        case TimeForm::TimeOfDay: {
            const auto ms = parseTimeOfDayMs(text);
            if (!ms) return bad + "a time of day (hh:mm:ss) like those before it";
            point.timeMs = days_.fromFirstMidnight(*ms);
            break;
        }
        case TimeForm::Number: {
            const auto v = parseLogNumber(text, decimalComma_);
            if (!v) return bad + "a number like those before it";
            // The unit may still be unknown here, so the number goes back through raw and
            // point.timeMs is left to finishTimes.
            raw = *v;
            break;
        }
        case TimeForm::None:
            break;
    }
    return {};
}

std::string CsvReading::readRow(int64_t line) {
    if (static_cast<int>(fields_.size()) < neededFields_)
        return "it has " + std::to_string(fields_.size()) + (fields_.size() == 1 ? " field" : " fields") +
               ", the header " + std::to_string(header_.size());
    // The point joins the track at the end of the method, so a row that returns a problem leaves
    // no point behind.
    TrackPoint point;
    point.origin = line;
    double rawTime = kMissing;
    for (std::size_t r = 0; r < kCsvRoles; ++r) {
        const int index = columns_.index[r];
        if (index < 0) continue;
        const auto role = static_cast<CsvRole>(r);
        const std::string_view text = trimBlanks(fields_[static_cast<std::size_t>(index)]);
        if (text.empty()) continue;
        if (role == CsvRole::Time) {
            const std::string problem = readTime(text, point, rawTime);
            if (!problem.empty()) return problem;
            continue;
        }
        std::optional<double> v;
        if (role == CsvRole::Latitude)
            v = coordinate(text, 'N', 'S', decimalComma_);
        else if (role == CsvRole::Longitude)
            v = coordinate(text, 'E', 'W', decimalComma_);
        else
            v = parseLogNumber(text, decimalComma_);
        if (!v) return roleName(role) + " " + excerpt(text) + " is not a number";
        const double value = *v * factor_[r];
        switch (role) {
            case CsvRole::Latitude:
                point.latitude = value;
                break;
            case CsvRole::Longitude:
                point.longitude = value;
                break;
            case CsvRole::Altitude:
                point.altitude = value;
                break;
            case CsvRole::Speed:
                point.speed = value;
                break;
            case CsvRole::Distance:
                point.distance = value;
                break;
            case CsvRole::Throttle:
                point.throttle = value;
                break;
            case CsvRole::Brake:
                point.brake = value;
                break;
            case CsvRole::Time:
                break;
        }
        // A maxLine_ of 0 lets the first value in even when it is negative, so the initial 0 of
        // maxValue_ does not count as a reading.
        if ((role == CsvRole::Throttle || role == CsvRole::Brake) &&
            (maxLine_[r] == 0 || value > maxValue_[r])) {
            maxValue_[r] = value;
            maxLine_[r] = line;
        }
    }
    track_.points.push_back(point);
    if (timeForm_ == TimeForm::Number) {
        // Rows before the first time cell added points but no raw time. If the first two rows have
        // none, the third finds 3 points and 0 times, pads to 2 and appends its own.
        rawTimes_.resize(track_.points.size() - 1, kMissing);
        rawTimes_.push_back(rawTime);
    }
    return {};
}

IoResult CsvReading::finishTimes() {
    // Times of day count from a midnight without a date, hence not absolute; ISO dates keep the
    // true set in run().
    if (timeForm_ == TimeForm::TimeOfDay) {
        track_.timesAbsolute = false;
        track_.timesOfDay = true;
    }
    if (timeForm_ != TimeForm::Number) return IoResult::success();
    // A last row cut short can set the form to Number without adding a point, so the list may
    // still be shorter than the points.
    rawTimes_.resize(track_.points.size(), kMissing);
    double first = kMissing;
    bool fractions = false;
    std::vector<double> steps;
    double last = kMissing;
    for (double v : rawTimes_) {
        if (std::isnan(v)) continue;
        if (std::isnan(first)) first = v;
        fractions = fractions || v != std::floor(v);
        if (!std::isnan(last) && v > last && steps.size() < 1000) steps.push_back(v - last);
        last = v;
    }
    if (std::isnan(first)) return IoResult::success();
    const std::string columnName = column(CsvRole::Time);
    std::string unit = columns_.unit[static_cast<std::size_t>(CsvRole::Time)];
    if (settings_.columns.timeUnit == TimeUnit::Seconds) unit = "s";
    if (settings_.columns.timeUnit == TimeUnit::Milliseconds) unit = "ms";
    const bool guessed = unit != "s" && unit != "ms";
    if (guessed) {
        // A first time of 1.7e12 is read as milliseconds and 1.7e9 as seconds, both since 1970;
        // 12.5 is seconds because of its fraction. Small whole numbers go by their usual step: 0,
        // 100, 200 has a median step of 100 and is milliseconds, while 0, 1, 2 is seconds.
        if (std::fabs(first) >= 1e11)
            unit = "ms";
        else if (std::fabs(first) >= 1e8 || fractions)
            unit = "s";
        else
            unit = median(steps) >= 10 ? "ms" : "s";
    }
    const double toMs = unit == "s" ? 1000.0 : 1.0;
    // The same bound after conversion: 1.7e9 s gives 1.7e12 and counts from 1970, 12.5 s gives
    // 12500 and counts from the log's start.
    track_.timesAbsolute = std::fabs(first * toMs) >= 1e11;
    for (std::size_t i = 0; i < rawTimes_.size(); ++i) {
        if (std::isnan(rawTimes_[i])) continue;
        const double ms = rawTimes_[i] * toMs;
        // Checked before llround, whose result is unspecified for a value that does not fit.
        if (std::fabs(ms) > kMaxTimeMs)
            return IoResult::failure(place(track_.points[i].origin) + ": time " + numberText(rawTimes_[i]) +
                                     " is beyond any log's");
        track_.points[i].timeMs = std::llround(ms);
    }
    if (guessed)
        track_.notes.push_back(quotedPath(track_.file) + ": the " + columnName +
                               " gives no unit; its times are read as " +
                               (unit == "s" ? "seconds" : "milliseconds") +
                               (track_.timesAbsolute ? " since 1970" : " from the log's start"));
    return IoResult::success();
}

IoResult CsvReading::finishPedal(CsvRole role) {
    const auto r = static_cast<std::size_t>(role);
    if (columns_.index[r] < 0 || maxLine_[r] == 0) return IoResult::success();
    // readRow has already multiplied values under a "%" header by 0.01. Otherwise a largest value
    // of 80 gives a top of 0.8 and the column is read as percent, 1.02 stays a plain fraction, and
    // 255 gives 2.55 and is refused.
    const bool percentByHeader = columns_.unit[r] == "%";
    const bool percentByValues = !percentByHeader && maxValue_[r] > 1.05;
    // A little over the top is the log's own; far over it is another scale.
    const double top = percentByValues ? maxValue_[r] / 100.0 : maxValue_[r];
    if (top > 1.05)
        return IoResult::failure(place(maxLine_[r]) + ": " + roleName(role) + " " +
                                 numberText(percentByHeader ? top * 100 : maxValue_[r]) +
                                 " is neither 0..1 nor 0..100 %");
    if (!percentByValues) return IoResult::success();
    for (TrackPoint& p : track_.points) (role == CsvRole::Throttle ? p.throttle : p.brake) *= 0.01;
    track_.notes.push_back(quotedPath(track_.file) + ": the " + column(role) +
                           " goes above 1; its values are read as 0..100 %");
    return IoResult::success();
}

IoResult CsvReading::run() {
    track_.originKind = OriginKind::Line;
    track_.timesAbsolute = true;
    track_.timesOfDay = false;
    if (IoResult header = findHeader(); !header) return header;
    if (IoResult units = checkUnits(); !units) return units;
    bool firstRow = true;
    for (;;) {
        const Next next = nextLine();
        if (next == Next::End) break;
        if (next == Next::Failed) return readFailure(track_.file, in_);
        if (next == Next::TooLong)
            return IoResult::failure(place(recordLine_) +
                                     " is longer than 1 MB: this is not a row of telemetry");
        if (blankLine(record_) || trimBlanks(record_).front() == '#') continue;
        const int64_t line = recordLine_;
        // A quoted field may go on over line ends.
        while (splitCsvRecord(record_, separator_, fields_) == CsvSplit::OpenQuote) {
            // nextLine overwrites record_, so the part read so far is copied first, and the joined
            // text is split again from its start. The size is checked at each join, so a stray
            // quote cannot pull the whole file into one record.
            const std::string sofar = record_;
            const Next more = nextLine();
            if (more == Next::Failed) return readFailure(track_.file, in_);
            if (more != Next::Record || sofar.size() + record_.size() > kMaxRecordBytes) {
                return IoResult::failure(place(line) + ": a field in quotes has no closing quote");
            }
            record_ = sofar + "\n" + record_;
        }
        if (firstRow) {
            firstRow = false;
            if (unitsLine(fields_)) {
                // The units line fills in what the header left open; units already given stay.
                for (std::size_t r = 0; r < kCsvRoles; ++r) {
                    const int index = columns_.index[r];
                    if (index >= 0 && columns_.unit[r].empty() &&
                        static_cast<std::size_t>(index) < fields_.size())
                        columns_.unit[r] = canonicalUnit(fields_[static_cast<std::size_t>(index)]);
                }
                if (IoResult units = checkUnits(); !units) return units;
                continue;
            }
        }
        if (std::all_of(fields_.begin(), fields_.end(),
                        [](const std::string& f) { return trimBlanks(f).empty(); }))
            continue;
        // Tested before the row is added, so exactly maxPoints points are still accepted.
        if (track_.points.size() >= settings_.maxPoints)
            return IoResult::failure(tooManyPoints(place(line), settings_.maxPoints));
        const std::string problem = readRow(line);
        if (problem.empty()) continue;
        // A good last row without a line end has been kept above; a bad one is taken as cut short,
        // which costs one row and not the import.
        if (recordUnended_) {
            cutShort_.add(track_, place(line) + " ends the file cut short (" + problem + "); it is left out");
            break;
        }
        return IoResult::failure(place(line) + ": " + problem);
    }
    cutShort_.finish(track_);
    if (columns_[CsvRole::Speed] >= 0 && columns_.unit[static_cast<std::size_t>(CsvRole::Speed)].empty())
        track_.notes.push_back(quotedPath(track_.file) + ": the " + column(CsvRole::Speed) +
                               " gives no unit; its speeds are read as m/s");
    if (IoResult times = finishTimes(); !times) return times;
    if (IoResult throttle = finishPedal(CsvRole::Throttle); !throttle) return throttle;
    return finishPedal(CsvRole::Brake);
}

}  // namespace

// The caller sets track.file beforehand, as the messages name it, and passes a track without
// points, because finishPedal may rescale all it holds. After a failure the track may contain the
// points read so far.
IoResult readCsv(QIODevice& in, const CsvSettings& settings, Track& track) {
    return CsvReading(in, settings, track).run();
}

}  // namespace ralvio::Import
