#include "catalogue/StageFile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "common/CompanionFiles.h"
#include "common/EventFiles.h"
#include "common/Numbers.h"
#include "common/TextLines.h"

namespace ralvio::StageFile {

namespace {

// Ends the message of a save or a conversion that wrote nothing.
constexpr const char* kNotSaved = ". Not saved";
constexpr const char* kNotConverted = ". Stages.def not converted";

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;
using Views = std::vector<std::string_view>;

// A file's bytes and its lines as views into them.
struct Text {
    std::string bytes;
    Views lines;
};

// Lines read positionally: past the end every line reads as empty, the way the
// file was always read (no end-of-file check while reading a stage). Lines are
// found as they are read, so a reader that needs the first stages of a large
// catalogue does not split all of it. The lines are those of TextLines::split.
struct LineReader {
    std::string_view bytes;
    std::string path;
    std::size_t next = 0;  // index of the next line, from 0
    std::size_t at = 0;    // where it starts in bytes

    std::string_view view() {
        ++next;
        if (at >= bytes.size()) return {};
        const std::size_t end = bytes.find('\n', at);
        std::string_view line = bytes.substr(at, (end == std::string_view::npos ? bytes.size() : end) - at);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        at = end == std::string_view::npos ? bytes.size() : end + 1;
        return line;
    }
    std::string text() { return std::string(view()); }
    void skip(long long count) {
        for (; count > 0 && at < bytes.size(); --count) view();
        if (count > 0) next += static_cast<std::size_t>(count);
    }
    bool atEnd() const { return at >= bytes.size(); }

