#pragma once
// The open measured data file of the current stage: random access to 216-byte
// records, read and written in place. A partial record at the end is ignored.
#include <cstdint>
#include <memory>
#include <string>

#include "data/MeasuredDataRecord.h"

namespace ralvio {

class MeasuredDataFile {
public:
    MeasuredDataFile();
    ~MeasuredDataFile();
    MeasuredDataFile(const MeasuredDataFile&) = delete;
    MeasuredDataFile& operator=(const MeasuredDataFile&) = delete;

    // The stage's measured data file: the video path with its last three
    // characters replaced by "twV", whatever they are (SS3.avi -> SS3.twV, x.mpeg -> x.mtwV);
    // the same as Companion::companionFile(videoFile, "twV").
    static std::string pathForVideo(const std::string& videoFile);

    // Opens an existing file for reading and writing; false with *error set on failure.
    // A file that may only be read opens read-only: reads work, writes fail.
    bool open(const std::string& path, std::string* error = nullptr);
    // Opens, read-only, the very file `other` has open (its descriptor
    // duplicated: the same file even if its path now names another), with
    // other's count. The two share nothing that changes, so this one may be
    // read on another thread while `other` is used; false when other is closed.
    bool openDuplicateOf(const MeasuredDataFile& other);
    // Creates the file anew (an existing one is truncated) and opens it, empty.
    bool create(const std::string& path, std::string* error = nullptr);
    void close();
    bool isOpen() const;
    bool isWritable() const;
    const std::string& path() const;

    // Number of whole records, taken at open and grown by append(); a file
    // cut short by someone else meanwhile makes the reads past its end fail.
    int32_t count() const;
    // False (record untouched) when i is outside 0..count()-1 or the file is not open.
    bool read(int32_t i, MeasuredDataRecord& record) const;
    // Records first .. first + n - 1 into out[0 .. n-1] in one read; false
    // (and nothing promised in out) when any lies outside the file.
    bool readRange(int32_t first, int32_t n, MeasuredDataRecord* out) const;
    bool write(int32_t i, const MeasuredDataRecord& record);
    // Adds a record after the last whole one; count() grows by one.
    bool append(const MeasuredDataRecord& record);
    // Records first..first+n-1 written in one go (a pass over a whole stage
    // would cost a system call a record); false when any lies outside 0..count()-1.
    bool writeRange(int32_t first, int32_t n, const MeasuredDataRecord* records);

    // Changes with every open, create, close and write through this
    // object, so a reader can tell that what it drew from the file may be stale.
    uint64_t changeCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace ralvio
