#pragma once
// The import of a video with its GPS log without a window:
//
//   ralvio --import VIDEO [LOG] [--dx M] [--name NAME] [--offset MS] [--event FOLDER]
//          [--start M] [--finish M] [--columns MAP] [--logged-speed] [--replace]
//
// LOG is left out when the video carries its own GPS track. The stage is
// appended to FOLDER's Stages.def (default: the current folder); a line of
// progress is printed a tenth, then the stage's length and estimated time.
#include <ostream>
#include <string>
#include <vector>

namespace ralvio::Import {

inline constexpr const char* kImportOption = "--import";

// Exit statuses: the stage was added; the import failed (the message is on
// the error stream); the arguments were wrong (with the usage).
inline constexpr int kImportDone = 0;
inline constexpr int kImportFailed = 1;
inline constexpr int kImportUsage = 2;

// True when the program is started for the import (its first argument is --import).
bool isImportCommandLine(int argc, const char* const* argv);

// Runs the import of `arguments` (everything after the program's name, starting
// with --import); returns the exit status.
int runImportCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

std::string importUsage();

}  // namespace ralvio::Import
