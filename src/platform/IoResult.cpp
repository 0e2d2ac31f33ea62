#include "platform/IoResult.h"

#include <cstring>

namespace ralvio {

std::string ioErrorText(const std::string& what, const std::string& path, int error) {
    std::string text = what + " \"" + path + "\"";
    // An error of 0 leaves the reason out; ENOENT appends ": No such file or directory" in the C
    // locale.
    if (error != 0) text += std::string(": ") + std::strerror(error);
    return text;
}

}  // namespace ralvio
