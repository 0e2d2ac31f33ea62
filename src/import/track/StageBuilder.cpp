/*
 * Turns a GPS track into equally spaced stage records, working out speeds, throttle and video
 * times for the whole road before the first block is written. buildStage runs the check, the road
 * profile, the speeds and the times in that order, each step using results of earlier ones, and
 * returns at the first fault or cancel. The per-record vectors share one index, so entry k of each
 * belongs to the spot k * dx metres along the road. writeStageData puts this between opening a
 * file sink and committing it, and commits only a result that is ok.
 */
#include "import/track/StageBuilder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "common/Numbers.h"
#include "data/TripRules.h"
#include "import/logs/LogText.h"
#include "import/track/GpsText.h"
#include "import/track/PaceModel.h"
#include "import/track/RoadProfile.h"
#include "import/track/TrackChecks.h"
#include "playback/Readouts.h"

namespace ralvio::Import {

namespace {

// Records written at a time: a progress step and one write call (about 900 KB).
constexpr std::size_t kBlock = 4096;

// Where the progress stands after each stage of the work; writing takes the rest.
constexpr double kChecked = 0.05, kAlongTheRoad = 0.3, kPaced = 0.4;

std::string metresText(double v) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, 1);
    return std::string(digits, end.ptr) + " m";
}

StageBuildResult failure(std::string message) {
    StageBuildResult r;
    r.message = std::move(message);
    return r;
}

StageBuildResult cancelled() {
    StageBuildResult r = failure(kImportCancelled);
    r.cancelled = true;
    return r;
}

// Turns a fraction of the work into whole progress parts, 0.3 into 300 of 1000. False means the
// user side asked to stop, and the caller must return cancelled().
bool goOn(ImportProgress& progress, double done) {
    return progress.advance(static_cast<int64_t>(std::lround(done * static_cast<double>(kProgressParts))));
}

// The one step of the import, finished however the import ends.
class ProgressStep {
public:
    explicit ProgressStep(ImportProgress& progress) : progress_(progress) {
        progress_.start(kTrackImportLabel, kProgressParts);
    }
    // Runs on every return from buildStage, early failures included, so no return path has to
    // finish the step itself. A copy would finish it twice, hence the deleted copying.
    ~ProgressStep() { progress_.finish(); }
    ProgressStep(const ProgressStep&) = delete;
    ProgressStep& operator=(const ProgressStep&) = delete;

private:
    ImportProgress& progress_;
};

// A position along the track the caller gave, or the message why it cannot be used.
std::string positionFault(const char* what, const std::optional<double>& metres, double length) {
    if (!metres) return {};
    // NaN compares false with both limits, so it needs the isfinite test to be caught. Both ends
    // of the track are allowed.
    if (!std::isfinite(*metres) || *metres < 0.0 || *metres > length)
        return std::string(what) + " at " + metresText(*metres) + " lies outside the track (0 to " +
               metresText(length) + ")";
    return {};
}

// Where the video starts on the log's clock, ms.
double videoStartInLog(const Track& track, const RoadProfile& road, const StageOptions& options) {
    const auto first = static_cast<double>(road.firstTimeMs);
    if (track.timesAbsolute)
        return options.videoStartUtcMs ? static_cast<double>(*options.videoStartUtcMs) : first;
    // Times that count from the log's own start put the video's start at 0; times of day without a
    // known video start fall back to the first fix.
    if (!track.timesOfDay || !options.videoStartUtcMs) return track.timesOfDay ? first : 0.0;
    // Times of day: the video's start on the day of the log that puts it
    // nearest the log's first fix (a log begun before midnight and a video
    // after it lie minutes apart, not a day).
    const auto start = static_cast<double>(*options.videoStartUtcMs);
    constexpr double kDay = 86'400'000.0;
    // With the first fix at 85,800,000 (23:50) and a video begun at 00:10 on day 20,001, the
    // difference is 20,000.014 days. Rounding takes off 20,000 of them and leaves 87,000,000,
    // which is 20 minutes after the fix.
    return start - kDay * std::round((start - first) / kDay);
}

