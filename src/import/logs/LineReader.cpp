/*
 * Splits a device's bytes into lines through one growing buffer. next() looks for a newline from
 * start_ on and calls fill() for another block whenever none is found, so start_ marks the first
 * byte not yet handed out. line() is a view into that buffer and holds only until the next call of
 * next() or skipLine(). After TooLong the caller has to call skipLine() before next(), since the
 * long line is still unread.
 */
#include "import/logs/LineReader.h"

namespace ralvio::Import {

LineReader::LineReader(QIODevice& device, std::size_t maxLineBytes)
    : device_(device), maxLine_(maxLineBytes), block_(std::make_unique<char[]>(kBlock)) {}

// Appends what one read gives (a block, or less from a pipe); false at the end or on an error.
bool LineReader::fill() {
    if (eof_) return false;
    if (start_ > 0) {
        buffer_.erase(0, start_);
        start_ = 0;
    }
    const qint64 got = device_.read(block_.get(), kBlock);
    if (got > 0) buffer_.append(block_.get(), static_cast<std::size_t>(got));
    if (got < 0) failed_ = true;
    if (got <= 0) eof_ = true;
    return got > 0;
}

LineReader::Status LineReader::next() {
    line_ = {};
    unended_ = false;
    std::size_t searched = start_;
    for (;;) {
        const std::size_t end = buffer_.find('\n', searched);
        if (end != std::string::npos) {
            std::size_t stop = end;
            if (stop > start_ && buffer_[stop - 1] == '\r') --stop;
            if (stop - start_ > maxLine_) {
                // start_ stays at the head of the long line, so skipLine() can find its end; the
                // line is counted here because skipLine() does not count.
                ++lineNumber_;
                return Status::TooLong;
            }
            line_ = std::string_view(buffer_).substr(start_, stop - start_);
            start_ = end + 1;
            break;
        }
        // The extra byte leaves room for a '\r' whose '\n' has not arrived: with a limit of 10, 11
        // waiting bytes may still be a line of 10.
        if (buffer_.size() - start_ > maxLine_ + 1) {
            ++lineNumber_;
            return Status::TooLong;
        }
        // fill() moves the unread part to the front: go on from where the new bytes start.
        searched = buffer_.size() - start_;
        if (!fill()) {
            if (failed_) return Status::Failed;
            if (start_ == buffer_.size()) return Status::End;
            std::size_t stop = buffer_.size();
            if (buffer_[stop - 1] == '\r') --stop;
            line_ = std::string_view(buffer_).substr(start_, stop - start_);
            start_ = buffer_.size();
            unended_ = true;
            break;
        }
    }
    ++lineNumber_;
    if (first_) {
        first_ = false;
        if (line_.substr(0, kUtf8Bom.size()) == kUtf8Bom) line_.remove_prefix(kUtf8Bom.size());
    }
    return Status::Line;
}

LineReader::Status LineReader::skipLine() {
    first_ = false;
    for (;;) {
        const std::size_t end = buffer_.find('\n', start_);
        if (end != std::string::npos) {
            start_ = end + 1;
            return Status::Line;
        }
        // Dropping what is buffered before each read keeps a line of any length from piling up in
        // memory.
        start_ = buffer_.size();
        if (!fill()) return failed_ ? Status::Failed : Status::End;
    }
}

}  // namespace ralvio::Import
