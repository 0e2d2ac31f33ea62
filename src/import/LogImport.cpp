/*
 * Makes a stage of a video and a GPS track, read from a log or from the video itself. The calls
 * build on each other: openVideo fills the video's facts, paths and start time, readTrack needs
 * these to read, date, check and bridge the track, and write turns the track into a data file and
 * an entry in Stages.def. Each step refuses to run on what an earlier one did not deliver. write
 * changes the event's files last and undoes the new data when the entry cannot be added.
 */
#include "import/LogImport.h"

#include <unistd.h>
#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "catalogue/StageFile.h"
#include "common/CompanionFiles.h"
#include "common/EventFiles.h"
#include "common/FileCopy.h"
#include "import/GapBridge.h"
#include "import/LogImportAnswers.h"
#include "import/camera/CameraTrack.h"
#include "import/logs/LogText.h"
#include "import/recorder/StageImport.h"
#include "import/track/RecordSink.h"
#include "import/track/TrackChecks.h"
#include "platform/TextCodec.h"

namespace ralvio::Import {

namespace {

namespace fs = std::filesystem;

// Enough of a log to tell its format.
constexpr qint64 kFormatHeadBytes = 64 * 1024;

// The sign and the part of a second are dropped: 3,725,000 ms gives "1:02:05" and 125,000 ms gives
// "2:05".
std::string durationText(int64_t ms) {
    const int64_t s = (ms < 0 ? -ms : ms) / 1000;
    char text[32];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                      static_cast<long long>(s / 60 % 60), static_cast<long long>(s % 60));
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(s / 60),
                      static_cast<long long>(s % 60));
    return text;
}

// The path as the event's Stages.def names it: inside the event folder
// relative to it (the folder can then move), elsewhere absolute.
std::string chosenPath(const std::string& videoPath, const std::string& eventFolder) {
    std::error_code ec;
    const fs::path video = fs::absolute(videoPath, ec).lexically_normal();
    if (ec) return videoPath;
    fs::path folder = fs::absolute(eventFolder.empty() ? fs::path(".") : fs::path(eventFolder), ec);
    folder = folder.lexically_normal();
    // A folder given as "/rally/" ends in an empty name after normalising; its parent_path is the
    // same folder without the slash.
    if (!folder.has_filename()) folder = folder.parent_path();
    const fs::path inside = video.lexically_relative(folder);
    // With the folder /rally, /rally/day1/ss1.mp4 becomes "day1/ss1.mp4". /other/ss1.mp4 would
    // become "../other/ss1.mp4", which starts with "..", so the absolute path is used instead.
    if (!ec && !inside.empty() && inside.generic_string().rfind("..", 0) != 0) return inside.generic_string();
    return video.string();
}

// The stage's files are named by replacing the last three characters of the
// video's name, so a shorter extension would name them after another video.
bool extensionFitsCompanions(const std::string& path) {
    const std::string name = Companion::bareFileName(path);
    const std::size_t dot = name.rfind('.');
    // "ss1.mp4" has three characters after the dot and passes, "ss1.ts" has two and fails. A name
    // that only starts with a dot, such as ".mp4", fails too.
    return dot != std::string::npos && dot > 0 && name.size() - dot - 1 >= 3;
}

// The new stage's block: the map alignment is not set yet and is written as
// the integer 0, as every import writes it.
std::vector<std::string> newStageLines(const StageRecord& s) {
    std::vector<std::string> lines = StageFile::stageLines(s);
    // Relies on stageLines returning at least 12 lines with the alignment at indexes 7 to 11; a
    // change to the order of the block must be followed here.
    for (std::size_t i = 7; i <= 11; ++i) lines[i] = "0";
    return lines;
}

// A name for the old data file while the new one takes its place; empty when none can be made.
std::string reserveAside(const std::string& dataFile) {
    // The file lies beside the data file, so a later rename back stays within one file system.
    // mkstemp writes the chosen name into pattern and creates the file empty, which keeps the name
    // taken until the copy fills it.
    std::string pattern = dataFile + ".before-import-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return {};
    ::close(fd);
    return pattern;
}

// Used for tidying up only: an error is ignored, so that it cannot hide the result of the import
// itself.
void removeFile(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

}  // namespace

