/*
 * Decides the format of a log from its first bytes and its file name. formatByContent() goes from
 * the surest sign to the weakest: the FIT header, the first XML element, the share of NMEA
 * sentences, then a separator in any line. chooseFormat() sets that guess against the extension,
 * which can turn down a CSV guess but not the other three. Where no format is settled on, the
 * result is Unknown with the reason as text for the user's message.
 */
#include "import/logs/LogFormat.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace ralvio::Import {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The size test comes first because substr(8, 4) throws when the text is shorter than 8 bytes, and
// head[0] needs at least one.
bool isFitHeader(std::string_view head) {
    return head.size() >= 12 && (head[0] == 12 || head[0] == 14) && head.substr(8, 4) == ".FIT";
}

bool looksBinary(std::string_view head) {
    std::size_t control = 0;
    for (char c : head) {
        const auto u = static_cast<unsigned char>(c);
        if (u == 0) return true;
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f') ++control;
    }
    // More than one control character in a hundred bytes counts as binary: in 1000 bytes, 10 still
    // pass as text and 11 do not. Tab, line feed, carriage return and form feed are not counted.
    return control * 100 > head.size();
}

// The name of the first element of an XML text, passing over the declaration,
// processing instructions, comments and a document type; empty when the head
// ends first or the text is not XML.
std::string firstElement(std::string_view t) {
    std::size_t i = 0;
    for (;;) {
        while (i < t.size() && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
        if (i >= t.size() || t[i] != '<') return {};
        const std::string_view rest = t.substr(i);
        // The length up to and with `marker`, npos when the head ends first.
        const auto through = [&](std::string_view marker) {
            const std::size_t at = rest.find(marker);
            return at == std::string_view::npos ? at : at + marker.size();
        };
        std::size_t close = std::string_view::npos;
        if (rest.substr(0, 2) == "<?") {
            close = through("?>");
        } else if (rest.substr(0, 4) == "<!--") {
            close = through("-->");
        } else if (rest.substr(0, 2) == "<!") {
            // A document type, perhaps with an internal subset in brackets.
            const std::size_t bracket = rest.find('['), end = rest.find('>');
            // find() gives npos, the largest value, for a missing bracket, so the comparison is
            // then false and the first '>' ends the declaration. With a subset, as in <!DOCTYPE
            // gpx [...]>, the '>' signs inside the brackets must not end it, so "]>" is looked for
            // instead.
            close = bracket < end ? through("]>") : through(">");
        } else {
            std::size_t k = 1;
            while (k < rest.size() && !std::isspace(static_cast<unsigned char>(rest[k])) && rest[k] != '>' &&
                   rest[k] != '/')
                ++k;
            // For "<gpx version=..." k stops at the blank, at 4, and the three characters after
            // '<' give "gpx". A prefix stays on the name; localName() takes it off.
            return std::string(rest.substr(1, k - 1));
        }
        if (close == std::string_view::npos) return {};
        i += close;
    }
}

std::string localName(const std::string& name) {
    const std::size_t colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

// The whole lines of the head (the last, perhaps cut, is left out when the head
// is cut), at most `limit` that are not blank.
std::vector<std::string_view> firstLines(std::string_view head, std::size_t limit) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < head.size() && lines.size() < limit) {
        const std::size_t end = head.find('\n', start);
        if (end == std::string_view::npos) {
            // A head without any line end still gives its one piece of text, so a file of a single
            // unended line can be judged.
            if (lines.empty()) lines.push_back(head.substr(start));
            break;
        }
        std::string_view line = head.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(" \t") != std::string_view::npos) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Takes '$' or '!', at least five letters or digits, then a comma: "$GPGGA,1" passes, while
// "$GPS,1" has only three and fails. The checksum is not looked at.
bool isSentence(std::string_view line) {
    const std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string_view::npos || (line[at] != '$' && line[at] != '!')) return false;
    std::size_t k = at + 1, letters = 0;
    while (k < line.size() && std::isalnum(static_cast<unsigned char>(line[k]))) ++k, ++letters;
    return letters >= 5 && k < line.size() && line[k] == ',';
}

}  // namespace

std::string formatName(LogFormat format) {
    switch (format) {
        case LogFormat::Gpx:
            return "GPX";
        case LogFormat::Fit:
            return "FIT";
        case LogFormat::Nmea:
            return "NMEA 0183";
        case LogFormat::Csv:
            return "CSV";
        case LogFormat::Unknown:
            break;
    }
    return "log";
}

std::string withArticle(LogFormat format) {
    return (format == LogFormat::Nmea ? "an " : "a ") + formatName(format);
}

