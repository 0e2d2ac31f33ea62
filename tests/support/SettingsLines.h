#pragma once
// A settings file as lines, and the check that a write of one key left every
// other line as it was (the tests and the settings fuzz target share it).
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace ralvio::test {

// Lines of a settings file: CR LF, LF and a lone CR end a line.
inline std::vector<std::string> settingsLines(std::string_view text) {
    std::vector<std::string> out(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out.emplace_back();
        } else {
            out.back() += text[i];
        }
    }
    if (out.back().empty()) out.pop_back();
    return out;
}

// True when `after` is `before` with the key's own line rewritten (the key
// was there) or with one to three lines added at one place (a new key, or a new
// section with its key), every other line as it was.
inline bool onlyTheKeyChanged(const std::string& before, const std::string& after, bool keyWasThere) {
    const std::vector<std::string> a = settingsLines(before), b = settingsLines(after);
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (keyWasThere) {
        return a.size() == b.size() &&
               (i == a.size() || std::equal(a.begin() + i + 1, a.end(), b.begin() + i + 1));
    }
    const std::size_t added = b.size() - a.size();
    return b.size() > a.size() && added <= 3 && std::equal(a.begin() + i, a.end(), b.begin() + i + added);
}

}  // namespace ralvio::test
