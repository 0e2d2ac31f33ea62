#include "platform/ProfileFile.h"

// Bytes are kept as they are (Windows-1252 in the recording programs' files).
#define SI_NO_CONVERSION
// Debian splits the header; the templates are instantiated here rather than linked from libsimpleini.
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
#include <unistd.h>

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/Folders.h"

namespace ralvio::ProfileFile {

namespace {

// The parser sees LF only, whatever the file used.
std::string toLf(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            out += '\n';
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            out += bytes[i];
        }
    }
    return out;
}

std::string toCrLf(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 16);
    for (char c : bytes) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

bool isComment(const std::string& line) {
    return !line.empty() && (line[0] == ';' || line[0] == '#');
}

// SimpleIni separates sections by two blank lines and puts a blank line before
// the comment of a key. Back to the usual form: one blank line before a section
// (and its comment), none inside a section.
std::string tidyLayout(const std::string& lfText) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < lfText.size()) {
        const size_t end = lfText.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(lfText.substr(start));
            break;
        }
        lines.push_back(lfText.substr(start, end - start));
        start = end + 1;
    }
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) {
            if (out.empty() || (out.size() >= 2 && out.compare(out.size() - 2, 2, "\n\n") == 0)) continue;
            size_t next = i + 1;
            while (next < lines.size() && (lines[next].empty() || isComment(lines[next]))) ++next;
            const bool beforeSection = next < lines.size() && !lines[next].empty() && lines[next][0] == '[';
            if (!beforeSection) continue;
        }
        out += lines[i];
        out += '\n';
    }
    return out;
}

// A value lives on one line.
std::string oneLine(std::string value) {
    for (char& c : value)
        if (c == '\r' || c == '\n') c = ' ';
    return value;
}

// Loads the file into ini. A missing file is an empty one; false when an
// existing file cannot be read (a write must then not replace it).
// CSimpleIniA is SimpleIni's case-insensitive variant (CSimpleIniCaseA is the case-sensitive one).
bool load(const std::string& path, CSimpleIniA& ini) {
    ini.SetUnicode(false);
    ini.SetMultiKey(false);
    ini.SetMultiLine(false);
    ini.SetSpaces(false);
    QFile f(QString::fromStdString(path));
    std::string bytes;
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly)) return false;
        bytes = f.readAll().toStdString();
    }
    return ini.LoadData(toLf(bytes)) >= 0;
}

std::optional<int32_t> wholeNumber(const std::string& text) {
    size_t i = 0, n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t end = n;
    while (end > i && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    if (i == end) return std::nullopt;
    size_t digits = i;
    if (text[digits] == '+' || text[digits] == '-') ++digits;
    if (digits == end) return std::nullopt;
    for (size_t k = digits; k < end; ++k)
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    errno = 0;
    const std::string part = text.substr(i, end - i);
    char* stop = nullptr;
    const long long v = std::strtoll(part.c_str(), &stop, 10);
    if (errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(v);
}

}  // namespace

std::string pathOf(const std::string& file) {
    if (file.find('/') != std::string::npos) return file;
    return Folders::configFolder() + file;
}

std::string readString(const std::string& file, const std::string& section, const std::string& key,
                       const std::string& defaultValue) {
    CSimpleIniA ini;
    if (!load(pathOf(file), ini)) return defaultValue;
    const char* value = ini.GetValue(section.c_str(), key.c_str(), nullptr);
    return value ? std::string(value) : defaultValue;
}

int32_t readInt(const std::string& file, const std::string& section, const std::string& key,
                int32_t defaultValue) {
    CSimpleIniA ini;
    if (!load(pathOf(file), ini)) return defaultValue;
    const char* value = ini.GetValue(section.c_str(), key.c_str(), nullptr);
    if (!value) return defaultValue;
    return wholeNumber(value).value_or(defaultValue);
}

bool readBool(const std::string& file, const std::string& section, const std::string& key,
              bool defaultValue) {
    return readInt(file, section, key, defaultValue ? 1 : 0) != 0;
}

bool writeString(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& value) {
    const std::string path = pathOf(file);
    const QString qpath = QString::fromStdString(path);
    // An existing file we may not write stays as it is, even though its folder would let us replace it.
    if (QFile::exists(qpath) && ::access(path.c_str(), W_OK) != 0) return false;

    CSimpleIniA ini;
    if (!load(path, ini)) return false;
    if (ini.SetValue(oneLine(section).c_str(), oneLine(key).c_str(), oneLine(value).c_str()) < 0)
        return false;
    std::string text;
    if (ini.Save(text, false) < 0) return false;
    text = toCrLf(tidyLayout(text));

    // The old file is replaced only once the new one is complete.
    QSaveFile out(qpath);
    if (!out.open(QIODevice::WriteOnly)) return false;
    if (out.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

bool writeInt(const std::string& file, const std::string& section, const std::string& key, int32_t value) {
    return writeString(file, section, key, std::to_string(value));
}

bool writeBool(const std::string& file, const std::string& section, const std::string& key, bool value) {
    return writeString(file, section, key, value ? "1" : "0");
}

}  // namespace ralvio::ProfileFile
