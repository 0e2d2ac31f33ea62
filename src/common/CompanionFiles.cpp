/*
 * Cuts and joins strings to name the files that go with a stage video, then looks for them on the
 * disk. The naming functions work on bytes alone, so their results keep the encoding and
 * separators of the path given. locate() takes such a name through localPath() and then
 * findExisting(), in that order because the search splits a path only at '/'. No state is kept
 * between calls, and an empty result means no name or no file.
 */
#include "common/CompanionFiles.h"

#include <QString>
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/TextCodec.h"

namespace ralvio::Companion {

namespace fs = std::filesystem;

namespace {

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

// `i` stays one above the index tested, so the unsigned count can stop at 0 without wrapping.
std::size_t lastSeparator(std::string_view path) {
    for (std::size_t i = path.size(); i > 0; --i) {
        if (isSeparator(path[i - 1])) return i - 1;
    }
    return std::string_view::npos;
}

bool hasDriveLetter(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

bool isAscii(std::string_view text) {
    // Where char is signed, a byte such as 0xE9 is negative and would pass as ASCII without the
    // cast.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string windows1252ToUtf8(std::string_view bytes) {
    return TextCodec::fromWindows1252(std::string(bytes)).toUtf8().toStdString();
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    return QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()))
               .compare(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())), Qt::CaseInsensitive) ==
           0;
}

}  // namespace

std::string videoBase(std::string_view videoFile) {
    if (videoFile.size() <= 3) return {};
    return std::string(videoFile.substr(0, videoFile.size() - 3));
}

std::string companionFile(std::string_view videoFile, std::string_view extension) {
    std::string base = videoBase(videoFile);
    if (base.empty()) return {};
    return base + std::string(extension);
}

std::string stageMapPicture(std::string_view videoFile) {
    if (videoFile.size() <= 4) return {};
    return std::string(videoFile.substr(0, videoFile.size() - 4)) + "Map.BMP";
}

std::string secondCameraVideo(std::string_view videoFile) {
    if (videoFile.size() <= 4) return {};
    const std::size_t cut = videoFile.size() - 4;
    return std::string(videoFile.substr(0, cut)) + "Sec" + std::string(videoFile.substr(cut));
}

std::string overviewPicture(std::string_view videoFile) {
    return folderOf(videoFile) + kOverviewName;
}

std::string folderOf(std::string_view path) {
    const std::size_t sep = lastSeparator(path);
    if (sep == std::string_view::npos) return {};
    return std::string(path.substr(0, sep + 1));
}

std::string bareFileName(std::string_view path) {
    const std::size_t sep = lastSeparator(path);
    if (sep == std::string_view::npos) return std::string(path);
    return std::string(path.substr(sep + 1));
}

std::string localPath(std::string_view path, std::string_view workingFolder) {
    std::string out = isAscii(path) ? std::string(path) : windows1252ToUtf8(path);
    // Safe after the conversion: every byte of a multi-byte UTF-8 character is 0x80 or above, so
    // none can equal '\'.
    std::replace(out.begin(), out.end(), '\\', '/');
    // A leading '\' is '/' by now, so "\Video\SS1.avi" counts as absolute and gets no folder in
    // front.
    if (out.empty() || out[0] == '/' || hasDriveLetter(out) || workingFolder.empty()) return out;
    std::string folder(workingFolder);
    if (!isSeparator(folder.back())) folder += '/';
    return folder + out;
}

std::string findExisting(const std::string& path) {
    if (path.empty()) return {};
    std::error_code ec;
    // With `ec` an error does not throw; it counts as not found and the search below still runs.
    if (fs::exists(fs::path(path), ec)) return path;

    const std::size_t sep = path.rfind('/');
    const std::string folder = sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
    const std::string name = sep == std::string::npos ? path : path.substr(sep + 1);
    if (name.empty()) return {};

    std::vector<std::string> matches;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    // A folder that cannot be opened sets `ec` and the loop is skipped.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string candidate = it->path().filename().string();
        if (equalIgnoringCase(candidate, name)) matches.push_back(candidate);
    }
    if (matches.empty()) return {};
    // Directory order is unspecified; sorting by bytes makes the choice repeatable, with "SS1.TWV"
    // before "SS1.twv".
    std::sort(matches.begin(), matches.end());
    // The folder part is returned as given: only the last name may differ in case.
    return folder + matches.front();
}

std::string locate(std::string_view name, std::string_view workingFolder) {
    if (name.empty()) return {};
    return findExisting(localPath(name, workingFolder));
}

}  // namespace ralvio::Companion