std::string logFileFilter() {
    static const char* const extensions[] = {"gpx", "fit", "nmea", "nma", "nme", "csv", "tsv", "txt", "log"};
    std::string filter = "GPS logs (";
    // Each extension is listed in lower and upper case ("*.gpx *.GPX"). Only the first pattern
    // follows the bracket without a blank.
    for (const char* e : extensions) {
        const QString lower = QString::fromLatin1(e);
        filter += (filter.back() == '(' ? "*." : " *.") + lower.toStdString() + " *." +
                  lower.toUpper().toStdString();
    }
    return filter + ");;All files (*)";
}

// Reads just the head of the file. Unknown is also the answer when the file cannot be opened, so
// it does not tell the two cases apart.
LogFormat logFormatOf(const std::string& logPath) {
    QFile file(QFile::decodeName(QByteArray::fromStdString(logPath)));
    if (!file.open(QIODevice::ReadOnly)) return LogFormat::Unknown;
    const QByteArray head = file.read(kFormatHeadBytes);
    return chooseFormat(logPath, std::string_view(head.constData(), static_cast<std::size_t>(head.size())))
        .format;
}

LogImport::LogImport(std::string eventFolder) : eventFolder_(std::move(eventFolder)) {}

// Tests only, and is therefore called both before the long work and again right before writing.
IoResult LogImport::checkEvent() const {
    if (!StageFile::exists(eventFolder_)) {
        const std::string folder = eventFolder_.empty() ? std::string(".") : eventFolder_;
        return IoResult::failure("There is no Stages.def in " + quotedPath(folder) +
                                 ": start Ralvio there once to make the event. Not imported");
    }
    return StageFile::checkAppend(eventFolder_);
}

// Starts by replacing the whole object with a fresh one for the same event folder, so nothing of
// an earlier video or track survives. When a later step fails, storedVideo_ stays empty and
// readTrack refuses to go on.
IoResult LogImport::openVideo(const std::string& videoPath) {
    *this = LogImport(eventFolder_);
    facts_ = videoFacts(videoPath);
    if (!facts_.opened) return facts_.opened;
    if (!extensionFitsCompanions(videoPath))
        return IoResult::failure("The video " + quotedPath(videoPath) +
                                 " needs an extension of three letters or more (such as .mp4): its stage's "
                                 "files are named after it. Not imported");
    std::string message;
    const std::optional<std::string> stored =
        StageImport::storedVideoPath(chosenPath(videoPath, eventFolder_), eventFolder_, &message);
    if (!stored) return IoResult::failure(message);
    videoPath_ = videoPath;
    storedVideo_ = *stored;
    const std::string name = Companion::companionFile(storedVideo_, Companion::kMeasuredData);
    // A data file that already exists is preferred wherever it is found, so that dataFileExists
    // notices an earlier import. Only when there is none is a new path in the event used.
    const std::string found = Companion::locate(name, eventFolder_);
    dataFile_ = found.empty() ? Companion::localPath(name, eventFolder_) : found;
    start_ = videoStartOf(facts_);
    return IoResult::success();
}

IoResult LogImport::readTrack(const std::optional<std::string>& logPath, const LogOptions& options) {
    // Cleared first and set again only at the very end, so after any failure write refuses instead
    // of using half a track.
    haveTrack_ = false;
    readNotes_.clear();
    track_ = Track{};
    if (storedVideo_.empty()) return IoResult::failure("No video is open for the import");
    if (!logPath) {
        if (!facts_.hasGpsTrack) return IoResult::failure(noGpsTrackText(videoPath_));
        IoResult r = readCameraTrack(videoPath_, track_);
        if (!r) return r;
        // A successful read can still carry a message; it is kept as a note for the result.
        if (!r.message.empty()) readNotes_.push_back(r.message);
        fromVideo_ = true;
        logFormat_ = LogFormat::Unknown;
    } else {
        logFormat_ = logFormatOf(*logPath);
        if (IoResult r = readLog(*logPath, options, track_); !r) return r;
        fromVideo_ = false;
        // Has a value only for a log of plain times of day. This must come before the checks and
        // the bridging, so that both work with the final times.
        if (const std::optional<int64_t> midnight = placeTimesOfDay(track_, start_)) {
            if (start_.utcMs)
                readNotes_.push_back("The log's times have no date: they are taken on " +
                                     utcText(*midnight).substr(0, 10) + ", the day of the video");
            else
                readNotes_.push_back(
                    "The log's times have no date and the video no time of its own: the video is taken "
                    "to start at the log's first fix");
        }
    }
    readNotes_.insert(readNotes_.end(), track_.notes.begin(), track_.notes.end());
    // What makes the log unusable is said now, before the user answers anything more.
    if (const TrackCheck check = checkTrack(track_); !check.ok) {
        // The rejected track is dropped, though its notes stay in readNotes_ until the next read.
        track_ = Track{};
        return IoResult::failure(check.message);
    }
    // Done after checkTrack, so the check judges the log's own fixes and not the points put in
    // here. kMaxLogPoints limits the added points, not the length of the whole track.
    if (const BridgedGaps bridged = bridgeGaps(track_, kMaxLogPoints); bridged.gaps > 0) {
        readNotes_.push_back(std::to_string(bridged.gaps) +
                             (bridged.gaps == 1 ? " gap in the log (" : " gaps in the log (the longest ") +
                             std::to_string(std::lround(bridged.longest)) +
                             " m: a tunnel or a lost signal) bridged by a straight line");
    }
    haveTrack_ = true;
    return IoResult::success();
}

