#pragma once
// Strings in record and text files are Windows-1252 bytes; the windows show QStrings.
#include <QString>
#include <string>

namespace ralvio::TextCodec {
QString fromWindows1252(const std::string& bytes);
// Characters outside Windows-1252 become '?'.
std::string toWindows1252(const QString& text);
}
