#pragma once
// Names of a stage's files, all derived from its video path by position, and
// the lookup that tolerates events copied from Windows (mixed letter case,
// '\' separators). Video paths are the bytes of Stages.def (Windows-1252);
// localPath() turns one into a path this system can open.
#include <string>
#include <string_view>

namespace ralvio::Companion {

// Extensions that follow the video base.
inline constexpr const char* kMeasuredData = "twV";
inline constexpr const char* kNotes = "twn";
inline constexpr const char* kRoadBook = "RBK";
inline constexpr const char* kGoogleEarth = "kml";
inline constexpr const char* kPrintedNotes = "PDF";
inline constexpr const char* kDescription = "TXT";
inline constexpr const char* kOverviewName = "OverView.BMP";

// videoFile without its last three characters; the dot stays ("SS1.MPG" -> "SS1.").
// Empty for a path of three characters or fewer.
std::string videoBase(std::string_view videoFile);
// Video base + extension ("SS1.MPG", "twV" -> "SS1.twV"); empty when there is no base.
std::string companionFile(std::string_view videoFile, std::string_view extension);
// videoFile without its last four characters + "Map.BMP"; empty when shorter than five.
std::string stageMapPicture(std::string_view videoFile);
// videoFile without its last four characters, "Sec", then those four ("SS3.avi" ->
// "SS3Sec.avi"); empty when shorter than five.
std::string secondCameraVideo(std::string_view videoFile);
// Folder of videoFile + "OverView.BMP".
std::string overviewPicture(std::string_view videoFile);

// Everything up to and including the last '/' or '\'; "" when there is none.
std::string folderOf(std::string_view path);
// Everything after the last '/' or '\'.
std::string bareFileName(std::string_view path);

// A path from Stages.def as a path to open here: Windows-1252 bytes to UTF-8,
// '\' to '/', and a relative path put behind `workingFolder` (left relative,
// i.e. against the current folder, when workingFolder is empty). A path with a
// drive letter ("C:\...") is not relative to anything here and is only converted.
std::string localPath(std::string_view path, std::string_view workingFolder = {});

// `path` when it exists; else a file in the same folder whose name differs only
// in letter case (the first in name order); else "".
std::string findExisting(const std::string& path);

// findExisting(localPath(name, workingFolder)) for a name derived above; "" for an empty name.
std::string locate(std::string_view name, std::string_view workingFolder = {});

}  // namespace ralvio::Companion
