#pragma once
// kopiebehov.txt in the program folder: two ignored lines, then pairs of a
// source and a destination name, both relative to the program folder. A source
// that exists is copied when its destination does not; nothing is overwritten,
// and nothing is written outside the program folder.
#include <string>

#include "platform/IoResult.h"

namespace ralvio::CopyList {

bool present(const std::string& programFolder);
// Copies what the list asks for. A pair that cannot be copied (a destination
// folder that does not exist, a full disk) does not stop the others: the
// result then fails with one message naming each such pair. `copied` counts
// the files copied. A missing list copies nothing and succeeds.
IoResult run(const std::string& programFolder, int* copied = nullptr);

}  // namespace ralvio::CopyList
