#pragma once
#include <string>

namespace ralvio::Shell {
// Opens the file with the desktop's viewer, not waiting. Never a command string.
bool open(const std::string& path);
}  // namespace ralvio::Shell
