#pragma once
// The program's three folders. Paths are UTF-8 std::strings; program and
// config folders end with a '/'.
#include <string>
#include <string_view>

namespace ralvio::Folders {

// Folder of the executable, or $RALVIO_PROGRAM_DIR when set.
std::string programFolder();
// Where the error log `logName` goes: the program folder, or
// $XDG_DATA_HOME/ralvio/ when the program folder or the log in it is not writable.
std::string errorLogFolder(std::string_view logName);
// $XDG_DATA_HOME/ralvio/ (default ~/.local/share/ralvio/), created on demand.
std::string userDataFolder();
// The process's current folder (the event folder).
std::string workingFolder();
// $XDG_CONFIG_HOME/ralvio/ (default ~/.config/ralvio/), created on demand.
std::string configFolder();

}  // namespace ralvio::Folders
