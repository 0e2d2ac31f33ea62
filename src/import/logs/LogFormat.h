#pragma once
// Which kind of log a file is: told by its first bytes first, by its name's
// extension second.
#include <string>
#include <string_view>

namespace ralvio::Import {

enum class LogFormat { Unknown, Gpx, Fit, Nmea, Csv };

// "GPX", "FIT", "NMEA 0183", "CSV".
std::string formatName(LogFormat format);
// "a GPX", "an NMEA 0183", ...
std::string withArticle(LogFormat format);

// By the extension, in any letter case: .gpx, .fit, .nmea/.nma/.nme, .csv/.tsv;
// Unknown for any other (.txt and .log hold NMEA and CSV alike).
LogFormat formatByExtension(std::string_view path);

struct ContentGuess {
    LogFormat format = LogFormat::Unknown;
    // For Unknown: what the bytes look like, for the message ("binary data",
    // "XML whose first element is <kml>", ...).
    std::string looksLike;
};

// By the first bytes of the file (the first 64 KiB are plenty): a FIT header
// (".FIT" at byte 8), XML whose first element is <gpx>, lines that are mostly
// NMEA sentences ("$GPGGA,..."), text whose lines have separators (CSV).
ContentGuess formatByContent(std::string_view head);

// What readLog decides from both: the format to read the file as, or, for
// Unknown, the message's reason.
struct FormatChoice {
    LogFormat format = LogFormat::Unknown;
    std::string reason;  // the whole message without the quoted path, for Unknown
};
FormatChoice chooseFormat(std::string_view path, std::string_view head);

}  // namespace ralvio::Import
