/*
 * Applies the replacement pairs to a note's text and trims words at both ends, working on single
 * bytes.
 */
#include "notes/NoteText.h"

namespace ralvio::NoteText {

std::string convert(std::string text, const std::vector<std::string>& lines) {
    if (text.empty()) return text;
    for (std::size_t p = 0; p + 1 < lines.size(); p += 2) {
        const std::string& replacement = lines[p];
        const std::string& replaced = lines[p + 1];
        // std::string::find reports an empty string at position 0, so without this skip the
        // replacement would overwrite the text's first characters.
        if (replaced.empty()) continue;  // an empty line is found nowhere
        // The search restarts at the front each time, so a replacement containing the replaced
        // text is found again; the limit ends that.
        for (int n = 0; n < kMaxReplacements; ++n) {
            const std::size_t at = text.find(replaced);
            if (at == std::string::npos) break;
            // One character goes at the place, whatever the line's length.
            text = text.substr(0, at) + replacement + text.substr(at + 1, kKeptAfterReplacement);
        }
    }
    return text;
}

std::string trimWord(std::string_view text) {
    auto trimmed = [](char c) { return c == ' ' || c == '\xA5'; };
    std::size_t begin = 0, end = text.size();
    while (begin < end && trimmed(text[begin])) ++begin;
    while (end > begin && trimmed(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

}  // namespace ralvio::NoteText
