#pragma once
// Strings in record and text files are Windows-1252 bytes; the windows show QStrings.
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace ralvio::TextCodec {
QString fromWindows1252(const std::string& bytes);
// Each text of a list (filling a list widget with one addItems is much faster
// than item by item).
QStringList fromWindows1252(const std::vector<std::string>& texts);
// Characters outside Windows-1252 become '?'.
std::string toWindows1252(const QString& text);
}  // namespace ralvio::TextCodec
