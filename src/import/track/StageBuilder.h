#pragma once
// A stage from a GPS track: the entry points of the import of a standard log.
//
//   Track (from any reader)
//     -> checkTrack: errors named by file and point; GPS jumps filtered, counted
//     -> buildRoadProfile: a record every dx metres, curvature, position, height, log time
//     -> the top car's speed and throttle (or the logged speed)
//     -> video and data times
//     -> records streamed into a RecordSink; the stage's values and a summary.
//
// The orchestration (read the log, then writeStageData, then append the stage to
// Stages.def) is a few lines:
//
//   StageOptions options;
//   options.videoFile = video; options.stageName = name; options.dx = dx;
//   options.videoStartUtcMs = creationTime; options.offsetMs = offset;
//   StageBuildResult r = writeStageData(track, options, MeasuredDataFile::pathForVideo(video), progress);
//   (progress: ImportProgressDialog in the window, TenthsProgress on the command line)
//   if (!r.ok) { show(r.message); return; }   // nothing was written
//   append r.stage to Stages.def; show(summaryText(r.summary));
#include <cstdint>
#include <optional>
#include <string>

#include "catalogue/StageRecord.h"
#include "import/TrackPoint.h"
#include "import/recorder/ImportProgress.h"
#include "import/track/RecordSink.h"
#include "import/track/TopCarLimits.h"

namespace ralvio::Import {

struct StageOptions {
    std::string videoFile;  // the stage's video as Stages.def names it
    std::string stageName;  // the caller's default: the log's or the video's file name
    double dx = 1.0;        // metres between records

    // Metres along the track; the track's start and end when not given.
    std::optional<double> stageStart;
    std::optional<double> flyingFinish;

    // The video's creation time, UTC ms since 1970, from its metadata. A log with
    // wall-clock times is tied to it; without it the video is taken to start at
    // the log's first fix. A log of times of day without a date (Track::timesOfDay,
    // taken as UTC) is tied to its time of day, on the day that puts the video's
    // start within 12 hours of the log's first fix. Not used for logs whose
    // times count from their own start (a camera's own GPS: those times are the
    // video's).
    std::optional<int64_t> videoStartUtcMs;
    // ms added to every video time: a positive offset shows each point later in the video.
    int64_t offsetMs = 0;

    // The log's speed column in place of the model (every fix must have one).
    bool useLoggedSpeed = false;
    // A log without times is an error; when false, such a log plays at the top car's pace.
    bool needTimes = true;
    TopCarLimits car = kTopCar;
};

struct StageSummary {
    int32_t records = 0;
    double length = 0.0;          // m, first to last record: (records - 1) * dx
    double trackLength = 0.0;     // m, geodesic length of the accepted fixes
    double standingLength = 0.0;  // m of it where the logger stood still (its wander; the road holds a spot)
    int32_t estimatedTimeMs = 0;  // stage start to flying finish: what "Total time" shows at the finish
    int64_t jumpsFiltered = 0;
    int64_t pointsUsed = 0;
    int64_t pointsWithoutPosition = 0;
    bool hasAltitude = false;  // else every altitude is 0 and the GPS text has no height
    bool loggedSpeed = false;  // the speeds are the log's
    int32_t firstVideoTimeMs = 0, lastVideoTimeMs = 0;
};

struct StageBuildResult {
    bool ok = false;
    bool cancelled = false;  // the progress asked to stop
    std::string message;     // when not ok: what to show
    StageRecord stage;       // when ok: the values to append to Stages.def
    StageSummary summary;
};

// The message of a cancelled import.
inline constexpr const char* kImportCancelled = "Import cancelled";
// The progress step of the import (one step, in kProgressParts parts).
inline constexpr const char* kTrackImportLabel = "Making the stage from the GPS log";
inline constexpr int64_t kProgressParts = 1000;

// Builds the stage of `track` and writes its records to `sink`, in order, in
// blocks, reporting one progress step (a window shows a dialog with Cancel, the
// command line a line a tenth: TenthsProgress). On any failure or a cancel the
// result says so and the sink may hold
// part of the records (a MeasuredDataFileSink that is not committed keeps none).
//
// Records: dataTimeMs = videoTimeMs = the log's time of the point against the
// video's start, plus offsetMs (the import's own tie, so Reset sync goes back to
// it); curvature, top-car speed and throttle, longitude, latitude, altitude and
// the GPS text; everything else 0.
// Stage: tripAtSOM 0, stage start and flying finish as given (else the track's
// ends), dx, unitFactor 1.0, map alignment 0, flags "1000000000", hideLowerPercent 0.
StageBuildResult buildStage(const Track& track, const StageOptions& options, RecordSink& sink,
                            ImportProgress& progress);
StageBuildResult buildStage(const Track& track, const StageOptions& options, RecordSink& sink);

// buildStage into the measured data file `dataPath`, which is replaced only when
// every record was written; a failure or a cancel leaves it as it was.
StageBuildResult writeStageData(const Track& track, const StageOptions& options, const std::string& dataPath,
                                ImportProgress& progress);
StageBuildResult writeStageData(const Track& track, const StageOptions& options, const std::string& dataPath);

// One line for the user: "60001 records, 60000 m, estimated time 35:12, 3 GPS jumps filtered".
std::string summaryText(const StageSummary& summary);

}  // namespace ralvio::Import
