#pragma once
// The open notes file of the current stage (video base + "twn"): read only,
// record by record at its position, never loaded whole. A partial record at
// the end is ignored.
#include <cstdint>
#include <optional>
#include <string>

#include "data/NoteRecord.h"

namespace ralvio {

class NotesFile {
public:
    NotesFile() = default;
    ~NotesFile();
    NotesFile(const NotesFile&) = delete;
    NotesFile& operator=(const NotesFile&) = delete;

    // Opens an existing file for reading; false with *error set on failure.
    bool open(const std::string& path, std::string* error = nullptr);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }

    // Whole records, counted at open.
    int32_t count() const { return count_; }
    // False (record untouched) when there is no record i, or the file was cut
    // short behind our back.
    bool read(int32_t i, NoteRecord& record) const;
    std::optional<NoteRecord> record(int32_t i) const;

private:
    int fd_ = -1;
    int32_t count_ = 0;
    std::string path_;
};

}  // namespace ralvio
