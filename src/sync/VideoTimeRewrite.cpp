#include "sync/VideoTimeRewrite.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "data/MeasuredDataFile.h"

namespace ralvio {

namespace {

// errno of the call that just failed; a read cut short sets none.
int lastError() {
    return errno != 0 ? errno : EIO;
}

// Why a file opened read-only cannot be written.
int readOnlyReason(const std::string& path) {
    errno = 0;
    if (::access(path.c_str(), W_OK) == 0) return EBADF;
    return lastError();
}

// Blocks [0, end) get their old video times back.
bool restore(MeasuredDataFile& data, const std::vector<int32_t>& old, int32_t end, int32_t block) {
    std::vector<MeasuredDataRecord> records;
    for (int32_t first = 0; first < end; first += block) {
        const int32_t n = std::min(block, end - first);
        records.resize(static_cast<std::size_t>(n));
        if (!data.readRange(first, n, records.data())) return false;
        for (int32_t i = 0; i < n; ++i)
            records[static_cast<std::size_t>(i)].videoTimeMs = old[static_cast<std::size_t>(first + i)];
        if (!data.writeRange(first, n, records.data())) return false;
    }
    return true;
}

// The failure, once records [0, touched) have their old times back.
IoResult failedAt(MeasuredDataFile& data, const std::vector<int32_t>& old, int32_t touched, int32_t block,
                  std::string message) {
    if (!restore(data, old, touched, block)) message += ". The video times could not all be put back";
    return IoResult::failure(std::move(message));
}

}  // namespace

IoResult rewriteVideoTimes(MeasuredDataFile& data, const VideoTimeRule& rule, int32_t blockRecords) {
    const std::string& path = data.path();
    if (!data.isOpen()) return IoResult::failure(ioErrorText(kCannotOpenFile, path, EBADF));
    if (!data.isWritable())
        return IoResult::failure(ioErrorText(kCannotWriteFile, path, readOnlyReason(path)));
    const int32_t block = std::max<int32_t>(blockRecords, 1);
    const int32_t count = data.count();
    std::vector<int32_t> old(static_cast<std::size_t>(count));
    std::vector<MeasuredDataRecord> records;
    for (int32_t first = 0; first < count; first += block) {
        const int32_t n = std::min(block, count - first);
        records.resize(static_cast<std::size_t>(n));
        errno = 0;
        if (!data.readRange(first, n, records.data()))
            return failedAt(data, old, first, block, ioErrorText(kCannotReadFile, path, lastError()));
        for (int32_t i = 0; i < n; ++i)
            old[static_cast<std::size_t>(first + i)] = records[static_cast<std::size_t>(i)].videoTimeMs;
        rule(RecordSpan(records));
        errno = 0;
        // A block written in part is put back with the ones before it.
        if (!data.writeRange(first, n, records.data()))
            return failedAt(data, old, first + n, block, ioErrorText(kCannotWriteFile, path, lastError()));
    }
    return IoResult::success();
}

}  // namespace ralvio
