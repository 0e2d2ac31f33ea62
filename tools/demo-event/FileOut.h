#pragma once
// Writing the event's files: bytes as they are, text lines ended with CR LF.
#include <string>
#include <vector>

namespace demo {

// Failures throw std::runtime_error naming the file; the generator stops there.
void writeBytes(const std::string& path, const std::string& bytes);
void writeLines(const std::string& path, const std::vector<std::string>& lines);
void makeFolder(const std::string& path);
std::string joinPath(const std::string& folder, const std::string& name);

}  // namespace demo
