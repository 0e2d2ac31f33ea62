#pragma once
// The forms the log readers' messages take: the file in quotes, then where in
// it ("line 12", "point 310"), then what is wrong; and the notes a reader keeps
// of what it passed over.
#include <cstdint>
#include <string>
#include <string_view>

#include "import/TrackPoint.h"
#include "platform/IoResult.h"

class QIODevice;

namespace ralvio::Import {

// "\"<path>\"".
std::string quotedPath(const std::string& path);

// "\"<file>\" line 12" or "\"<file>\" point 12", by the track's origin kind.
std::string placeText(const Track& track, int64_t origin);
// "line 12" or "point 12", the same without the file.
std::string originText(const Track& track, int64_t origin);

// A piece of the file for a message: in quotes, at most `limit` characters,
// bytes that are not printable ASCII shown as '?'.
std::string excerpt(std::string_view text, std::size_t limit = 40);

// A number for a message: at most 10 significant digits, no trailing zeros.
std::string numberText(double value);

// "Cannot read file \"<path>\": <the device's reason>".
std::string readFailureText(const std::string& path, const QIODevice& device);
inline IoResult readFailure(const std::string& path, const QIODevice& device) {
    return IoResult::failure(readFailureText(path, device));
}

// "<place>: more than N points, ...": the cap on a log's points.
std::string tooManyPoints(const std::string& place, std::size_t cap);

// Notes of one kind, kept in the track: the first few in full, then one line
// that counts the rest, so a log with a million damaged lines stays small.
class NoteList {
public:
    explicit NoteList(std::string kindOfRest, std::size_t kept = 10)
        : rest_(std::move(kindOfRest)), kept_(kept) {}
    void add(Track& track, std::string text);
    // Adds the count of the notes beyond the kept ones, if any.
    void finish(Track& track) const;
    std::size_t count() const { return count_; }

private:
    std::string rest_;
    std::size_t kept_;
    std::size_t count_ = 0;
};

}  // namespace ralvio::Import
