#pragma once
// A new stage from a video and its GPS log (or the GPS track inside the video
// itself): the one import that the Tools item and the command line both run.
//
//   LogImport import(eventFolder);
//   import.openVideo(video);              // what the video says of itself
//   import.readTrack(log, logOptions);    // the log, or nullopt for the video's own GPS
//   ... the caller asks the user (name, dx, offset, logged speed, replacing data)
//   LogImportResult r = import.write(choices, progress);
//
// Nothing is written before write(), and a write that fails leaves Stages.def
// byte for byte as it was and no new data file behind.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/StageRecord.h"
#include "import/LogClock.h"
#include "import/TrackPoint.h"
#include "import/camera/VideoFacts.h"
#include "import/logs/LogFormat.h"
#include "import/logs/LogReader.h"
#include "import/recorder/ImportProgress.h"
#include "import/track/StageBuilder.h"
#include "platform/IoResult.h"

namespace ralvio::Import {

// What the user decides beside the files.
struct LogStageChoices {
    std::string stageName;  // UTF-8; empty: the video's file name
    double dx = 1.0;        // metres between records
    int64_t offsetMs = 0;   // added to every video time: positive shows each fix later
    std::optional<double> stageStart, flyingFinish;  // metres along the track; else its ends
    bool useLoggedSpeed = false;                     // a CSV's own speed column in place of the top car's
    bool replaceData = false;                        // a data file of the video that exists already may go
};

struct LogImportResult {
    bool ok = false;
    bool cancelled = false;
    bool dataInTheWay = false;  // refused: the video has a data file and replaceData was not set
    std::string message;        // when not ok: what to show
    StageRecord stage;          // when ok: the stage appended
    int index = -1;             // its place in the stage list
    StageSummary summary;
    std::string dataFile;       // the data file written (a path here)
    bool replacedData = false;  // it replaced one of an earlier import
    VideoStart videoStart;
    bool fromVideo = false;          // the track is the video's own GPS, in its own times
    std::vector<std::string> notes;  // what the readers passed over, and how the times were placed
};

class LogImport {
public:
    // `eventFolder`: the folder of Stages.def ("" the current one).
    explicit LogImport(std::string eventFolder);

    // Stages.def of the event can take a new stage now.
    IoResult checkEvent() const;

    // Opens the video for its facts. Fails, naming it, when it cannot be opened
    // or has no picture, and when its path cannot stand in Stages.def.
    IoResult openVideo(const std::string& videoPath);
    const VideoFacts& facts() const { return facts_; }
    bool videoHasGpsTrack() const { return facts_.hasGpsTrack; }

    // The track: the log at `logPath`, or the video's own GPS for nullopt. A
    // log of times of day is put on the video's day here.
    IoResult readTrack(const std::optional<std::string>& logPath, const LogOptions& options = {});
    const Track& track() const { return track_; }
    // A CSV whose every fix has a speed: the user may take it for the stage's.
    bool offersLoggedSpeed() const;

    // The video's file name without its extension.
    std::string suggestedStageName() const;
    // The stage's data file here, and whether one is there already.
    const std::string& dataFile() const { return dataFile_; }
    bool dataFileExists() const;

    // Writes the data file, then appends the stage to Stages.def.
    LogImportResult write(const LogStageChoices& choices, ImportProgress& progress);

private:
    LogImportResult failure(std::string message) const;
    std::string timesFault(const StageSummary& summary, const LogStageChoices& choices) const;

    std::string eventFolder_;
    std::string videoPath_;    // as given
    std::string storedVideo_;  // as Stages.def holds it
    std::string dataFile_;
    VideoFacts facts_;
    VideoStart start_;
    Track track_;
    bool haveTrack_ = false;
    bool fromVideo_ = false;
    LogFormat logFormat_ = LogFormat::Unknown;
    std::vector<std::string> readNotes_;
};

// The file dialog's filter for the logs read here, both letter cases, then every file.
std::string logFileFilter();

// The format a log file is read as (Unknown when it cannot be read or told).
LogFormat logFormatOf(const std::string& logPath);

// Everything at once, for the command line and tests: video, track, write.
struct LogImportRequest {
    std::string video;
    std::optional<std::string> log;  // nullopt: the video's own GPS
    std::string eventFolder;
    LogOptions logOptions;
    LogStageChoices choices;
};
LogImportResult importVideoWithLog(const LogImportRequest& request, ImportProgress& progress);

// What the user is told of a stage made: its name, length and estimated time on
// the first line, then what was filtered and how the times were placed.
std::vector<std::string> resultLines(const LogImportResult& result);

}  // namespace ralvio::Import
