/*
 * Reads single records of a notes file straight from disk through one descriptor that stays open
 * between calls. open() closes the former file first and fixes the record count from the file
 * size; read() checks against that count and record() builds on read().
 */
#include "data/NotesFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace ralvio {

namespace {
constexpr int64_t kRecordSize = static_cast<int64_t>(NoteRecord::kSize);
}

NotesFile::~NotesFile() {
    close();
}

bool NotesFile::open(const std::string& path, std::string* error) {
    close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        // A directory can be opened read-only without an error, so the reason for the message is
        // set here.
        if (S_ISDIR(st.st_mode)) errno = EISDIR;
        ::close(fd);
    } else if (fd >= 0) {
        fd_ = fd;
        const int64_t n = static_cast<int64_t>(st.st_size) / kRecordSize;
        count_ = n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
        path_ = path;
        return true;
    }
    if (error) *error = "Cannot open notes file " + path + ": " + std::strerror(errno);
    return false;
}

void NotesFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    count_ = 0;
    path_.clear();
}

bool NotesFile::read(int32_t i, NoteRecord& record) const {
    if (fd_ < 0 || i < 0 || i >= count_) return false;
    // The temporary keeps the caller's record unchanged when fewer than 304 bytes arrive.
    NoteRecord tmp;
    const ssize_t got = ::pread(fd_, &tmp, sizeof tmp, static_cast<off_t>(i) * kRecordSize);
    if (got != static_cast<ssize_t>(sizeof tmp)) return false;
    record = tmp;
    return true;
}

std::optional<NoteRecord> NotesFile::record(int32_t i) const {
    NoteRecord r;
    if (!read(i, r)) return std::nullopt;
    return r;
}

}  // namespace ralvio
