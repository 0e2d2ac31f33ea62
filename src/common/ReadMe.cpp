/*
 * Reads the bounded head of a text file and closes it with a notice when a limit cut it.
 */
#include "common/ReadMe.h"

#include "common/TextLines.h"

namespace ralvio::ReadMe {

IoResult lines(const std::string& path, std::vector<std::string>& shown) {
    bool cut = false;
    IoResult r = TextLines::readFirstLines(path, kMaxLines, kMaxBytes, shown, &cut);
    if (r && cut) {
        // size() is taken before the push, so the notice doesn't count itself.
        shown.push_back("... (the file goes on; its first " + std::to_string(shown.size()) +
                        " lines are shown)");
    }
    return r;
}

}  // namespace ralvio::ReadMe