// The video time of every record, or the message why the times do not fit.
std::string videoTimes(const Track& track, const RoadProfile& road, const std::vector<double>& speed,
                       const StageOptions& options, std::vector<int32_t>& out) {
    const std::size_t n = road.size();
    out.resize(n);
    std::vector<double> ms(n);
    if (road.timeMs.empty()) {
        // No times in the log: the points pass at the pace of the speeds.
        double sum = 0.0;
        for (std::size_t k = 0; k < n; ++k) {
            ms[k] = sum;
            // The time of a record is stored before its own step is added, so record 0 stands at
            // 0. At 20 m/s and dx 1 a step adds 50 ms. Speeds of 0.1 m/s or less add nothing,
            // which keeps a standing record from dividing by zero.
            if (speed[k] > 0.1) sum += 1000.0 / speed[k] * road.dx;
        }
    } else {
        // road.timeMs counts from the first fix, so one shift moves all records: a first fix 5,000
        // ms into the video puts the record at 200 ms on 5,200. Points logged before the video
        // starts get negative times.
        const double shift = static_cast<double>(road.firstTimeMs) - videoStartInLog(track, road, options);
        for (std::size_t k = 0; k < n; ++k) ms[k] = shift + road.timeMs[k];
    }
    constexpr double kLimit = std::numeric_limits<int32_t>::max();
    for (std::size_t k = 0; k < n; ++k) {
        const double v = ms[k] + static_cast<double>(options.offsetMs);
        // Tested before the conversion to int32_t, which holds about 24.9 days of milliseconds
        // either way. The negated form rejects NaN as well.
        if (!(std::fabs(v) <= kLimit)) {
            char days[32];
            const auto end =
                std::to_chars(days, days + sizeof days, v / 86400000.0, std::chars_format::fixed, 1);
            return quotedPath(track.file) + ": the log's times lie " + std::string(days, end.ptr) +
                   " days from the video's start; is the video's creation time right?";
        }
        out[k] = Round(v);
    }
    return {};
}

}  // namespace

StageBuildResult buildStage(const Track& track, const StageOptions& options, RecordSink& sink,
                            ImportProgress& progress) {
    // Declared before the first return, so that a started step also ends when the check or the
    // road fails.
    const ProgressStep step(progress);
    if (!goOn(progress, 0.0)) return cancelled();
    TrackCheckOptions checkOptions;
    checkOptions.needTimes = options.needTimes;
    checkOptions.needSpeeds = options.useLoggedSpeed;
    const TrackCheck check = checkTrack(track, checkOptions);
    if (!check.ok) return failure(check.message);
    if (!goOn(progress, kChecked)) return cancelled();

    RoadOptions roadOptions;
    roadOptions.dx = options.dx;
    roadOptions.loggedSpeed = options.useLoggedSpeed;
    const RoadBuild built = buildRoadProfile(track, check.track, roadOptions);
    if (!built.ok) return failure(built.message);
    const RoadProfile& road = built.road;
    const std::size_t n = road.size();
    if (!goOn(progress, kAlongTheRoad)) return cancelled();

    // n records span n - 1 steps. Start and finish are held against this length, not against the
    // geodesic track length, so neither can lie past the last record.
    const double lastTrip = static_cast<double>(n - 1) * road.dx;
    if (std::string fault = positionFault("The stage start", options.stageStart, lastTrip); !fault.empty())
        return failure(fault);
    if (std::string fault = positionFault("The flying finish", options.flyingFinish, lastTrip);
        !fault.empty())
        return failure(fault);
    const double start = options.stageStart.value_or(0.0);
    const double finish = options.flyingFinish.value_or(lastTrip);
    // A finish equal to the start passes.
    if (finish < start)
        return failure("The flying finish at " + metresText(finish) + " lies before the stage start at " +
                       metresText(start));

    // result.ok stays false until the last block is written, and the returns before that hand back
    // a fresh failure instead of this half-filled result.
    StageBuildResult result;
    StageRecord& stage = result.stage;
    stage.videoFile = options.videoFile;
    stage.stageName = options.stageName;
    stage.tripAtFF = Round(finish);
    stage.unitFactor = 1.0;
    stage.dx = road.dx;
    stage.tripAtSOM = 0;
    stage.tripAtStartOfStage = Round(start);
    stage.stageFlags = "1000000000";
    stage.hideLowerPercent = 0;
    const auto records = static_cast<int32_t>(n);
    // Both index functions take the stage itself, so its trips and dx have to be filled in above
    // first.
    const auto first = static_cast<std::size_t>(StageStartIndex(stage, records));
    const auto last = static_cast<std::size_t>(StageEndIndex(stage, records));

    std::vector<double> speed;
    std::vector<int32_t> throttle;
    if (options.useLoggedSpeed) {
        speed = road.loggedSpeed;
        // The order of the arguments matters: std::max(0.0, v) gives 0 for a NaN as well as for a
        // negative speed, while std::max(v, 0.0) would keep the NaN.
        for (double& v : speed) v = std::max(0.0, v);
        // Logged speeds have no model limit to be compared with, so the top speed is passed as
        // infinite.
        throttle = throttleStates(speed, road.dx, std::numeric_limits<double>::infinity());
    } else {
        // The car is taken to stand at the first record of the track and again at the first record
        // of the stage.
        const std::array<std::size_t, 2> standing{0, first};
        const std::vector<double> atRecords = topCarSpeeds(road.bend, road.dx, standing, options.car);
        // Throttle comes from the model's speeds at the records, before recordSpeeds turns them
        // into the speeds that are stored and timed.
        throttle = throttleStates(atRecords, road.dx, options.car.topSpeed);
        speed = recordSpeeds(atRecords);
    }
    std::vector<int32_t> videoTimeMs;
    // The last check that can refuse the input; it comes before any write, so a fault in the times
    // leaves the sink without records.
    if (std::string fault = videoTimes(track, road, speed, options, videoTimeMs); !fault.empty())
        return failure(fault);
    if (!goOn(progress, kPaced)) return cancelled();

    StageSummary& summary = result.summary;
    summary.records = records;
    summary.length = lastTrip;
    summary.trackLength = road.trackLength;
    summary.standingLength = road.standingLength;
    // Summed from the speeds between the stage's first and last record, not from the log's times,
    // so it can differ from the span of the video times.
    summary.estimatedTimeMs = stageTimeMs(speed, road.dx, first, last);
    summary.jumpsFiltered = check.track.jumpsFiltered;
    summary.pointsUsed = static_cast<int64_t>(check.track.accepted.size());
    summary.pointsWithoutPosition = check.track.withoutPosition;
    summary.hasAltitude = road.hasAltitude;
    summary.loggedSpeed = options.useLoggedSpeed;
    summary.firstVideoTimeMs = videoTimeMs.front();
    summary.lastVideoTimeMs = videoTimeMs.back();

    std::vector<MeasuredDataRecord> block;
    block.reserve(std::min(kBlock, n));
    for (std::size_t k0 = 0; k0 < n; k0 += kBlock) {
        // 10,000 records go out as blocks of 4096, 4096 and 1808. Assigning fresh records clears
        // the previous block's values, so fields not set below keep their defaults.
        block.assign(std::min(kBlock, n - k0), MeasuredDataRecord{});
        for (std::size_t b = 0; b < block.size(); ++b) {
            const std::size_t k = k0 + b;
            MeasuredDataRecord& r = block[b];
            r.curvature = road.curvature[k];
            r.speed = speed[k];
            r.throttleState = throttle[k];
            r.longitude = road.longitude[k];
            r.latitude = road.latitude[k];
            r.altitude = road.altitude[k];
            // Reads the position back from r, so it must follow the assignments above. NaN stands
            // for a missing height, which the altitude field itself cannot show.
            r.setGpsText(gpsText(r.longitude, r.latitude, road.hasAltitude ? r.altitude : std::nan("")));
            r.dataTimeMs = videoTimeMs[k];
            r.videoTimeMs = videoTimeMs[k];
        }
        if (IoResult w = sink.write(block); !w) return failure(w.message);
        const double done = static_cast<double>(k0 + block.size()) / static_cast<double>(n);
        // After the first 4096 of 10,000 records this reports 0.4 + 0.6 * 0.4096, part 646 of
        // 1000. A cancel after the last block still counts, and a file sink is then not committed.
        if (!goOn(progress, kPaced + (1.0 - kPaced) * done)) return cancelled();
    }
    result.ok = true;
    return result;
}

