// The settings file's text: one write of a key into any file.
// Input: the file's bytes, then "\n--write--\n" and three lines: section, key, value.
// Properties: a write that is accepted reads back; every other key that could
// be read before reads the same; no line but the key's own is lost; the same
// write again changes nothing (the file does not grow).
#include <algorithm>
#include <vector>

#include "FuzzCheck.h"
#include "platform/ProfileFileText.h"

using namespace ralvio;
namespace text = ralvio::ProfileFileText;

namespace {

std::vector<std::string> lines(std::string_view s) {
    std::vector<std::string> out(1);
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' || s[i] == '\n') {
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
            out.emplace_back();
        } else {
            out.back() += s[i];
        }
    }
    if (out.back().empty()) out.pop_back();
    return out;
}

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
    for (std::string line : lines(ini)) {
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

// True when `after` is `before` with the key's own line rewritten (the key
// was there) or with one to three lines added at one place (a new key, or a new
// section with its key), every other line as it was.
bool onlyTheKeyChanged(const std::string& before, const std::string& after, bool keyWasThere) {
    const std::vector<std::string> a = lines(before), b = lines(after);
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (keyWasThere) {
        return a.size() == b.size() && (i == a.size() || std::equal(a.begin() + i + 1, a.end(), b.begin() + i + 1));
    }
    const std::size_t added = b.size() - a.size();
    return b.size() > a.size() && added <= 3 && std::equal(a.begin() + i, a.end(), b.begin() + i + added);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view write;
    const std::string ini(fuzz::before(input, "\n--write--\n", &write).substr(0, 8192));
    std::vector<std::string> w = lines(write);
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
