#pragma once
// Small pieces of the XML files the program writes: text and attribute values
// escaped, Windows-1252 bytes turned into UTF-8, and numbers in a fixed form
// with "." whatever the locale.
#include <string>
#include <string_view>

namespace ralvio::XmlText {

// `utf8` with & < > " ' escaped; control characters XML 1.0 does not allow become blanks.
std::string escaped(std::string_view utf8);
// Bytes of a record or text file (Windows-1252) as escaped UTF-8.
std::string escapedWindows1252(const std::string& bytes);
// `value` with `decimals` digits after the point, no blanks ("-15.1235"); "0" forms for -0.
std::string fixed(double value, int decimals);

}  // namespace ralvio::XmlText
