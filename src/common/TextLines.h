#pragma once
// Text files as lines of bytes. Reading accepts CR LF, LF and a missing final
// line end; writing ends every line with CR LF.
#include <string>
#include <string_view>
#include <vector>

#include "platform/IoResult.h"

namespace ralvio::TextLines {

std::vector<std::string> split(std::string_view bytes);
// The same lines as views into `bytes` (no copies: a large file splits fast).
std::vector<std::string_view> splitViews(std::string_view bytes);
// Every line followed by CR LF.
std::string join(const std::vector<std::string>& lines);
std::string join(const std::vector<std::string_view>& lines);

IoResult readFile(const std::string& path, std::vector<std::string>& lines);
// Creates or replaces the file. The old file is replaced only once the new one
// is complete on the disk; a write that fails leaves it as it was.
IoResult writeFile(const std::string& path, const std::vector<std::string>& lines);

// At most the first `maxLines` lines and `maxBytes` bytes of a file, read as
// a stream (a huge file costs no more than its head); *cut tells whether the
// file went on.
IoResult readFirstLines(const std::string& path, std::size_t maxLines, std::size_t maxBytes,
                        std::vector<std::string>& lines, bool* cut = nullptr);

// The whole file as bytes.
IoResult readBytes(const std::string& path, std::string& bytes);
IoResult writeBytes(const std::string& path, std::string_view bytes);

// A line quoted in a message: its first `limit` characters, control characters
// shown as '?', and the length when it is cut ("\"abc...\" (8000000 characters)").
// A message box with a whole damaged line in it could take minutes to show.
std::string quoted(std::string_view line, std::size_t limit = 60);

}  // namespace ralvio::TextLines
