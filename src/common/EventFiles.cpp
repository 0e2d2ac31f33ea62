/*
 * Turns a folder and a fixed file name into a path to open, preferring the spelling of a file
 * already on disk over the one asked for.
 */
#include "common/EventFiles.h"

#include "common/CompanionFiles.h"

namespace ralvio::EventFiles {

namespace {

std::string joined(std::string_view folder, std::string_view name) {
    // The current folder adds no prefix: "./" with "Stages.def" gives "Stages.def".
    if (folder.empty() || folder == "." || folder == "./") return std::string(name);
    std::string out(folder);
    if (out.back() != '/') out += '/';
    out += name;
    return out;
}

}  // namespace

std::string existing(std::string_view folder, std::string_view name) {
    if (name.empty()) return {};
    return Companion::findExisting(joined(folder, name));
}

std::string path(std::string_view folder, std::string_view name) {
    std::string found = existing(folder, name);
    return found.empty() ? joined(folder, name) : found;
}

}  // namespace ralvio::EventFiles
