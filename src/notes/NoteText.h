#pragma once
// How a note's text becomes the word its sound definition names: the
// character replacements of AscToAns.txt, then trimming. Bytes are
// Windows-1252 throughout.
#include <string>
#include <string_view>
#include <vector>

namespace ralvio::NoteText {

// Replacements per pair and text, and characters kept after each replacement.
inline constexpr int kMaxReplacements = 100;
inline constexpr std::size_t kKeptAfterReplacement = 100;

// AscToAns.txt holds pairs of lines: the replacement, then the character it
// replaces. Pairs apply in file order; a last line without its pair changes
// nothing. Each replacement keeps at most 100 characters after the place.
std::string convert(std::string text, const std::vector<std::string>& ascToAnsLines);

// Blanks and bytes 0xA5 taken off both ends.
std::string trimWord(std::string_view text);

}  // namespace ralvio::NoteText
