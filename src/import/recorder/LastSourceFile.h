#pragma once
// What the import reads from the recording program's text files: the last
// source file (TAB-separated fields; trips, the recorded scale and length) and
// the setup file (the distance unit). Each reader finds its file through
// pnProj.ini and tells the user when it is missing; a marker line that is
// missing gives the reader's fallback instead of a search past the end.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ralvio {
class UserDialogs;
}

namespace ralvio::Import {

inline constexpr const char* kLastSourceMissingMessage = "Measured data file not defined";

// Field n (from 1) of a TAB-separated line: field 1 runs to the first TAB,
// field n from the (n-1)-th TAB to the n-th or the end of the line; a field
// the line does not have is empty.
std::string TabField(std::string_view line, int n);

// The readings of the files' lines, without the files.
namespace LastSourceText {
using Lines = std::vector<std::string>;

// Line 1, field 7.
std::string defaultVideoName(const Lines& lines);
// Line 3, the field of "tripAtFF", "tripAtStop", "tripAtSOM", "tripAtStartOfStage"
// or "tripAtEOM"; 0 for a field that is empty or no integer, and for another name.
int32_t projectTrip(const Lines& lines, std::string_view name);
// Field 7 of the second-to-last line; 0 when there is none or it is no integer.
int32_t recordedLengthMs(const Lines& lines);
// The real after the first line beginning "dx:" times 10000, divided by the
// integer after the first line reading "Calconstant:" below it. 1.0 when a
// marker or its number is missing (or the result is no finite number);
// nullopt when the constant is 0.
std::optional<double> calibratedDx(const Lines& lines);
// Setup file: the real after the line "unitTrip"; 1.0 when the marker or its
// number is missing, or the number is 0.
double unitFactor(const Lines& lines);
}  // namespace LastSourceText

// The readers on the files named in pnProj.ini. When the last source file is
// missing each shows kLastSourceMissingMessage and gives its fallback (empty,
// 0, 1.0, 0); a missing setup file shows "Setup file <path> for Kadex3 missing".
std::string ReadDefaultVideoName(UserDialogs& dialogs);
int32_t ReadProjectTrip(std::string_view name, UserDialogs& dialogs);
int32_t ReadRecordedLengthMs(UserDialogs& dialogs);
std::optional<double> ReadCalibratedDx(UserDialogs& dialogs);
double ReadUnitFactor(UserDialogs& dialogs);

}  // namespace ralvio::Import
