#include "platform/ProfileFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/ProfileFileText.h"

namespace ralvio::ProfileFile {

namespace {

// The whole file; a missing file is an empty one. False when an existing file
// cannot be read (a write must then not replace it).
bool load(const std::string& path, std::string& bytes) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    char block[16384];
    for (;;) {
        const ssize_t got = ::read(fd, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            return false;
        }
        if (got == 0) break;
        bytes.append(block, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return true;
}

// Writers of the settings files take this lock for their read-modify-write,
// so two programs writing at once lose no update. One lock for all settings
// files keeps stray lock files out of other programs' folders; readers need
// none, as a file is only ever replaced whole.
class WriteLock {
public:
    WriteLock() {
        const std::string path = Folders::configFolder() + "settings.lock";
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        // Without a lock file (a read-only config folder) the write goes on unlocked.
        if (fd_ >= 0) {
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~WriteLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    int fd_ = -1;
};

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
    std::string bytes;
    if (!load(pathOf(file), bytes)) return defaultValue;
    return ProfileFileText::find(bytes, section, key).value_or(defaultValue);
}

int32_t readInt(const std::string& file, const std::string& section, const std::string& key,
                int32_t defaultValue) {
    std::string bytes;
    if (!load(pathOf(file), bytes)) return defaultValue;
    const auto value = ProfileFileText::find(bytes, section, key);
    if (!value) return defaultValue;
    return wholeNumber(*value).value_or(defaultValue);
}

bool readBool(const std::string& file, const std::string& section, const std::string& key,
              bool defaultValue) {
    return readInt(file, section, key, defaultValue ? 1 : 0) != 0;
}

bool writeString(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& value) {
    const std::string path = pathOf(file);
    WriteLock lock;
    std::string before;
    if (!load(path, before)) return false;
    const auto after = ProfileFileText::withValue(before, section, key, value);
    if (!after) return false;
    // An existing file we may not write stays as it is, even though its folder would let us replace it.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && ::access(path.c_str(), W_OK) != 0) return false;
    // Nothing to change: nothing written (so a full disk does not refuse it).
    if (*after == before && ::stat(path.c_str(), &st) == 0) return true;
    // The old file is replaced only once the new one is complete on the disk.
    return AtomicFile::replace(path, *after).ok;
}

bool writeInt(const std::string& file, const std::string& section, const std::string& key, int32_t value) {
    return writeString(file, section, key, std::to_string(value));
}

bool writeBool(const std::string& file, const std::string& section, const std::string& key, bool value) {
    return writeString(file, section, key, value ? "1" : "0");
}

}  // namespace ralvio::ProfileFile
