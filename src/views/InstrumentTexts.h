#pragma once
// Hints and messages the instrument windows share.
#include <string>

namespace ralvio {

// The hint of a window whose click seeks to the place under the mouse.
inline constexpr const char* kClickToGoHint = "Click to go to position";

// What a window says, once a stage, when the measured data file failed it.
inline std::string measuredDataFileError(const std::string& path) {
    return "Cannot read or write the measured data file " + path;
}

}  // namespace ralvio
