#pragma once
// Outcome of a file operation: ok, or the message to show the user.
#include <string>

namespace ralvio {

struct IoResult {
    bool ok = true;
    std::string message;
    static IoResult success() { return {}; }
    static IoResult failure(std::string text) { return {false, std::move(text)}; }
    explicit operator bool() const { return ok; }
};

// What most file error messages start with.
inline constexpr const char* kCannotOpenFile = "Cannot open file";
inline constexpr const char* kCannotReadFile = "Cannot read file";
inline constexpr const char* kCannotWriteFile = "Cannot write file";

// "<what> \"<path>\": <reason of errno>", the form of every file error message.
std::string ioErrorText(const std::string& what, const std::string& path, int error);

}  // namespace ralvio
