#include "common/FileCopy.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace ralvio {

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

IoResult CopyWholeFile(const std::string& source, const std::string& destination) {
    FilePtr in(std::fopen(source.c_str(), "rb"));
    if (!in) return IoResult::failure(ioErrorText("Cannot open file", source, errno));

    if (std::remove(destination.c_str()) != 0 && errno != ENOENT)
        return IoResult::failure(ioErrorText("Cannot delete file", destination, errno));
    FilePtr out(std::fopen(destination.c_str(), "wb"));
    if (!out) return IoResult::failure(ioErrorText("Cannot create file", destination, errno));

    char block[kCopyBlockSize];
    for (;;) {
        const std::size_t got = std::fread(block, 1, sizeof block, in.get());
        if (got == 0) {
            if (std::ferror(in.get()))
                return IoResult::failure(ioErrorText("Cannot read file", source, errno));
            break;
        }
        if (std::fwrite(block, 1, got, out.get()) < got)
            return IoResult::failure(ioErrorText("Cannot write file", destination, errno));
    }
    std::FILE* raw = out.release();
    if (std::fclose(raw) != 0) return IoResult::failure(ioErrorText("Cannot write file", destination, errno));
    return IoResult::success();
}

}  // namespace ralvio