    // A number at the start of the line, the rest ignored. A blank line or one
    // past the end reads as 0; text where a number belongs is an error.
    Result number(double& value) {
        const std::size_t lineNumber = next + 1;
        const std::string line = text();
        if (line.find_first_not_of(" \t") == std::string::npos) {
            value = 0.0;
            return Result::success();
        }
        const auto parsed = ParseLeadingNumber(line);
        if (!parsed) {
            return Result::failure(path + ", line " + std::to_string(lineNumber) +
                                   ": a number was expected but the line reads " + TextLines::quoted(line));
        }
        value = *parsed;
        return Result::success();
    }
    Result integer(int32_t& value) {
        double v = 0.0;
        Result r = number(v);
        if (r.ok) value = Round(v);
        return r;
    }
};

std::string cut(std::string s) {
    if (s.size() > StageRecord::kMaxStringLength) s.resize(StageRecord::kMaxStringLength);
    return s;
}

// A line of the file must stay one line: a line break inside a value would
// shift every later line of the file.
std::string oneLine(std::string s) {
    for (char& c : s) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return s;
}

// The file, and its lines as views when `split`.
Result readLines(const std::string& path, Text& text, bool split = false) {
    IoResult r = TextLines::readBytes(path, text.bytes);
    text.lines = r.ok && split ? TextLines::splitViews(text.bytes) : Views{};
    return r.ok ? Result::success() : Result::failure(r.message);
}

struct Header {
    int32_t headerLines = 0;
    int32_t linesPerStage = 0;
};

Result readHeader(LineReader& in, Header& header) {
    if (Result r = in.integer(header.headerLines); !r.ok) return r;
    return in.integer(header.linesPerStage);
}

// Lines before stage 0 as reading and saving count them: line 1, line 2, and
// H - 2 more when H > 2.
std::size_t stageStart(const Header& h) {
    return h.headerLines > 2 ? static_cast<std::size_t>(h.headerLines) : 2;
}

std::size_t stageCount(const Views& lines, const Header& h) {
    const std::size_t start = stageStart(h);
    if (lines.size() <= start || h.linesPerStage < 1) return 0;
    const auto l = static_cast<std::size_t>(h.linesPerStage);
    return (lines.size() - start + l - 1) / l;
}

// Number of lines up to the last one that is not blank.
std::size_t lastNonBlank(const Views& lines) {
    std::size_t n = lines.size();
    while (n > 0 && lines[n - 1].find_first_not_of(" \t") == std::string::npos) --n;
    return n;
}

// The next 14 lines as a stage. Read into a copy so a bad line leaves
// `stage` as it was.
Result readStage(LineReader& in, StageRecord& stage) {
    StageRecord s;
    s.videoFile = cut(in.text());
    s.stageName = cut(in.text());
    Result r = in.integer(s.tripAtFF);
    if (r.ok) r = in.number(s.unitFactor);
    if (r.ok) r = in.number(s.dx);
    if (r.ok) r = in.integer(s.tripAtSOM);
    if (r.ok) r = in.integer(s.tripAtStartOfStage);
    if (r.ok) r = in.number(s.mapOffsetX);
    if (r.ok) r = in.number(s.mapOffsetY);
    if (r.ok) r = in.number(s.mapScaleX);
    if (r.ok) r = in.number(s.mapScaleY);
    if (r.ok) r = in.number(s.mapRotation);
    if (!r.ok) return r;
    s.stageFlags = in.text();
    if (s.stageFlags.size() != StageRecord::kFlagsLength) s.stageFlags = StageRecord::kDefaultFlags;
    if (r = in.integer(s.hideLowerPercent); !r.ok) return r;
    stage = std::move(s);
    return Result::success();
}

// Removes Stages.bak; a failure here only means the refusal protocol will ask
// the user to remove it.
void removeBackup(const std::string& backup) {
    std::error_code ec;
    fs::remove(fs::path(backup), ec);
}

}  // namespace

std::string pathIn(const std::string& folder, const char* name) {
    return EventFiles::path(folder, name);
}

bool exists(const std::string& folder) {
    return !EventFiles::existing(folder, EventFiles::kStagesDef).empty();
}

Result createStageFile(const std::string& folder, const std::string& eventName) {
    const std::string path = pathIn(folder, EventFiles::kStagesDef);
    if (exists(folder)) return Result::failure(path + " already exists. Not created");
    IoResult r = TextLines::writeFile(path, {"4", "14", oneLine(eventName), ""});
    return r.ok ? Result::success() : Result::failure(r.message);
}

bool needsNormalising(const std::string& folder, Result* result) {
    const std::string path = pathIn(folder, EventFiles::kStagesDef);
    Text text;
    Result r = readLines(path, text);
    Header h;
    if (r.ok) {
        LineReader in{text.bytes, path};
        r = readHeader(in, h);
    }
    if (result) *result = r;
    return r.ok && (h.headerLines != 4 || h.linesPerStage != StageRecord::kLinesPerStage);
}

Result normaliseStageFile(const std::string& folder) {
    const std::string path = pathIn(folder, EventFiles::kStagesDef);
    // A back-up left by a save that stopped half way may hold the only good
    // copy of the catalogue: the conversion must not replace it.
    if (!EventFiles::existing(folder, EventFiles::kStagesBak).empty())
        return Result::failure(kBackupPresentMessage);
    const std::string backup = pathIn(folder, EventFiles::kStagesBak);
    Text text;
    if (Result r = readLines(path, text, true); !r.ok) return r;
    const std::string& bytes = text.bytes;
    const Views& old = text.lines;
    LineReader in{text.bytes, path};
    Header h;
    if (Result r = readHeader(in, h); !r.ok) return r;

    const std::size_t used = lastNonBlank(old);
    // Where stages would start: after the lines the count claims, or after the
    // usual four when the count cannot be right.
    const std::size_t headerEnd = h.headerLines >= 3 ? static_cast<std::size_t>(h.headerLines) : 4;
    const bool hasStages = used > headerEnd;
    const int32_t l = h.linesPerStage;
    if (hasStages && h.headerLines < 3) {
        return Result::failure(path + " has a header of " + std::to_string(h.headerLines) +
                               " lines and cannot be converted. Nothing changed");
    }
    if (hasStages && (l < 1 || l > StageRecord::kLinesPerStage)) {
        return Result::failure(path + " has " + std::to_string(l) +
                               " lines per stage and cannot be converted to 14. Nothing changed");
    }

    // The header keeps every line it had after line 2 (a file that is only a
    // header: every line it has) and at least the event name and the free
    // line, so the stages start where the count says.
    Lines out;
    std::size_t kept = used > 2 ? used - 2 : 0;
    if (hasStages || (h.headerLines >= 3 && headerEnd <= old.size())) kept = headerEnd - 2;
    const std::size_t headerLines = std::max<std::size_t>(kept + 2, 4);
    out.push_back(std::to_string(headerLines));
    out.push_back(std::to_string(StageRecord::kLinesPerStage));
    for (std::size_t i = 0; i < kept; ++i) out.push_back(in.text());
    for (std::size_t i = kept + 2; i < headerLines; ++i) out.push_back("");
    if (hasStages) {
        // Blank lines after the last stage are no stage of their own.
        while (in.next < used) {
            for (int32_t i = 0; i < l; ++i) out.push_back(in.text());
            for (int32_t i = l; i < StageRecord::kLinesPerStage; ++i) out.push_back("0");
        }
    }
    // Already in the form the conversion gives (a header count other than 4
    // that is right): nothing to write.
    if (TextLines::join(out) == bytes) return Result::success();

    if (IoResult r = TextLines::writeBytes(backup, TextLines::join(old)); !r.ok) {
        removeBackup(backup);
        return Result::failure(r.message + kNotConverted);
    }
    // Stages.def is replaced whole or not at all, so a failure leaves the old
    // file and the back-up is not needed.
    if (IoResult r = TextLines::writeFile(path, out); !r.ok) {
        removeBackup(backup);
        return Result::failure(r.message + kNotConverted);
    }
    removeBackup(backup);
    return Result::success();
}

Result readCatalogue(const std::string& folder, Catalogue& catalogue) {
    const std::string path = pathIn(folder, EventFiles::kStagesDef);
    Text text;
    if (Result r = readLines(path, text); !r.ok) return r;
    LineReader in{text.bytes, path};
    Header h;
    if (Result r = readHeader(in, h); !r.ok) return r;
    Catalogue result;
    result.headerLines = h.headerLines;
    result.linesPerStage = h.linesPerStage;
    result.eventName = in.text();
    if (h.headerLines > 3) in.skip(h.headerLines - 3);
    while (!in.atEnd()) {
        in.text();
        result.stageNames.push_back(in.text());
        if (h.linesPerStage >= 3) in.skip(h.linesPerStage - 2);
    }
    catalogue = std::move(result);
    return Result::success();
}

Result readStageRecord(const std::string& folder, int n, StageRecord& stage) {
    const std::string path = pathIn(folder, EventFiles::kStagesDef);
    Text text;
    if (Result r = readLines(path, text); !r.ok) return r;
    LineReader in{text.bytes, path};
    int32_t headerLines = 0;
    if (Result r = in.integer(headerLines); !r.ok) return r;
    in.text();
    if (headerLines > 2) in.skip(headerLines - 2);
    if (n < 0) return Result::success();
    in.skip(static_cast<long long>(n) * StageRecord::kLinesPerStage);
    return readStage(in, stage);
}

std::vector<std::string> stageLines(const StageRecord& s) {
    const bool flagsValid = s.stageFlags.size() == StageRecord::kFlagsLength &&
                            s.stageFlags.find_first_of("\r\n") == std::string::npos;
    return {oneLine(s.videoFile),
            oneLine(s.stageName),
            std::to_string(s.tripAtFF),
            FormatFloat23(s.unitFactor),
            FormatFloat23(s.dx),
            std::to_string(s.tripAtSOM),
            std::to_string(s.tripAtStartOfStage),
            FormatFloat23(s.mapOffsetX),
            FormatFloat23(s.mapOffsetY),
            FormatFloat23(s.mapScaleX),
            FormatFloat23(s.mapScaleY),
            FormatFloat23(s.mapRotation),
            flagsValid ? s.stageFlags : std::string(StageRecord::kDefaultFlags),
            std::to_string(s.hideLowerPercent)};
}

namespace {

// Stages.def with its lines, read for a rewrite: refused while Stages.bak
// exists, and unless it has 14 lines per stage.
struct Rewrite {
    std::string path;
    std::string backup;
    Text text;
    Header header;
};

// Stages.def and its lines, refused while Stages.bak exists.
Result beginTextRewrite(const std::string& folder, Rewrite& w) {
    w.path = pathIn(folder, EventFiles::kStagesDef);
    if (!EventFiles::existing(folder, EventFiles::kStagesBak).empty())
        return Result::failure(kBackupPresentMessage);
    w.backup = pathIn(folder, EventFiles::kStagesBak);
    return readLines(w.path, w.text, true);
}

Result beginRewrite(const std::string& folder, Rewrite& w, LineReader& in) {
    if (Result r = beginTextRewrite(folder, w); !r.ok) return r;
    in = LineReader{w.text.bytes, w.path};
    if (Result r = readHeader(in, w.header); !r.ok) return r;
    if (w.header.linesPerStage != StageRecord::kLinesPerStage) {
        return Result::failure(w.path + " has " + std::to_string(w.header.linesPerStage) +
                               " lines per stage instead of 14. Not saved");
    }
    return Result::success();
}

// The header lines as a save writes them: the two counts as plain integers,
// then the H - 2 further lines.
void copyHeader(const Rewrite& w, LineReader& in, Lines& out) {
    out.push_back(std::to_string(w.header.headerLines));
    out.push_back(std::to_string(w.header.linesPerStage));
    if (w.header.headerLines >= 3) {
        for (int32_t i = 0; i < w.header.headerLines - 2; ++i) out.push_back(in.text());
    }
}

// The Stages.bak protocol: the old content goes to Stages.bak, Stages.def is
// replaced whole or not at all, and Stages.bak goes again. When the new file
// cannot be written completely the old one is still there and the back-up goes.
Result finishRewrite(const Rewrite& w, const Lines& out) {
    // A Stages.def that may not be written is refused before any back-up is made.
    if (::access(w.path.c_str(), W_OK) != 0) {
        return Result::failure(ioErrorText(kCannotWriteFile, w.path, errno) + kNotSaved);
    }
    if (IoResult r = TextLines::writeBytes(w.backup, TextLines::join(w.text.lines)); !r.ok) {
        removeBackup(w.backup);
        return Result::failure(r.message + kNotSaved);
    }
    if (IoResult r = TextLines::writeFile(w.path, out); !r.ok) {
        removeBackup(w.backup);
        return Result::failure(r.message + kNotSaved);
    }
    removeBackup(w.backup);
    return Result::success();
}

}  // namespace

Result saveStageRecord(const std::string& folder, int n, const StageRecord& stage) {
    Rewrite w;
    LineReader in;
    if (Result r = beginRewrite(folder, w, in); !r.ok) return r;
    if (n < 0 || static_cast<std::size_t>(n) >= stageCount(w.text.lines, w.header)) {
        return Result::failure("No stage is selected. Not saved");
    }

    Lines out;
    copyHeader(w, in, out);
    for (long long i = 0; i < static_cast<long long>(n) * w.header.linesPerStage; ++i)
        out.push_back(in.text());
    in.skip(StageRecord::kLinesPerStage);
    for (auto& line : stageLines(stage)) out.push_back(std::move(line));
    while (!in.atEnd()) out.push_back(in.text());
    return finishRewrite(w, out);
}

Result appendStage(const std::string& folder, const std::vector<std::string>& stageBlock, int* index) {
    if (stageBlock.size() != static_cast<std::size_t>(StageRecord::kLinesPerStage)) {
        return Result::failure("A stage has 14 lines, not " + std::to_string(stageBlock.size()) +
                               ". Not saved");
    }
    Rewrite w;
    LineReader in;
    if (Result r = beginRewrite(folder, w, in); !r.ok) return r;

    Lines out;
    copyHeader(w, in, out);
    while (!in.atEnd()) out.push_back(in.text());
    // Lines after the last whole stage: blank ones are no stage and go; a stage
    // cut short keeps its lines and is filled up with empty ones, so the new
    // stage is read where the stage list shows it.
    const std::size_t start = stageStart(w.header);
    const std::size_t extra = (out.size() - start) % StageRecord::kLinesPerStage;
    if (extra > 0) {
        const bool blank =
            std::all_of(out.end() - static_cast<long>(extra), out.end(),
                        [](const std::string& l) { return l.find_first_not_of(" \t") == std::string::npos; });
        if (blank)
            out.resize(out.size() - extra);
        else
            out.resize(out.size() + StageRecord::kLinesPerStage - extra);
    }
    const int added = static_cast<int>((out.size() - start) / StageRecord::kLinesPerStage);
    for (const std::string& line : stageBlock) out.push_back(oneLine(line));
    if (Result r = finishRewrite(w, out); !r.ok) return r;
    if (index) *index = added;
    return Result::success();
}

Result setEventName(const std::string& folder, const std::string& eventName) {
    Rewrite w;
    if (Result r = beginTextRewrite(folder, w); !r.ok) return r;
    Lines out(w.text.lines.begin(), w.text.lines.end());
    if (out.size() < 3) out.resize(3);
    out[2] = oneLine(eventName);
    return finishRewrite(w, out);
}

Result replaceStageFile(const std::string& folder, const std::vector<std::string>& lines) {
    Rewrite w;
    if (Result r = beginTextRewrite(folder, w); !r.ok) return r;
    Lines out;
    out.reserve(lines.size());
    for (const std::string& line : lines) out.push_back(oneLine(line));
    // Counts that cannot be read would stop the next start of the program.
    const std::string text = TextLines::join(out);
    LineReader in{text, w.path};
    Header h;
    if (Result r = readHeader(in, h); !r.ok) return Result::failure(r.message + kNotSaved);
    return finishRewrite(w, out);
}

Result checkAppend(const std::string& folder) {
    Rewrite w;
    LineReader in;
    if (Result r = beginRewrite(folder, w, in); !r.ok) return r;
    if (::access(w.path.c_str(), W_OK) != 0)
        return Result::failure(ioErrorText(kCannotWriteFile, w.path, errno) + kNotSaved);
    // Stages.bak and the new Stages.def are made beside it.
    std::string dir = fs::path(w.path).parent_path().string();
    if (dir.empty()) dir = ".";
    if (::access(dir.c_str(), W_OK) != 0)
        return Result::failure(ioErrorText("Cannot write Stages.bak in folder", dir, errno) + kNotSaved);
    return Result::success();
}

Result deleteSearchPaths(const std::string& folder) {
    Rewrite w;
    LineReader in;
    if (Result r = beginRewrite(folder, w, in); !r.ok) return r;

    Lines out;
    copyHeader(w, in, out);
    const std::size_t stages = stageCount(w.text.lines, w.header);
    for (std::size_t i = 0; i < stages; ++i) {
        StageRecord s;
        if (Result r = readStage(in, s); !r.ok) return r;
        // A video found where its path points, and not in the event folder,
        // would be lost to its stage by the stripping: that path stays.
        const std::string bare = Companion::bareFileName(s.videoFile);
        if (Companion::locate(s.videoFile, folder).empty() || !Companion::locate(bare, folder).empty())
            s.videoFile = bare;
        for (auto& line : stageLines(s)) out.push_back(std::move(line));
    }
    // Nothing to strip and every line already in its written form: no rewrite.
    if (TextLines::join(out) == w.text.bytes) return Result::success();
    return finishRewrite(w, out);
}

}  // namespace ralvio::StageFile
