// The settings file's text: one write of a key into any file.
// Input: the file's bytes, then "\n--write--\n" and three lines: section, key, value.
// Properties: a write that is accepted reads back; every other key that could
// be read before reads the same; no line but the key's own is lost; the same
// write again changes nothing (the file does not grow).
#include <algorithm>
#include <vector>

#include "FuzzCheck.h"
#include "platform/ProfileFileText.h"
#include "support/SettingsLines.h"

using namespace ralvio;
namespace text = ralvio::ProfileFileText;
using ralvio::test::onlyTheKeyChanged;

namespace {

std::string trim(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Section and key pairs that might be readable, found loosely (each key with
// the section above it); find() decides which are.
std::vector<std::pair<std::string, std::string>> candidates(const std::string& ini) {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::string section;
    for (std::string line : test::settingsLines(ini)) {
        for (bool stripped = true; stripped;) {
            stripped = false;
            line = trim(line);
            if (line.rfind("\xEF\xBB\xBF", 0) == 0) {
                line.erase(0, 3);
                stripped = true;
            }
        }
        if (!line.empty() && line[0] == '[') section = trim(line.substr(1, line.find(']') - 1));
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos) pairs.emplace_back(section, trim(line.substr(0, eq)));
        if (pairs.size() >= 32) break;
    }
    return pairs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view write;
    const std::string ini(fuzz::before(input, "\n--write--\n", &write).substr(0, 8192));
    std::vector<std::string> w = test::settingsLines(write);
    w.resize(3);
    const std::string &section = w[0], &key = w[1], &value = w[2];

    const auto once = text::withValue(ini, section, key, value);
    FUZZ_CHECK(once.has_value() == text::writableName(section, key));
    if (!once) return 0;
    std::string expected = value;
    std::replace(expected.begin(), expected.end(), '\r', ' ');
    std::replace(expected.begin(), expected.end(), '\n', ' ');
    FUZZ_CHECK(text::find(*once, section, key) == trim(expected));
    FUZZ_CHECK(onlyTheKeyChanged(ini, *once, text::find(ini, section, key).has_value()));
    FUZZ_CHECK(text::withValue(*once, section, key, value) == once);

    const std::string wantedSection = lower(trim(section)), wantedKey = lower(trim(key));
    for (const auto& [s, k] : candidates(ini)) {
        if (lower(s) == wantedSection && lower(k) == wantedKey) continue;
        FUZZ_CHECK(text::find(ini, s, k) == text::find(*once, s, k));
    }
    return 0;
}
