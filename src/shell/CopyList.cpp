#include "shell/CopyList.h"

#include <QFileInfo>
#include <vector>

#include "common/FileCopy.h"
#include "common/TextLines.h"

namespace ralvio::CopyList {

namespace {

// A name from the list, taken inside the program folder. Windows separators
// are accepted; a name that climbs out of the folder ("..") or is absolute is
// refused, so the list can only copy within the program folder.
bool insideFolder(std::string name, const std::string& folder, std::string& path) {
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

bool isFile(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).isFile();
}
bool existsAtAll(const std::string& path) {
    return QFileInfo::exists(QString::fromStdString(path));
}

}  // namespace

bool present(const std::string& programFolder) {
    return isFile(programFolder + kFileName);
}

IoResult run(const std::string& programFolder, int* copied) {
    if (copied) *copied = 0;
    if (!present(programFolder)) return IoResult::success();
    std::vector<std::string> lines;
    if (IoResult r = TextLines::readFile(programFolder + kFileName, lines); !r) return r;
    for (std::size_t i = 2; i + 1 < lines.size(); i += 2) {
        std::string source, destination;
        if (!insideFolder(lines[i], programFolder, source) ||
            !insideFolder(lines[i + 1], programFolder, destination))
            continue;
        if (!isFile(source) || existsAtAll(destination)) continue;
        if (IoResult r = CopyWholeFile(source, destination); !r) return r;
        if (copied) ++*copied;
    }
    return IoResult::success();
}

}  // namespace ralvio::CopyList
