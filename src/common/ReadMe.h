#pragma once
// Read Me.txt as the Help command shows it: the head of the file, bounded so
// that a file of any size opens at once (the list it fills slows down by
// about half a second per million lines, and a file may be much longer).
#include <string>
#include <vector>

#include "platform/IoResult.h"

namespace ralvio::ReadMe {

inline constexpr std::size_t kMaxLines = 100'000;
inline constexpr std::size_t kMaxBytes = 16u << 20;

// The lines shown: the first kMaxLines lines of at most kMaxBytes, and when
// the file goes on beyond that, one last line saying so.
IoResult lines(const std::string& path, std::vector<std::string>& shown);

}  // namespace ralvio::ReadMe
