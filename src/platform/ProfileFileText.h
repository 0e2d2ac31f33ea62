#pragma once
// The text of a settings file, read and edited line by line. The same reader
// serves lookups and writes, so a write changes the very line a later read
// finds, and every other line stays as it was, damaged ones included:
// - a line starting with "[" opens a section, named up to its "]" (or to the
//   end of the line when the "]" is missing);
// - "key=value" lines belong to the section above them; key and value are
//   taken without surrounding blanks; the first of equal keys counts;
// - ";" and "#" start comments; blank lines and other lines are kept and skipped;
// - a byte-order mark before a line (at the start of the file or, after two
//   files were joined, in the middle) is not part of it;
// - any other byte (NUL included) is part of the text.
// Section and key names are compared without regard to ASCII letter case.
#include <optional>
#include <string>
#include <string_view>

namespace ralvio::ProfileFileText {

// The value of section/key, or nullopt when the text has no such key.
std::optional<std::string> find(std::string_view text, std::string_view section, std::string_view key);

// The text with section/key set to value: its line rewritten in place (the
// key's spelling kept), else a line added at the end of the section, else the
// section appended after one blank line. Lines end in CR LF afterwards; CR and
// LF inside the value become blanks. Nullopt for names that no read could
// find again: empty, a key holding "=" or starting with ";", "#" or "[", a
// section holding "]".
std::optional<std::string> withValue(std::string_view text, std::string_view section, std::string_view key,
                                     std::string_view value);

// True when a write of section/key can be read back (the test withValue applies).
bool writableName(std::string_view section, std::string_view key);

}  // namespace ralvio::ProfileFileText
