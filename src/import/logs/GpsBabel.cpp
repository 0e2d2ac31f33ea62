/*
 * Runs GPSBabel as a child process and hands its GPX output, piece by piece, to a GpxParser that
 * fills the track, so the converted text is not gathered first. One deadline spans starting,
 * reading and waiting for the end. The error output is collected alongside, because it decides the
 * wording of a failure and the recovery note. Once the process has ended, gpsBabelOutcome weighs
 * how it ended against whether the parser saw a whole document.
 */
#include "import/logs/GpsBabel.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>

#include "import/logs/GpxReader.h"
#include "import/logs/LogText.h"

namespace ralvio::Import {

namespace {

constexpr qint64 kChunk = 64 * 1024;
constexpr qsizetype kMaxErrorOutput = 64 * 1024;

// GPSBabel's lines without their "fit: " prefix, blanks collapsed.
std::string firstLine(std::string_view text) {
    while (!text.empty() && (text.front() == '\n' || text.front() == '\r' || text.front() == ' '))
        text.remove_prefix(1);
    std::string_view line = text.substr(0, text.find('\n'));
    // Only a colon within the first 12 characters ends a prefix: "fit: CRC mismatch" becomes "CRC
    // mismatch", while a colon further on belongs to the message and stays.
    if (const std::size_t colon = line.find(": "); colon != std::string_view::npos && colon < 12)
        line.remove_prefix(colon + 2);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    std::string out;
    for (char c : line.substr(0, 300)) {
        // The cast matters where char is signed: a byte of UTF-8 text would be negative there,
        // fall below 0x20 and turn into '?'.
        const auto u = static_cast<unsigned char>(c);
        out += (u >= 0x20 && u != 0x7F) ? c : '?';
    }
    return out;
}

std::string timeoutText(const std::string& file, int timeoutMs) {
    return "GPSBabel did not finish reading " + file + " within " + numberText(timeoutMs / 1000.0) + " s";
}

void stop(QProcess& process) {
    process.kill();
    process.waitForFinished(5000);
}

}  // namespace

std::string gpsBabelFailureText(const std::string& path, int exitCode, std::string_view errorOutput) {
    const std::string file = quotedPath(path);
    const std::string said = firstLine(errorOutput);
    // The whole error output is searched, not just its first line, since the telling words may
    // come after other messages.
    if (errorOutput.find("CRC mismatch") != std::string_view::npos ||
        errorOutput.find("is corrupt") != std::string_view::npos)
        return file + " is damaged: GPSBabel refuses it without its recovery option (\"" + said + "\")";
    // With nothing to quote, the exit status stands in, so the message still gives a reason.
    if (said.empty())
        return "GPSBabel cannot read " + file + " (it ends with status " + std::to_string(exitCode) + ")";
    return "GPSBabel cannot read " + file + ": " + said;
}

IoResult readThroughGpsBabel(const std::string& path, const std::string& format,
                             const GpsBabelSettings& settings, Track& track) {
    const std::string file = quotedPath(path);
    QProcess process;
    process.setProgram(QString::fromStdString(settings.program));
    // An absolute path: "-" would be GPSBabel's standard input.
    const QString input = QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).absoluteFilePath();
    // The arguments go as a list without a shell, so blanks in a path need no quoting. With
    // recovery on, "garmin_fit" becomes "garmin_fit,recoverymode". GPX 1.0 is asked for because it
    // has a speed element directly in the point, which the parser reads; "-F -" sends the result
    // to standard output.
    process.setArguments({"-t", "-i",
                          QString::fromStdString(format + (settings.recovery ? ",recoverymode" : "")), "-f",
                          input, "-o", "gpx,gpxver=1.0", "-F", "-"});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without a zone GPSBabel's C library looks for the local one at every time it converts.
    environment.insert("TZ", "UTC");
    // Keeps the messages untranslated, as gpsBabelFailureText looks for English phrases in them.
    environment.insert("LC_ALL", "C");
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());

    QDeadlineTimer deadline(settings.timeoutMs);
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())))) {
        return IoResult::failure("GPSBabel, which reads " + file + ", cannot be started (\"" +
                                 settings.program + "\": " + process.errorString().toStdString() +
                                 "); install the package gpsbabel");
    }

    GpxSettings gpx;
    gpx.converted = true;
    gpx.maxPoints = settings.maxPoints;
    GpxParser parser(track, gpx);
    QByteArray errors;
    // Takes all that is waiting even when the 64 KiB are full, and drops the excess, so that
    // QProcess's own buffer does not grow.
    const auto takeErrors = [&] {
        const QByteArray more = process.readAllStandardError();
        if (errors.size() < kMaxErrorOutput) errors += more.left(kMaxErrorOutput - errors.size());
    };
    for (;;) {
        takeErrors();
        // Buffered output comes before the state check: a process that has ended can still have
        // output waiting here, and leaving at once would lose the last points.
        if (process.bytesAvailable() > 0) {
            const QByteArray chunk = process.read(kChunk);
            if (!parser.addData(chunk)) break;
            continue;
        }
        if (process.state() == QProcess::NotRunning) break;
        if (deadline.hasExpired()) {
            stop(process);
            return IoResult::failure(timeoutText(file, settings.timeoutMs));
        }
        // Waits at most a second at a time, since error output does not end this wait and has to
        // be fetched in between. With 250 ms left it waits 250 ms.
        process.waitForReadyRead(
            static_cast<int>(std::max<qint64>(1, std::min<qint64>(deadline.remainingTime(), 1000))));
    }
    if (parser.failed()) {
        // Too many points, say: GPSBabel's further output is not wanted.
        stop(process);
        return parser.finish();
    }
    // The parser stops at the closing root tag, often before the process has ended. If the process
    // must be killed here although the document is complete, the points still count: the kill
    // shows up as a crash, which gpsBabelOutcome accepts after a complete document.
    if (process.state() != QProcess::NotRunning &&
        !process.waitForFinished(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())))) {
        stop(process);
        if (!parser.complete()) return IoResult::failure(timeoutText(file, settings.timeoutMs));
    }
    takeErrors();
    GpsBabelExit exit;
    exit.crashed = process.exitStatus() == QProcess::CrashExit;
    exit.exitCode = process.exitCode();
    exit.errors.assign(errors.constData(), static_cast<std::size_t>(errors.size()));
    return gpsBabelOutcome(path, exit, settings.recovery, parser, track);
}

IoResult gpsBabelOutcome(const std::string& path, const GpsBabelExit& exit, bool recovery, GpxParser& parser,
                         Track& track) {
    const std::string file = quotedPath(path);
    // A crash after the whole document was written loses nothing.
    if (exit.crashed && !parser.complete())
        return IoResult::failure("GPSBabel stopped while reading " + file + " (it crashed)");
    // The exit code means something only after a normal end. A code other than 0 fails the run
    // even if the document is complete.
    if (!exit.crashed && exit.exitCode != 0)
        return IoResult::failure(gpsBabelFailureText(path, exit.exitCode, exit.errors));
    IoResult result = parser.finish();
    if (result && recovery && !exit.errors.empty())
        track.notes.push_back(file +
                              " was read in GPSBabel's recovery mode; it says: " + firstLine(exit.errors));
    return result;
}

}  // namespace ralvio::Import
