/*
 * Reads the GPS telemetry stream of a video into a Track and gathers facts about it, such as the
 * UTC time at the video's start. readCameraTrack holds each packet back until the next one is
 * read, so that a missing duration can be worked out, then passes it to TrackAssembler, which
 * parses it and appends its points. Sample numbers run on from packet to packet, so packets must
 * be added in stream order. The caller's track and info are assigned only after everything has
 * succeeded.
 */
#include "import/camera/CameraTrack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "import/camera/Gpmf.h"
#include "import/camera/MediaFile.h"
#include "import/camera/Median.h"

namespace ralvio::Import {

namespace {

std::string seconds(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", ms / 1000.0);
    return text;
}

// Reads the telemetry packets one behind, so that a packet without a duration
// gets the time up to the next one.
class TrackAssembler {
public:
    // Keeps references only, so the path, track and info must outlive the assembler.
    TrackAssembler(const std::string& path, Track& track, CameraTrackInfo& info)
        : path_(path), track_(track), info_(info) {}

    IoResult add(const MediaFile::Packet& packet, double durationMs) {
        const GpmfPayload payload = parseGpmf(packet.bytes, packet.startMs, durationMs, nextSample_);
        // Counted before the check, so the payload number in the error starts at 1 and includes
        // the damaged one.
        ++info_.payloads;
        if (!payload.ok())
            return IoResult::failure("The GPS track of \"" + path_ + "\" is damaged in its payload at " +
                                     seconds(packet.startMs) + " of the video (payload " +
                                     std::to_string(info_.payloads) + "): " + payload.error);
        if (info_.device.empty()) info_.device = payload.device;
        // Advances by the samples in the payload, not by the points kept, so dropped samples do
        // not shift the numbers of later ones.
        nextSample_ += payload.gpsSamples;
        info_.gpsSamples += payload.gpsSamples;
        info_.droppedWithoutFix += payload.droppedWithoutFix;
        track_.points.insert(track_.points.end(), payload.points.begin(), payload.points.end());
        // Subtracting the packet's start gives the UTC time of video time zero: a payload at 2000
        // ms stamped 1,700,000,002,000 yields 1,700,000,000,000. Payloads without a UTC time add
        // no estimate.
        if (payload.utcAtStartMs != kNoTime)
            utcAtZero_.push_back(payload.utcAtStartMs - std::llround(packet.startMs));
        return IoResult::success();
    }

    // Each payload's GPS time against its video time; the median leaves out a
    // payload whose GPS clock was not yet set (a camera's first, often).
    int64_t utcAtVideoStart() const { return utcAtZero_.empty() ? kNoTime : median(utcAtZero_); }

private:
    const std::string& path_;
    Track& track_;
    CameraTrackInfo& info_;
    int64_t nextSample_ = 1;
    std::vector<int64_t> utcAtZero_;
};

}  // namespace

std::string noGpsTrackText(const std::string& videoPath) {
    return "The video \"" + videoPath + "\" holds no GPS track: give a GPS log with it";
}

IoResult readCameraTrack(const std::string& videoPath, Track& track, CameraTrackInfo* info) {
    MediaFile file;
    if (IoResult opened = file.open(videoPath); !opened) return opened;
    const int stream = file.telemetryStream();
    if (stream < 0) return IoResult::failure(noGpsTrackText(videoPath));

    Track result;
    result.file = videoPath;
    result.originKind = OriginKind::Sample;
    result.timesAbsolute = false;
    CameraTrackInfo facts;
    TrackAssembler assembler(videoPath, result, facts);

    MediaFile::Packet pending, next;
    bool havePending = false;
    double previousDurationMs = 0;
    IoResult readError;
    while (file.nextPacket(stream, next, readError)) {
        // A packet without a time follows on from the one before.
        if (!std::isfinite(next.startMs))
            next.startMs = havePending ? pending.startMs + pending.durationMs : 0.0;
        if (havePending) {
            // A packet at 1000 ms followed by one at 2000 ms lasts 1000 ms; a next start that lies
            // earlier gives 0, not a negative duration.
            if (pending.durationMs <= 0) pending.durationMs = std::max(0.0, next.startMs - pending.startMs);
            if (IoResult added = assembler.add(pending, pending.durationMs); !added) return added;
            previousDurationMs = pending.durationMs;
        }
        std::swap(pending, next);
        havePending = true;
    }
    // The loop ends at the end of the stream and on a read error alike; this check keeps a partly
    // read track from being delivered.
    if (!readError) return readError;
    if (havePending) {
        // The last payload lasts as long as the one before it, and not past the video's end.
        if (pending.durationMs <= 0) {
            const double toEnd = std::max(0.0, double(file.lengthMs()) - pending.startMs);
            // With 10,000 ms of video, a last packet at 9500 ms and 1000 ms for the one before,
            // this gives 500 ms. With no earlier duration to go by, the packet lasts to the end.
            pending.durationMs = previousDurationMs > 0 ? std::min(previousDurationMs, toEnd) : toEnd;
        }
        if (IoResult added = assembler.add(pending, pending.durationMs); !added) return added;
    }

    // No samples at all counts as having no GPS track; samples without a single usable point get
    // their own message below.
    if (facts.gpsSamples == 0) return IoResult::failure(noGpsTrackText(videoPath));
    if (result.points.empty())
        return IoResult::failure("The GPS of the video \"" + videoPath + "\" never had a fix (" +
                                 std::to_string(facts.gpsSamples) + " samples): give a GPS log with it");
    facts.utcAtVideoStartMs = assembler.utcAtVideoStart();

    track = std::move(result);
    if (info) *info = facts;
    // A success can carry a message here, so callers must test the result itself and not whether
    // the message is empty.
    IoResult done = IoResult::success();
    if (facts.droppedWithoutFix > 0)
        done.message = std::to_string(facts.droppedWithoutFix) + " of the " +
                       std::to_string(facts.gpsSamples) + " GPS samples of \"" + videoPath +
                       "\" had no fix and were left out";
    return done;
}

}  // namespace ralvio::Import
