#pragma once
// Files replaced whole: the new content goes to a temporary file in the same
// folder and is renamed over the old name only once every byte was written and
// flushed to the disk. A write that cannot complete (a full disk, a quota, an
// I/O error) removes the temporary and leaves the old file byte for byte.
#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/IoResult.h"

namespace ralvio::AtomicFile {

// The system calls a replacement goes through. Tests swap one to make it fail
// where a real disk would (a flush that fails after every write succeeded).
struct Calls {
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
};
const Calls& defaultCalls();

// Installs other calls for the life of the object (tests only; not thread-safe).
class ScopedCalls {
public:
    explicit ScopedCalls(const Calls& calls);
    ~ScopedCalls();
    ScopedCalls(const ScopedCalls&) = delete;
    ScopedCalls& operator=(const ScopedCalls&) = delete;

private:
    const Calls* previous_;
    Calls calls_;
};

// Streams a new file for `path`. Nothing named `path` changes before commit()
// succeeds; an uncommitted writer removes its temporary when destroyed.
class Writer {
public:
    explicit Writer(std::string path);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Creates the temporary. Refused when `path` exists and may not be written
    // (a read-only file stays as it is, though its folder would allow replacing it).
    IoResult open();
    IoResult write(std::string_view bytes);
    // Flushes to the disk, closes and renames over `path`. The new file gets the
    // old one's permissions (a new name: the usual ones for the user).
    IoResult commit();
    // Removes the temporary; `path` is left as it was.
    void discard();

    // Where the bytes go until commit (empty before open).

private:
    std::string path_;    // the name as given (used in messages)
    std::string target_;  // what is replaced: the file a symbolic link points to
    std::string temporary_;
    int fd_ = -1;
    bool failed_ = false;
};

// The whole file in one go.
IoResult replace(const std::string& path, std::string_view bytes);

}  // namespace ralvio::AtomicFile
