#pragma once
// The files of the event folder and the program folder known by a fixed name:
// the one place these names are spelt. Events copied from Windows spell them
// in any letter case, so each is found by its exact name first, then by a name
// that differs only in letter case in the same folder; a file that exists is
// read and written under its own name. (The overview picture lies in the
// folder of each stage's video: Companion::kOverviewName.)
#include <string>
#include <string_view>

namespace ralvio::EventFiles {

// Event folder (the working folder).
inline constexpr const char* kStagesDef = "Stages.def";
inline constexpr const char* kStagesBak = "Stages.bak";
inline constexpr const char* kIntro = "Intro.BMP";
inline constexpr const char* kReadMe = "Read Me.txt";
inline constexpr const char* kDefaultMap = "DefaultMap.BMP";
inline constexpr const char* kTimeTable = "tider.twr";
inline constexpr const char* kLocationKml = "location.kml";
inline constexpr const char* kAltData = "AltData.xls";
inline constexpr const char* kMissingSounds = "MissingSounds.txt";
inline constexpr const char* kCodecInstaller = "Xvid-1.2.2-07062009.exe";
// Program folder.
inline constexpr const char* kErrorLog = "ErrorLog.txt";
inline constexpr const char* kCopyList = "kopiebehov.txt";
inline constexpr const char* kAscToAns = "AscToAns.txt";

// The file `name` in `folder` ("" or "." is the current folder, given or not
// with a trailing '/'): the one that exists, else folder + name as spelt here,
// the name to create it under.
std::string path(std::string_view folder, std::string_view name);
// The one that exists, or "" when there is none.
std::string existing(std::string_view folder, std::string_view name);

}  // namespace ralvio::EventFiles
