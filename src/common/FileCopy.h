#pragma once
// Byte-for-byte file copy used by the start-up copy list, the import and the
// stage map default picture.
#include <string>

#include "platform/IoResult.h"

namespace ralvio {

inline constexpr std::size_t kCopyBlockSize = 2048;

// Copies `source` to `destination` in blocks of 2048 bytes. The copy is
// written under a temporary name in the destination's folder and renamed to
// the destination when complete, replacing an existing one. A read or write
// that fails (a full disk) ends the copy and is reported; the temporary is
// removed, so no partial destination remains and an existing one is kept.
IoResult CopyWholeFile(const std::string& source, const std::string& destination);

}  // namespace ralvio