StageBuildResult buildStage(const Track& track, const StageOptions& options, RecordSink& sink) {
    NoProgress none;
    return buildStage(track, options, sink, none);
}

StageBuildResult writeStageData(const Track& track, const StageOptions& options,
                                const std::string& dataPath) {
    NoProgress none;
    return writeStageData(track, options, dataPath, none);
}

StageBuildResult writeStageData(const Track& track, const StageOptions& options, const std::string& dataPath,
                                ImportProgress& progress) {
    MeasuredDataFileSink sink(dataPath);
    if (IoResult r = sink.open(); !r) return failure(r.message);
    StageBuildResult result = buildStage(track, options, sink, progress);
    if (!result.ok) return result;  // the sink removes its temporary
    // A failed commit drops the finished result, so the caller gets no stage values to append for
    // a file that was not put in place.
    if (IoResult r = sink.commit(); !r) return failure(r.message);
    return result;
}

std::string summaryText(const StageSummary& summary) {
    std::string text = std::to_string(summary.records) + " records, " +
                       std::to_string(Round(summary.length)) + " m, estimated time " +
                       formatTableTime(summary.estimatedTimeMs);
    if (summary.loggedSpeed) text += " (logged speed)";
    // Counts of zero are left out, so a log without such points gets a shorter line.
    if (summary.jumpsFiltered > 0)
        text += ", " + std::to_string(summary.jumpsFiltered) +
                (summary.jumpsFiltered == 1 ? " GPS jump filtered" : " GPS jumps filtered");
    if (summary.pointsWithoutPosition > 0)
        text += ", " + std::to_string(summary.pointsWithoutPosition) +
                (summary.pointsWithoutPosition == 1 ? " point without a position left out"
                                                    : " points without a position left out");
    if (!summary.hasAltitude) text += ", no heights in the log (altitude 0)";
    return text;
}

}  // namespace ralvio::Import
