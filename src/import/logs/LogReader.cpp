/*
 * Opens a log, tells its format from the first block and hands it to the reader for that format.
 * readLog() resets the track and sets track.file before anything can fail, since the readers name
 * the file from it in their messages. GPX, NMEA and CSV are read from the open file, while FIT
 * goes by its path through GPSBabel. Each failure comes back as an IoResult with a message.
 */
#include "import/logs/LogReader.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "import/logs/CsvReader.h"
#include "import/logs/GpsBabel.h"
#include "import/logs/GpxReader.h"
#include "import/logs/LogFormat.h"
#include "import/logs/LogText.h"
#include "import/logs/NmeaReader.h"

namespace ralvio::Import {

namespace {

// Enough to tell every format, and a few lines of CSV before its header.
constexpr qint64 kHeadBytes = 64 * 1024;

IoResult readByFormat(LogFormat format, QFile& file, const std::string& path, const LogOptions& options,
                      Track& track) {
    switch (format) {
        case LogFormat::Gpx: {
            GpxSettings settings;
            settings.track = options.gpxTrack;
            settings.maxPoints = options.maxPoints;
            return readGpx(file, settings, track);
        }
        case LogFormat::Nmea:
            return readNmea(file, NmeaSettings{options.maxPoints}, track);
        case LogFormat::Csv:
            return readCsv(file, CsvSettings{options.csvColumns, options.maxPoints}, track);
        case LogFormat::Fit: {
            // GPSBabel is given the path, not this open file, so the handle is no longer needed.
            file.close();
            GpsBabelSettings settings;
            settings.program = options.gpsBabel;
            settings.timeoutMs = options.gpsBabelTimeoutMs;
            settings.recovery = options.fitRecovery;
            settings.maxPoints = options.maxPoints;
            return readThroughGpsBabel(path, "garmin_fit", settings, track);
        }
        case LogFormat::Unknown:
            break;
    }
    return IoResult::failure(quotedPath(path) + " is none of the logs read here");
}

}  // namespace

IoResult readLog(const std::string& path, const LogOptions& options, Track& track) {
    track = Track{};
    track.file = path;
    const QString name = QFile::decodeName(QByteArray::fromStdString(path));
    // Checked before opening, so that a directory gets the system's own reason, EISDIR, in the
    // message.
    if (QFileInfo(name).isDir()) return IoResult::failure(ioErrorText("Cannot open file", path, EISDIR));
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return IoResult::failure("Cannot open file " + quotedPath(path) + ": " +
                                 file.errorString().toStdString());
    // peek() leaves the read position at the start, so the chosen reader still gets the file from
    // its first byte.
    const QByteArray head = file.peek(kHeadBytes);
    if (head.isEmpty()) {
        // An empty head can mean a failed read as well as an empty file; the device's error state
        // tells them apart.
        if (file.error() != QFileDevice::NoError) return readFailure(path, file);
        return IoResult::failure(quotedPath(path) + " is empty");
    }
    const FormatChoice choice =
        chooseFormat(path, std::string_view(head.constData(), static_cast<std::size_t>(head.size())));
    if (choice.format == LogFormat::Unknown) return IoResult::failure(quotedPath(path) + " " + choice.reason);
    IoResult result = readByFormat(choice.format, file, path, options, track);
    if (!result) {
        // A reader may fail after it has added points. They are dropped so that no caller takes
        // part of a log for the whole, and shrink_to_fit() asks for their memory back; track.file
        // stays set.
        track.points.clear();
        track.points.shrink_to_fit();
    }
    return result;
}

}  // namespace ralvio::Import
