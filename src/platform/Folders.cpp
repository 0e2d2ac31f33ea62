/*
 * Works out the folders the program reads and writes from the environment, Qt and the file system,
 * afresh on each call. The XDG folders are built from a base that already ends in a slash, then
 * created before their path is returned. The error log falls back from the program folder to the
 * user data folder, which is created only then.
 */
#include "platform/Folders.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <climits>
#include <cstdlib>

namespace ralvio::Folders {

namespace {

std::string withSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// The variable's value when it is set and not empty.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string home() {
    std::string h = env("HOME");
    return h.empty() ? QDir::homePath().toStdString() : h;
}

// An XDG base folder: the variable when it holds an absolute path, else the default under home.
std::string xdgBase(const char* name, const char* fallbackUnderHome) {
    // A relative value counts as unset: "data" with home /home/u gives /home/u/.local/share/ for
    // the data folder.
    std::string v = env(name);
    if (v.empty() || v.front() != '/') v = withSlash(home()) + fallbackUnderHome;
    return withSlash(v);
}

std::string created(const std::string& folder) {
    // An existing folder is fine here; the path is returned whatever mkpath reports.
    QDir().mkpath(QString::fromStdString(folder));
    return folder;
}

std::string executableFolder() {
    // Qt knows the executable's folder only once the application object exists; before that the
    // /proc link is read.
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath().toStdString();
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return workingFolder();
    // readlink adds no terminating null, so the length must come from n.
    std::string exe(buf, static_cast<size_t>(n));
    const size_t slash = exe.rfind('/');
    return slash == std::string::npos ? workingFolder() : exe.substr(0, slash);
}

bool writableFolder(const std::string& folder) {
    // Creating a file in a folder takes both write and search permission.
    return QFileInfo(QString::fromStdString(folder)).isDir() && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

std::string programFolder() {
    const std::string overridden = env("RALVIO_PROGRAM_DIR");
    return withSlash(overridden.empty() ? executableFolder() : overridden);
}

std::string errorLogFolder(std::string_view logName) {
    const std::string program = programFolder();
    const std::string log = program + std::string(logName);
    // A log that does not exist yet passes, since the folder check covers creating it.
    const bool logWritable =
        !QFileInfo::exists(QString::fromStdString(log)) || ::access(log.c_str(), W_OK) == 0;
    if (writableFolder(program) && logWritable) return program;
    return userDataFolder();
}

std::string userDataFolder() {
    return created(xdgBase("XDG_DATA_HOME", ".local/share") + "ralvio/");
}

std::string workingFolder() {
    return QDir::currentPath().toStdString();
}

std::string configFolder() {
    return created(xdgBase("XDG_CONFIG_HOME", ".config") + "ralvio/");
}

}  // namespace ralvio::Folders
