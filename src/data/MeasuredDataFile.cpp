/*
 * Gives random access to the fixed-size records of one open file by turning a record index into a
 * byte offset for pread and pwrite. Opening, creating and duplicating all begin with close(), so a
 * failed attempt leaves the object closed and not on its former file. The record count is set on
 * opening, and until the next close only append() changes it; the index checks rely on it and not
 * on the current file size.
 */
#include "data/MeasuredDataFile.h"

#include "common/CompanionFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace ralvio {

// The file stays open for the life of the stage; every record access is one
// pread/pwrite at its offset, so the playback tick never re-opens or seeks.
struct MeasuredDataFile::Impl {
    // -1 means closed; the accessors test for it before they touch the file.
    int fd = -1;
    bool writable = false;
    int32_t count = 0;
    // Not reset by close(), so a value remembered from an earlier file does not come round again
    // when another one is opened.
    uint64_t changes = 0;
    std::string path;
};

namespace {

constexpr const char* kCannotOpen = "Cannot open measured data file";

// Signed 64-bit so that offsets are computed in 64 bits: record 10,000,000 starts at byte
// 2,160,000,000, which no int32_t can hold.
constexpr int64_t kRecordSize = static_cast<int64_t>(MeasuredDataRecord::kSize);

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// Reads errno, so it must run before any other call that could overwrite it.
std::string errnoText(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// The division drops a partial record at the end: 1000 bytes give 4 records (864 bytes) and the
// last 136 are ignored. Clamped because indexes are int32_t.
int32_t wholeRecords(int64_t bytes) {
    int64_t n = bytes / kRecordSize;
    return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
}

}  // namespace

std::string MeasuredDataFile::pathForVideo(const std::string& videoFile) {
    return Companion::companionFile(videoFile, Companion::kMeasuredData);
}

MeasuredDataFile::MeasuredDataFile() : d(std::make_unique<Impl>()) {}

MeasuredDataFile::~MeasuredDataFile() {
    close();
}

bool MeasuredDataFile::open(const std::string& path, std::string* error) {
    close();
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    bool writable = true;
    // Only a refused permission or a read-only file system earns the second try; other errors,
    // such as a missing file, keep their errno for the message below.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        // A read-only copy still plays; only writing its records back fails.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        writable = false;
    }
    if (fd < 0) {
        setError(error, errnoText(kCannotOpen, path));
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // st starts zeroed, so when fstat itself failed this test is false and its errno stays for
        // the message.
        if (S_ISDIR(st.st_mode)) errno = EISDIR;
        setError(error, errnoText(kCannotOpen, path));
        ::close(fd);
        return false;
    }
    d->fd = fd;
    d->writable = writable;
    d->count = wholeRecords(st.st_size);
    d->path = path;
    ++d->changes;
    return true;
}

bool MeasuredDataFile::openDuplicateOf(const MeasuredDataFile& other) {
    close();
    if (other.d->fd < 0) return false;
    // Both descriptors share one file offset, which does no harm because pread and pwrite carry
    // their own offsets and leave it alone.
    const int fd = ::fcntl(other.d->fd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return false;
    d->fd = fd;
    // Write access is refused here even when the other object may write. The count is a snapshot:
    // records the other appends later stay out of range for this object.
    d->writable = false;
    d->count = other.d->count;
    d->path = other.d->path;
    ++d->changes;
    return true;
}

bool MeasuredDataFile::create(const std::string& path, std::string* error) {
    close();
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        setError(error, errnoText("Cannot create measured data file", path));
        return false;
    }
    d->fd = fd;
    d->writable = true;
    d->count = 0;
    d->path = path;
    ++d->changes;
    return true;
}

void MeasuredDataFile::close() {
    if (d->fd >= 0) ::close(d->fd);
    d->fd = -1;
    d->writable = false;
    d->count = 0;
    d->path.clear();
    ++d->changes;
}

bool MeasuredDataFile::isOpen() const {
    return d->fd >= 0;
}

bool MeasuredDataFile::isWritable() const {
    return d->fd >= 0 && d->writable;
}

const std::string& MeasuredDataFile::path() const {
    return d->path;
}

int32_t MeasuredDataFile::count() const {
    return d->count;
}

bool MeasuredDataFile::read(int32_t i, MeasuredDataRecord& record) const {
    if (d->fd < 0 || i < 0 || i >= d->count) return false;
    // Read into a temporary first, so that a short read leaves the caller's record untouched.
    MeasuredDataRecord tmp;
    ssize_t got = ::pread(d->fd, &tmp, sizeof tmp, static_cast<off_t>(i) * kRecordSize);
    // A file cut short behind our back reads as a failure, never as half a record.
    if (got != static_cast<ssize_t>(sizeof tmp)) return false;
    record = tmp;
    return true;
}

uint64_t MeasuredDataFile::changeCount() const {
    return d->changes;
}

bool MeasuredDataFile::readRange(int32_t first, int32_t n, MeasuredDataRecord* out) const {
    // Written as a subtraction because first + n could overflow. With 10 records and n = 3 the
    // last accepted first is 7; n = 0 succeeds without reading anything.
    if (d->fd < 0 || first < 0 || n < 0 || first > d->count - n) return false;
    auto* bytes = reinterpret_cast<char*>(out);
    const std::size_t wanted = static_cast<std::size_t>(n) * sizeof(MeasuredDataRecord);
    std::size_t got = 0;
    // pread may deliver less than asked for, so the loop goes on from the bytes already received
    // until the range is full.
    while (got < wanted) {
        const ssize_t r = ::pread(d->fd, bytes + got, wanted - got,
                                  static_cast<off_t>(first) * kRecordSize + static_cast<off_t>(got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;  // cut short behind our back
        got += static_cast<std::size_t>(r);
    }
    return true;
}

bool MeasuredDataFile::write(int32_t i, const MeasuredDataRecord& record) {
    if (d->fd < 0 || !d->writable || i < 0 || i >= d->count) return false;
    // Counted before the write, since even one that fails may have altered part of the record.
    ++d->changes;
    ssize_t put = ::pwrite(d->fd, &record, sizeof record, static_cast<off_t>(i) * kRecordSize);
    return put == static_cast<ssize_t>(sizeof record);
}

bool MeasuredDataFile::append(const MeasuredDataRecord& record) {
    if (d->fd < 0 || !d->writable || d->count == INT32_MAX) return false;
    ++d->changes;
    // Goes right after the last whole record, overwriting a partial one left there: with 4 records
    // in 1000 bytes it starts at byte 864. The count grows only after a full write, so a retry
    // after a failure uses the same place.
    ssize_t put = ::pwrite(d->fd, &record, sizeof record, static_cast<off_t>(d->count) * kRecordSize);
    if (put != static_cast<ssize_t>(sizeof record)) return false;
    ++d->count;
    return true;
}

bool MeasuredDataFile::writeRange(int32_t first, int32_t n, const MeasuredDataRecord* records) {
    // Replaces existing records only; making the file longer is left to append().
    if (d->fd < 0 || !d->writable || first < 0 || n < 0 || n > d->count - first) return false;
    ++d->changes;
    const auto* bytes = reinterpret_cast<const char*>(records);
    const std::size_t wanted = static_cast<std::size_t>(n) * sizeof(MeasuredDataRecord);
    std::size_t put = 0;
    while (put < wanted) {
        const ssize_t w = ::pwrite(d->fd, bytes + put, wanted - put,
                                   static_cast<off_t>(first) * kRecordSize + static_cast<off_t>(put));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        put += static_cast<std::size_t>(w);
    }
    return true;
}

}  // namespace ralvio
