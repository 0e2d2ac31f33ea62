#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace ralvio::AtomicFile {

namespace {

ssize_t systemWrite(int fd, const void* data, size_t size) {
    return ::write(fd, data, size);
}
int systemFsync(int fd) {
    return ::fsync(fd);
}
int systemClose(int fd) {
    return ::close(fd);
}
int systemRename(const char* from, const char* to) {
    return ::rename(from, to);
}

const Calls kSystemCalls{&systemWrite, &systemFsync, &systemClose, &systemRename};
const Calls* gCalls = &kSystemCalls;

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A symbolic link stays a link: the file it names is the one replaced.
std::string resolvedTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved)) return resolved;
    // A dangling link: write where it points.
    char target[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
    if (n <= 0) return path;
    std::string t(target, static_cast<std::size_t>(n));
    return t.front() == '/' ? t : folderOf(path) + t;
}

std::string uniqueSuffix() {
    static std::atomic<unsigned> counter{0};
    const auto ticks =
        static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%x%llx%x", static_cast<unsigned>(::getpid()), ticks & 0xFFFFFF,
                  counter.fetch_add(1));
    return buffer;
}

// The folder's entry is made durable too; file systems that cannot sync a
// folder say so, which costs nothing but the guarantee.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

const Calls& defaultCalls() {
    return kSystemCalls;
}

ScopedCalls::ScopedCalls(const Calls& calls) : previous_(gCalls), calls_(calls) {
    gCalls = &calls_;
}

ScopedCalls::~ScopedCalls() {
    gCalls = previous_;
}

Writer::Writer(std::string path) : path_(std::move(path)) {}

Writer::~Writer() {
    discard();
}

IoResult Writer::open() {
    discard();
    failed_ = false;
    // The system would see the name only up to a NUL byte: another file.
    if (path_.find('\0') != std::string::npos)
        return IoResult::failure(ioErrorText(kCannotWriteFile, path_, EINVAL));
    target_ = resolvedTarget(path_);
    struct stat old {};
    const bool exists = ::stat(target_.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return IoResult::failure(ioErrorText(kCannotWriteFile, path_, EISDIR));
    if (exists && ::access(target_.c_str(), W_OK) != 0)
        return IoResult::failure(ioErrorText(kCannotWriteFile, path_, errno));

    const std::string base = folderOf(target_) + "." + nameOf(target_) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary_ = base + uniqueSuffix() + ".tmp";
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0 || errno != EEXIST) break;
    }
    if (fd_ < 0) {
        const int error = errno;
        temporary_.clear();
        return IoResult::failure(ioErrorText("Cannot create file", path_, error));
    }
    // The new file keeps the old one's permissions (umask applied to a new name).
    if (exists) ::fchmod(fd_, old.st_mode & 07777);
    return IoResult::success();
}

IoResult Writer::write(std::string_view bytes) {
    if (fd_ < 0 || failed_) return IoResult::failure(ioErrorText(kCannotWriteFile, path_, EBADF));
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t put = gCalls->write(fd_, p, left);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            // write() of 0 bytes for a non-empty buffer means no room; say so.
            const int error = put < 0 ? errno : ENOSPC;
            failed_ = true;
            discard();
            return IoResult::failure(ioErrorText(kCannotWriteFile, path_, error));
        }
        p += put;
        left -= static_cast<std::size_t>(put);
    }
    return IoResult::success();
}

IoResult Writer::commit() {
    if (fd_ < 0 || failed_) return IoResult::failure(ioErrorText(kCannotWriteFile, path_, EBADF));
    // Space a file system promised at write() may still be refused at the flush
    // (delayed allocation, network and overlay file systems): check both.
    if (gCalls->fsync(fd_) != 0) {
        const int error = errno;
        discard();
        return IoResult::failure(ioErrorText(kCannotWriteFile, path_, error));
    }
    const int fd = fd_;
    fd_ = -1;
    if (gCalls->close(fd) != 0) {
        const int error = errno;
        discard();
        return IoResult::failure(ioErrorText(kCannotWriteFile, path_, error));
    }
    if (gCalls->rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        discard();
        return IoResult::failure(ioErrorText(kCannotWriteFile, path_, error));
    }
    temporary_.clear();
    syncFolder(folderOf(target_));
    return IoResult::success();
}

void Writer::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

IoResult replace(const std::string& path, std::string_view bytes) {
    Writer writer(path);
    if (IoResult r = writer.open(); !r) return r;
    if (IoResult r = writer.write(bytes); !r) return r;
    return writer.commit();
}

}  // namespace ralvio::AtomicFile
