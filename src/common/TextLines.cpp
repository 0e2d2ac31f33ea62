/*
 * Reads, splits, joins and writes text files as lists of lines. Reading accepts LF and CRLF line
 * ends, while joining puts CRLF after each line, so a round trip can change the bytes of a file.
 * Whole-file writes go through AtomicFile, and failures come back as an IoResult.
 */
#include "common/TextLines.h"

#include <algorithm>

#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace ralvio::TextLines {

namespace {
// Lets the unique_ptr close the file on every return path; unique_ptr does not call it for a null
// pointer, so a failed open is fine.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

std::vector<std::string> split(std::string_view bytes) {
    const std::vector<std::string_view> views = splitViews(bytes);
    return {views.begin(), views.end()};
}

// The views point into the caller's bytes and must not outlive them. A final line end adds no
// empty line: "a\r\nb\n" gives "a" and "b", and empty input gives no lines.
std::vector<std::string_view> splitViews(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) end = bytes.size();
        std::size_t lineEnd = end;
        // The carriage return is dropped only in front of a line feed; one at the very end of the
        // bytes stays part of the last line.
        if (!last && lineEnd > start && bytes[lineEnd - 1] == '\r') --lineEnd;
        lines.emplace_back(bytes.substr(start, lineEnd - start));
        start = end + 1;
    }
    return lines;
}

namespace {
template <typename Line>
std::string joinLines(const std::vector<Line>& lines) {
    std::string out;
    std::size_t size = 0;
    // The 2 is the CRLF added to each line, so the text is built with one allocation.
    for (const auto& l : lines) size += l.size() + 2;
    out.reserve(size);
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}
}  // namespace

std::string join(const std::vector<std::string>& lines) {
    return joinLines(lines);
}

std::string join(const std::vector<std::string_view>& lines) {
    return joinLines(lines);
}

IoResult readBytes(const std::string& path, std::string& bytes) {
    bytes.clear();
    FilePtr in(std::fopen(path.c_str(), "rb"));
    if (!in) return IoResult::failure(ioErrorText(kCannotOpenFile, path, errno));
    char block[8192];
    for (;;) {
        const std::size_t got = std::fread(block, 1, sizeof block, in.get());
        bytes.append(block, got);
        if (got < sizeof block) break;
    }
    // A short block means either the end of the file or an error, and only ferror tells them
    // apart. After an error, bytes still holds what was read before it.
    if (std::ferror(in.get())) return IoResult::failure(ioErrorText(kCannotReadFile, path, errno));
    return IoResult::success();
}

IoResult writeBytes(const std::string& path, std::string_view bytes) {
    return AtomicFile::replace(path, bytes);
}

std::string quoted(std::string_view line, std::size_t limit) {
    const std::size_t shown = std::min(line.size(), limit);
    std::string out = "\"";
    for (std::size_t i = 0; i < shown; ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        // Control characters become question marks to keep the result on one line. Bytes from 0x80
        // up pass unchanged, which keeps UTF-8 text, though the limit counts bytes and can split a
        // character.
        out += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
    }
    out += '"';
    if (line.size() > limit) out += " (" + std::to_string(line.size()) + " characters)";
    return out;
}

IoResult readFirstLines(const std::string& path, std::size_t maxLines, std::size_t maxBytes,
                        std::vector<std::string>& lines, bool* cut) {
    lines.clear();
    if (cut) *cut = false;
    FilePtr in(std::fopen(path.c_str(), "rb"));
    if (!in) return IoResult::failure(ioErrorText(kCannotOpenFile, path, errno));
    std::string head;
    std::size_t lineEnds = 0;
    char block[8192];
    // One line more than asked for shows whether the file goes on.
    while (head.size() < maxBytes && lineEnds <= maxLines) {
        // The last request shrinks to the bytes left, so head never exceeds maxBytes.
        const std::size_t got =
            std::fread(block, 1, std::min(sizeof block, maxBytes - head.size()), in.get());
        if (got == 0) break;
        lineEnds += static_cast<std::size_t>(std::count(block, block + got, '\n'));
        head.append(block, got);
    }
    if (std::ferror(in.get())) return IoResult::failure(ioErrorText(kCannotReadFile, path, errno));
    // Probes for one more byte, since a loop stopped by a limit may have ended exactly at the end
    // of the file.
    const bool more = std::fgetc(in.get()) != EOF;
    lines = split(head);
    // A line cut by the byte limit is left out, unless it is the only one.
    if (more && !head.empty() && head.back() != '\n' && lines.size() > 1) lines.pop_back();
    bool wasCut = more;
    // A small file can arrive whole in one block and still hold too many lines, so the cut is also
    // noted here, not only when bytes remain.
    if (lines.size() > maxLines) {
        lines.resize(maxLines);
        wasCut = true;
    }
    if (cut) *cut = wasCut;
    return IoResult::success();
}

IoResult readFile(const std::string& path, std::vector<std::string>& lines) {
    std::string bytes;
    IoResult r = readBytes(path, bytes);
    // On failure the list is emptied, so a partial read never looks like a file's content.
    lines = r.ok ? split(bytes) : std::vector<std::string>{};
    return r;
}

IoResult writeFile(const std::string& path, const std::vector<std::string>& lines) {
    return writeBytes(path, join(lines));
}

}  // namespace ralvio::TextLines