// Offered only when each fix with a position has a speed of zero or more: a single one without it
// would leave a hole in the stage's speed. Fixes without a position do not count, and a track with
// none left gives false.
bool LogImport::offersLoggedSpeed() const {
    if (!haveTrack_ || logFormat_ != LogFormat::Csv) return false;
    bool any = false;
    for (const TrackPoint& p : track_.points) {
        if (std::isnan(p.latitude) || std::isnan(p.longitude)) continue;
        if (!p.hasSpeed() || p.speed < 0.0) return false;
        any = true;
    }
    return any;
}

std::string LogImport::suggestedStageName() const {
    return stageNameOfVideo(videoPath_);
}

bool LogImport::dataFileExists() const {
    std::error_code ec;
    return !dataFile_.empty() && fs::exists(dataFile_, ec);
}

LogImportResult LogImport::failure(std::string message) const {
    LogImportResult r;
    r.message = std::move(message);
    r.videoStart = start_;
    return r;
}

// A log whose times miss the video altogether gives a stage that never plays in
// step: a clock is off (cameras often keep local time labelled UTC).
std::string LogImport::timesFault(const StageSummary& summary, const LogStageChoices& choices) const {
    // An empty text means no fault. The camera's own track is not judged, and without a known
    // video length there is no end to compare with. A log that overlaps the video only in part is
    // accepted.
    if (fromVideo_ || facts_.lengthMs <= 0) return {};
    const int64_t first = summary.firstVideoTimeMs, last = summary.lastVideoTimeMs;
    std::string where;
    if (last < 0)
        where = "ends " + durationText(-last) + " before the video " + quotedPath(videoPath_) + " starts";
    else if (first > facts_.lengthMs)
        where = "starts " + durationText(first - facts_.lengthMs) + " after the video " +
                quotedPath(videoPath_) + " ends";
    else
        return {};
    // first already includes the offset in use, so that is taken into account. With an offset of
    // 5000 and the first fix at 3,605,000 ms, the suggestion is 5000 - 3,605,000 = -3,600,000 ms,
    // which puts that fix at 0.
    const int64_t suggested = choices.offsetMs - first;
    return track_.file + ": the log " + where + " (the video starts " + videoStartText(start_) +
           "). Are the two clocks set alike? An offset of " + std::to_string(suggested) +
           " ms puts the log's first fix at the video's start. Not imported";
}

