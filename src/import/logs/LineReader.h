#pragma once
// The lines of a text log, read in blocks from a device that holds all its
// bytes (a file, a buffer: a read of none is its end), so a file of any size is
// never held whole: at most one line and one block are in memory.
#include <QIODevice>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ralvio::Import {

class LineReader {
public:
    enum class Status {
        Line,     // line() holds the next line, without its line end
        End,      // no more lines
        TooLong,  // the next line is longer than the limit; skipLine() passes over it
        Failed,   // the device could not be read
    };

    LineReader(QIODevice& device, std::size_t maxLineBytes);

    Status next();
    // After TooLong: reads on to the end of that line without keeping it.
    Status skipLine();

    std::string_view line() const { return line_; }
    // The number of the line last given (from 1), or of the one too long.
    int64_t lineNumber() const { return lineNumber_; }
    // The last line given ended the file without a line end.
    bool lastLineUnended() const { return unended_; }
    // A UTF-8 byte-order mark at the start is passed over.
    static constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

private:
    bool fill();

    static constexpr qint64 kBlock = 64 * 1024;
    QIODevice& device_;
    std::size_t maxLine_;
    std::unique_ptr<char[]> block_;
    std::string buffer_;
    std::size_t start_ = 0;
    bool eof_ = false;
    bool failed_ = false;
    bool first_ = true;
    bool unended_ = false;
    int64_t lineNumber_ = 0;
    std::string_view line_;
};

}  // namespace ralvio::Import
