#pragma once
// The file dialog of the import: which videos it offers and where it opens.
#include <string>
#include <string_view>
#include <vector>

namespace ralvio::Import {

// What the window's file dialog is given.
struct VideoFileRequest {
    std::string filter;         // Qt's form: "Video files (*.MPG *.mpg ...)"
    std::string initialFolder;  // UTF-8; "" leaves the dialog where it is
    std::string defaultSuffix;  // added to a typed name without one
};

// The extensions offered, in capitals: the recorders' MPG and AVI first, then
// what cameras and phones write and the player plays. Each companion file
// replaces the last three characters of the video's name, so an extension of
// two letters (TS) would give two videos one data file and is left out.
const std::vector<std::string>& videoExtensions();

// "Video files (*.MPG *.mpg *.AVI *.avi ...)": each extension in both letter
// cases, since the file dialog here tells them apart.
std::string videoFileFilter();

// The folder part of the setting's path ('\' or '/'), as a folder here; ""
// for a bare name such as the default "xxx.MPG".
std::string initialFolderOf(std::string_view defaultImportVideo);

// The request for the dialog from Ralvio.ini [Video] "Default import video".
VideoFileRequest videoFileRequest();

}  // namespace ralvio::Import
