#include "common/FileCopy.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "platform/AtomicFile.h"

namespace ralvio {

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

IoResult CopyWholeFile(const std::string& source, const std::string& destination) {
    FilePtr in(std::fopen(source.c_str(), "rb"));
    if (!in) return IoResult::failure(ioErrorText(kCannotOpenFile, source, errno));

    // The copy grows under a temporary name and takes the destination's name
    // only when complete, so a copy cut short leaves nothing that looks done.
    AtomicFile::Writer out(destination);
    if (IoResult r = out.open(); !r) return r;
    char block[kCopyBlockSize];
    for (;;) {
        const std::size_t got = std::fread(block, 1, sizeof block, in.get());
        if (got == 0) {
            if (std::ferror(in.get())) return IoResult::failure(ioErrorText(kCannotReadFile, source, errno));
            break;
        }
        if (IoResult r = out.write(std::string_view(block, got)); !r) return r;
    }
    return out.commit();
}

}  // namespace ralvio