LogImportResult LogImport::write(const LogStageChoices& choices, ImportProgress& progress) {
    if (!haveTrack_) return failure("No GPS track is read for the import");
    if (IoResult r = checkEvent(); !r) return failure(r.message);
    // Written as !(dx > 0.0) so that NaN is refused too, since any comparison with it is false.
    if (!(choices.dx > 0.0) || !std::isfinite(choices.dx)) return failure(kDxRefused);
    const bool replacing = dataFileExists();
    // Earlier data is replaced only with the user's consent; dataInTheWay lets the caller ask for
    // it and call write again.
    if (replacing && !choices.replaceData) {
        LogImportResult r =
            failure(quotedPath(dataFile_) +
                    " holds the measured data of an earlier import of this video. Not imported");
        r.dataInTheWay = true;
        return r;
    }

    // Converted before it is cut: the limit counts bytes, and Windows-1252 has one byte for each
    // character, so the cut cannot split one.
    std::string name = TextCodec::toWindows1252(
        QString::fromStdString(choices.stageName.empty() ? suggestedStageName() : choices.stageName));
    if (name.size() > StageRecord::kMaxStringLength) name.resize(StageRecord::kMaxStringLength);

    StageOptions options;
    options.videoFile = storedVideo_;
    options.stageName = name;
    options.dx = choices.dx;
    options.stageStart = choices.stageStart;
    options.flyingFinish = choices.flyingFinish;
    options.videoStartUtcMs = start_.utcMs;
    options.offsetMs = choices.offsetMs;
    options.useLoggedSpeed = choices.useLoggedSpeed;
    options.needTimes = true;

    MeasuredDataFileSink sink(dataFile_);
    if (IoResult r = sink.open(); !r) return failure(r.message);
    const StageBuildResult built = buildStage(track_, options, sink, progress);
    if (!built.ok) {
        LogImportResult r = failure(built.message);
        // Passed on separately, so that a caller can tell the user's Cancel from a real failure.
        r.cancelled = built.cancelled;
        return r;
    }
    // The video times are known only after the build, so this cannot be tested earlier. It still
    // comes before the commit, so a refusal here leaves the event as it was.
    if (std::string fault = timesFault(built.summary, choices); !fault.empty()) return failure(fault);
    // The build may have taken a while: Stages.def is asked again just before.
    if (IoResult r = checkEvent(); !r) return failure(r.message);

    // The old data stays aside until the stage is in Stages.def.
    std::string aside;
    if (replacing) {
        aside = reserveAside(dataFile_);
        if (aside.empty())
            return failure(ioErrorText("Cannot write in folder", Companion::folderOf(dataFile_), errno) +
                           ". Not imported");
        // A copy and not a rename: the old data keeps its own name until the commit puts the new
        // data there.
        if (IoResult r = CopyWholeFile(dataFile_, aside); !r) {
            removeFile(aside);
            return failure(r.message + ". Not imported");
        }
    }
    if (IoResult r = sink.commit(); !r) {
        if (!aside.empty()) removeFile(aside);
        return failure(r.message + ". Not imported");
    }
    int index = -1;
    // The data is committed before the entry is added, so Stages.def does not name a stage whose
    // data is still to be written.
    if (IoResult r = StageFile::appendStage(eventFolder_, newStageLines(built.stage), &index); !r) {
        // The stage is not there: neither is its new data.
        std::error_code ec;
        // The rename puts the old data back over the new in one step. Its own error is not
        // reported; the message is the one from appendStage, the cause of the failure.
        if (!aside.empty())
            fs::rename(aside, dataFile_, ec);
        else
            fs::remove(dataFile_, ec);
        return failure(r.message);
    }
    // From here the stage is in Stages.def and the old data is no longer needed for a way back.
    if (!aside.empty()) removeFile(aside);

    LogImportResult result;
    result.ok = true;
    result.stage = built.stage;
    result.index = index;
    result.summary = built.summary;
    result.dataFile = dataFile_;
    result.replacedData = replacing;
    result.videoStart = start_;
    result.notes = readNotes_;
    result.fromVideo = fromVideo_;
    return result;
}

// Runs the steps in the order they need, with the event tested first because that is quick and
// spares opening the video in vain. The first failure ends the import with its message.
LogImportResult importVideoWithLog(const LogImportRequest& request, ImportProgress& progress) {
    LogImport import(request.eventFolder);
    LogImportResult failed;
    if (IoResult r = import.checkEvent(); !r) {
        failed.message = r.message;
        return failed;
    }
    if (IoResult r = import.openVideo(request.video); !r) {
        failed.message = r.message;
        return failed;
    }
    if (IoResult r = import.readTrack(request.log, request.logOptions); !r) {
        failed.message = r.message;
        return failed;
    }
    return import.write(request.choices, progress);
}

std::vector<std::string> resultLines(const LogImportResult& result) {
    if (!result.ok) return {result.message};
    std::vector<std::string> lines;
    // stageName is held in Windows-1252, as it was cut to length in write, and is turned back into
    // UTF-8 for display.
    lines.push_back("Stage \"" + TextCodec::fromWindows1252(result.stage.stageName).toStdString() +
                    "\" added: " + summaryText(result.summary));
    if (result.fromVideo)
        lines.push_back("The times are the camera's own, in step with its picture");
    else
        lines.push_back("The video starts " + videoStartText(result.videoStart));
    if (result.replacedData)
        lines.push_back("The data of an earlier import in " + result.dataFile + " was replaced");
    lines.insert(lines.end(), result.notes.begin(), result.notes.end());
    return lines;
}

}  // namespace ralvio::Import
