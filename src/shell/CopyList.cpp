#include "shell/CopyList.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "common/CompanionFiles.h"
#include "common/EventFiles.h"
#include "common/FileCopy.h"
#include "common/TextLines.h"

namespace ralvio::CopyList {

namespace {

// Failed pairs named in the message; the rest are counted.
constexpr std::size_t kFailuresNamed = 5;

// A name from the list, taken inside the program folder. Windows separators
// are accepted; a name that climbs out of the folder ("..") or is absolute is
// refused, so the list can only copy within the program folder. So is a name
// holding a NUL byte.
bool insideFolder(std::string name, const std::string& folder, std::string& path) {
    // A NUL byte would end the name early for the system, elsewhere than checked here.
    if (name.find('\0') != std::string::npos) return false;
    for (char& c : name)
        if (c == '\\') c = '/';
    if (name.empty() || name[0] == '/' || (name.size() > 1 && name[1] == ':')) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    path = folder + name;
    return true;
}

std::string realFolder(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) + "/" : std::string();
}

// A folder inside the program folder may still be a link to elsewhere: the
// destination's folder, links followed, must lie in the program folder.
// A folder that does not exist holds nothing to write to; the copy then fails on its own.
bool reallyInside(const std::string& destination, const std::string& programFolder) {
    const std::string folder = realFolder(Companion::folderOf(destination));
    if (folder.empty()) return true;
    const std::string root = realFolder(programFolder);
    return !root.empty() && folder.compare(0, root.size(), root) == 0;
}

bool isFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool present(const std::string& programFolder) {
    return isFile(EventFiles::path(programFolder, EventFiles::kCopyList));
}

IoResult run(const std::string& programFolder, int* copied) {
    if (copied) *copied = 0;
    if (!present(programFolder)) return IoResult::success();
    std::vector<std::string> lines;
    if (IoResult r = TextLines::readFile(EventFiles::path(programFolder, EventFiles::kCopyList), lines); !r)
        return r;
    std::vector<std::string> failures;
    std::size_t failed = 0;
    for (std::size_t i = 2; i + 1 < lines.size(); i += 2) {
        std::string source, destination;
        if (!insideFolder(lines[i], programFolder, source) ||
            !insideFolder(lines[i + 1], programFolder, destination))
            continue;
        source = Companion::findExisting(source);
        if (source.empty() || !isFile(source) || !Companion::findExisting(destination).empty()) continue;
        IoResult r = reallyInside(destination, programFolder)
                         ? CopyWholeFile(source, destination)
                         : IoResult::failure("\"" + destination + "\" is not inside the program folder");
        if (r) {
            if (copied) ++*copied;
        } else if (++failed <= kFailuresNamed) {
            failures.push_back(r.message);
        }
    }
    if (failed == 0) return IoResult::success();
    std::string message = "Some files of " + std::string(EventFiles::kCopyList) + " could not be copied:";
    for (const std::string& f : failures) message += "\n" + f;
    if (failed > kFailuresNamed) message += "\nand " + std::to_string(failed - kFailuresNamed) + " more";
    return IoResult::failure(message);
}

}  // namespace ralvio::CopyList
