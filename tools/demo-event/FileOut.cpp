/*
 * Writes whole files in one go, turns a failed write into an exception, and prepares the folders
 * and paths for them.
 */
#include "FileOut.h"

#include <QDir>
#include <fstream>
#include <stdexcept>

#include "common/TextLines.h"

namespace demo {

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so the check has to come after it to notice a full disk.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path);
}

void writeLines(const std::string& path, const std::vector<std::string>& lines) {
    writeBytes(path, ralvio::TextLines::join(lines));
}

void makeFolder(const std::string& path) {
    // mkpath also creates missing parents and succeeds when the folder already exists.
    if (!QDir().mkpath(QString::fromStdString(path)))
        throw std::runtime_error("cannot create folder " + path);
}

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace demo
