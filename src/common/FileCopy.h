#pragma once
// Byte-for-byte file copy used by the start-up copy list, the import and the
// stage map default picture.
#include <string>

#include "common/IoResult.h"

namespace ralvio {

inline constexpr std::size_t kCopyBlockSize = 2048;

// Copies `source` to `destination` in blocks of 2048 bytes. An existing
// destination is deleted first (only once the source could be opened, so a
// missing source loses nothing). A write that stores fewer bytes than were read
// ends the copy and is reported as a failure.
IoResult CopyWholeFile(const std::string& source, const std::string& destination);

}  // namespace ralvio