LogFormat formatByExtension(std::string_view path) {
    // Only the part after the last slash of either kind is searched for a dot, so the folder name
    // in "logs.gpx/ride" does not count as an extension.
    const std::size_t slash = path.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return LogFormat::Unknown;
    const std::string ext = lower(name.substr(dot + 1));
    if (ext == "gpx") return LogFormat::Gpx;
    if (ext == "fit") return LogFormat::Fit;
    if (ext == "nmea" || ext == "nma" || ext == "nme") return LogFormat::Nmea;
    if (ext == "csv" || ext == "tsv") return LogFormat::Csv;
    return LogFormat::Unknown;
}

ContentGuess formatByContent(std::string_view head) {
    // Tested before any check for text, because a FIT file is binary and would otherwise end as
    // "binary data".
    if (isFitHeader(head)) return {LogFormat::Fit, {}};
    constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
    if (head.substr(0, 3) == kUtf8Bom) head.remove_prefix(3);
    const bool utf16 = head.substr(0, 2) == "\xFF\xFE" || head.substr(0, 2) == "\xFE\xFF";
    if (utf16) {
        // GPX may come in UTF-16, which the XML reader reads; other UTF-16 text is not read.
        std::string narrow;
        // Leaving out the zero bytes turns ASCII characters in either byte order into plain ones,
        // which is enough to find the element name; the narrowed text is used for nothing else.
        for (char c : head.substr(2))
            if (c != '\0') narrow += c;
        if (localName(firstElement(narrow)) == "gpx") return {LogFormat::Gpx, {}};
        return {LogFormat::Unknown, "text in UTF-16; save it as UTF-8"};
    }
    if (head.empty()) return {LogFormat::Unknown, "empty"};
    // Text that runs into zero bytes (a logger's file when its power failed) is
    // told by its text; the reader then names the line where the zeros begin.
    if (const std::size_t zero = head.find('\0'); zero != std::string_view::npos) {
        // Keeps only the whole lines before the first zero. In "a,b\n1,2\n3" followed by zeros,
        // the first zero is at 9 and the last line end before it at 7, so the first 8 bytes are
        // judged and the cut line "3" is not.
        const std::size_t lastLineEnd = head.rfind('\n', zero);
        if (lastLineEnd == std::string_view::npos) return {LogFormat::Unknown, "binary data"};
        head = head.substr(0, lastLineEnd + 1);
    }
    if (looksBinary(head)) return {LogFormat::Unknown, "binary data"};

    // Blanks and line ends before the first '<' are allowed here, as firstElement() passes over
    // them too.
    const std::size_t first = head.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos && head[first] == '<') {
        const std::string element = firstElement(head);
        if (localName(element) == "gpx") return {LogFormat::Gpx, {}};
        // The head ended inside a long comment or document type: the XML reader decides.
        if (element.empty() && head.substr(first, 5) == "<?xml") return {LogFormat::Gpx, {}};
        return {LogFormat::Unknown, element.empty() ? "not XML that can be read"
                                                    : "XML whose first element is <" + element + ">"};
    }

    const std::vector<std::string_view> lines = firstLines(head, 50);
    const std::size_t sentences =
        static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), isSentence));
    // Half of the lines is enough, so a log with some header or damaged lines still counts. This
    // has to come before the CSV test, as each sentence contains a comma: 2 sentences among 5
    // lines give 4 >= 5, which is false, and the text goes on to be taken as CSV.
    if (sentences > 0 && sentences * 2 >= lines.size()) return {LogFormat::Nmea, {}};
    for (std::string_view line : lines)
        if (line.find_first_of(",;\t") != std::string_view::npos) return {LogFormat::Csv, {}};
    return {LogFormat::Unknown, "text without separated columns"};
}

FormatChoice chooseFormat(std::string_view path, std::string_view head) {
    const ContentGuess content = formatByContent(head);
    const LogFormat byName = formatByExtension(path);
    // These three have marks of their own, so a wrong extension does not matter: NMEA sentences in
    // "ride.csv" are read as NMEA.
    if (content.format == LogFormat::Gpx || content.format == LogFormat::Fit ||
        content.format == LogFormat::Nmea)
        return {content.format, {}};
    // A separator in one line is weak evidence, so an extension that promises another format wins.
    // Columns in "ride.gpx" are refused with "is not a GPX file: it is text in columns (CSV?)",
    // while "ride.txt" is read as CSV.
    if (content.format == LogFormat::Csv) {
        if (byName == LogFormat::Unknown || byName == LogFormat::Csv) return {LogFormat::Csv, {}};
        return {LogFormat::Unknown, "is not " + withArticle(byName) + " file: it is text in columns (CSV?)"};
    }
    // Here the content is Unknown, and looksLike completes the sentence; the extension only
    // decides which format the message says the file is not.
    if (byName != LogFormat::Unknown)
        return {LogFormat::Unknown, "is not " + withArticle(byName) + " file: " + content.looksLike};
    return {
        LogFormat::Unknown,
        "is none of the logs read here (GPX, FIT, NMEA 0183, CSV with a header line): " + content.looksLike};
}

}  // namespace ralvio::Import
