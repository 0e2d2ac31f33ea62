#pragma once
// ErrorLog.txt: made afresh at every start with the start date and time, then
// one line per problem found while running. Never read by the program.
// Failures are returned, never thrown: the log must not stop the program.
#include <string>

namespace ralvio {

// Full path of this run's ErrorLog.txt: in Folders::errorLogFolder(), or in
// the per-user data folder when createErrorLog could not make it there. An
// existing log of another letter case is written under its own name.
std::string errorLogPath();

// Replaces any old log with two lines: the date in the system's short date
// format, then the time in its long time format. Any failure to make it in
// the program folder (full, read-only) falls back to the per-user data folder;
// false only when neither could hold it.
bool createErrorLog();

// Appends text and a line end.
bool AppendErrorLog(const std::string& text);

}  // namespace ralvio
