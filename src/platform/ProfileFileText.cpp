/*
 * Looks up and edits values in the text of a settings file. splitLines cuts the text into views
 * and classify sorts each line into a kind; find and withValue both build on these two, so they
 * agree on which line holds a key. withValue rebuilds the text in one pass, replacing a line,
 * inserting one or appending a section. The views point into the caller's text, which must outlive
 * them; results are returned as copies.
 */
#include "platform/ProfileFileText.h"

#include <vector>

namespace ralvio::ProfileFileText {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// ASCII only and independent of the locale; bytes of 0x80 and above must match exactly.
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// Lines without their ends; CR LF, LF and a lone CR all end a line.
std::vector<std::string_view> splitLines(std::string_view text) {
    // An end of line at the very end adds no empty line: "a\r\n" gives one line, while "a\n\nb"
    // gives "a", "" and "b".
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

enum class Kind { Blank, Comment, Section, Key, Other };

struct Line {
    Kind kind = Kind::Other;
    std::string_view name;       // section or key
    std::string_view value;      // key lines
    std::size_t valueStart = 0;  // offset of the value within the raw line (after '=')
};

Line classify(std::string_view raw) {
    Line line;
    std::string_view s = raw;
    // Blanks and byte-order marks in front of the line are not part of it.
    for (;;) {
        if (!s.empty() && isBlank(s.front())) {
            s.remove_prefix(1);
        } else if (s.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
            s.remove_prefix(kByteOrderMark.size());
        } else {
            break;
        }
    }
    if (trimmed(s).empty()) {
        line.kind = Kind::Blank;
    } else if (s.front() == ';' || s.front() == '#') {
        line.kind = Kind::Comment;
    } else if (s.front() == '[') {
        line.kind = Kind::Section;
        const std::size_t close = s.find(']');
        // For "[Main]" the "]" is at 5, so 4 characters from 1 on are taken. Text after the "]" is
        // ignored.
        line.name =
            trimmed(s.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    } else if (const std::size_t eq = s.find('='); eq != std::string_view::npos) {
        line.kind = Kind::Key;
        line.name = trimmed(s.substr(0, eq));
        line.value = trimmed(s.substr(eq + 1));
        // Counted from the start of the raw line, including what was stripped in front: in "  Key
        // = old" that is 2 + 4 + 1 = 7.
        line.valueStart = static_cast<std::size_t>(s.data() - raw.data()) + eq + 1;
    }
    return line;
}

std::string oneLine(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

}  // namespace

// Mirrors classify: a section "a]b" would be read back as "a", and a key ";x" as a comment. Names
// are tested after oneLine and trimmed, in the form withValue writes.
bool writableName(std::string_view section, std::string_view key) {
    const std::string s = oneLine(section), k = oneLine(key);
    const std::string_view ts = trimmed(s), tk = trimmed(k);
    if (ts.empty() || tk.empty()) return false;
    if (ts.find(']') != std::string_view::npos) return false;
    if (ts.substr(0, kByteOrderMark.size()) == kByteOrderMark) return false;
    if (tk.find('=') != std::string_view::npos) return false;
    if (tk.front() == ';' || tk.front() == '#' || tk.front() == '[') return false;
    if (tk.substr(0, kByteOrderMark.size()) == kByteOrderMark) return false;
    return true;
}

std::optional<std::string> find(std::string_view text, std::string_view section, std::string_view key) {
    const std::string_view wantedSection = trimmed(section), wantedKey = trimmed(key);
    bool inSection = false;
    for (std::string_view raw : splitLines(text)) {
        const Line line = classify(raw);
        if (line.kind == Kind::Section) {
            // A section name may occur more than once; the search goes on through later ones until
            // the key turns up.
            inSection = sameName(line.name, wantedSection);
        } else if (inSection && line.kind == Kind::Key && !line.name.empty() &&
                   sameName(line.name, wantedKey)) {
            return std::string(line.value);
        }
    }
    return std::nullopt;
}

std::optional<std::string> withValue(std::string_view text, std::string_view section, std::string_view key,
                                     std::string_view value) {
    if (!writableName(section, key)) return std::nullopt;
    const std::string sectionName(trimmed(oneLine(section)));
    const std::string keyName(trimmed(oneLine(key)));
    const std::string newValue = oneLine(value);

    const std::vector<std::string_view> lines = splitLines(text);
    std::optional<std::size_t> keyLine;     // the line that holds the key
    std::optional<std::size_t> sectionEnd;  // after the last non-blank line of the first such section
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line line = classify(lines[i]);
        if (line.kind == Kind::Section) {
            inSection = sameName(line.name, sectionName);
            // Starts just after the header, so a section without any lines still has a place for
            // the key.
            if (inSection && !sectionEnd) sectionEnd = i + 1;
        } else if (inSection && line.kind == Kind::Key && !line.name.empty() &&
                   sameName(line.name, keyName)) {
            keyLine = i;
            break;
        }
    }
    // A new key goes to the first section of the name, after its last non-blank line.
    if (!keyLine && sectionEnd) {
        std::size_t end = *sectionEnd;
        // Blank lines only count when something follows them in the section. For "[A]", "x=1", "",
        // "[B]" the end moves from 1 to 2, so the new key lands before the blank line.
        for (std::size_t i = *sectionEnd; i < lines.size(); ++i) {
            const Line line = classify(lines[i]);
            if (line.kind == Kind::Section) break;
            if (line.kind != Kind::Blank) end = i + 1;
        }
        sectionEnd = end;
    }

    std::string out;
    out.reserve(text.size() + keyName.size() + newValue.size() + sectionName.size() + 16);
    auto put = [&out](std::string_view s) {
        out.append(s);
        out.append("\r\n");
    };
    const std::string keyText = keyName + "=" + newValue;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (keyLine && i == *keyLine) {
            // The key keeps its spelling and whatever stood before the value.
            const Line line = classify(lines[i]);
            // Cut right after the "=", so "Key = old" set to "new" becomes "Key =new".
            std::string rewritten(lines[i].substr(0, line.valueStart));
            rewritten += newValue;
            put(rewritten);
            continue;
        }
        if (!keyLine && sectionEnd && i == *sectionEnd) put(keyText);
        put(lines[i]);
    }
    // When the section reaches the end of the text, the loop above never arrives at the insertion
    // index, so the key is added here.
    if (!keyLine && sectionEnd && *sectionEnd >= lines.size()) put(keyText);
    if (!keyLine && !sectionEnd) {
        // An empty text gets no leading blank line, and one that already ends in a blank line gets
        // no second.
        if (!lines.empty() && classify(lines.back()).kind != Kind::Blank) out.append("\r\n");
        put("[" + sectionName + "]");
        put(keyText);
    }
    return out;
}

}  // namespace ralvio::ProfileFileText
