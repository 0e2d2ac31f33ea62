/*
 * Makes text and numbers ready to be put straight into XML. Text is walked byte by byte, which
 * also holds for UTF-8: the bytes of a multi-byte character are all 0x80 or above, so none of them
 * matches a case of the switch.
 */
#include "export/XmlText.h"

#include <charconv>
#include <cmath>

#include "platform/TextCodec.h"

namespace ralvio::XmlText {

std::string escaped(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                // Only tab, line feed and carriage return of the controls are XML characters.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
                    out += ' ';
                else
                    out += c;
        }
    }
    return out;
}

std::string escapedWindows1252(const std::string& bytes) {
    return escaped(TextCodec::fromWindows1252(bytes).toStdString());
}

std::string fixed(double value, int decimals) {
    if (value == 0.0) value = 0.0;  // no "-0.0000"
    // The largest double has 309 digits before the point; with a sign and the point, 400
    // characters leave room for 89 decimals. Beyond that to_chars reports an error and the result
    // is "0".
    char buffer[400];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error != std::errc()) return "0";
    // For example -0.00004 with 4 decimals is written "-0.0000" and leaves as "0.0000", while
    // "-0.0001" keeps its sign.
    std::string text(buffer, end);
    // A value that rounds to zero from below keeps no sign either.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

}  // namespace ralvio::XmlText
