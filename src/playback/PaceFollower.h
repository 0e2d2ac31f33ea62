#pragma once
// WRC pace without a seek per record. The pace clock has the car between two
// records; the video plays on at the pace's own rate (the video time of the
// records ahead per millisecond of table time), a little faster or slower to
// close a gap, and is seeked only when its picture falls more than a frame
// behind where the clock has the car, or more than two frames ahead of it. A seek to a
// picture costs the decoding from the key frame before it, many frames' worth;
// a change of playback speed costs nothing.
#include <cstdint>
#include <optional>

namespace ralvio {

// Where the clock has the car: `videoMs` in the video, and the rate at which
// that place moves on (video ms per clock ms).
struct PaceTarget {
    int64_t videoMs = 0;
    double rate = 1.0;
};

// One tick's orders for the players.
struct PaceStep {
    std::optional<int64_t> seekToMs;  // seek there and play
    std::optional<double> speed;      // play at this speed from now on
};

class PaceFollower {
public:
    static constexpr double kMinSpeed = 0.1;
    static constexpr double kMaxSpeed = 4.0;
    // A gap of this much video is closed by the speed over this many clock ms.
    static constexpr double kCatchUpMs = 100.0;
    // Ahead by more than this many frames: seeked back rather than waited for.
    static constexpr double kFramesAheadBeforeSeek = 2.0;

    // The speed last ordered is forgotten (the players were opened, or left the mode).
    void reset() { speed_.reset(); }
    // How long the last seek held the clock, so the next one aims where the
    // picture is due when it is done.
    void seekTook(uint32_t clockMs) { seekMs_ = clockMs; }

    // shownMs: the player's position; frameMs: one frame of the video.
    PaceStep follow(const PaceTarget& target, int64_t shownMs, double frameMs);

    std::optional<double> speed() const { return speed_; }

private:
    std::optional<double> speed_;
    uint32_t seekMs_ = 0;
};

// The pace's target from the current record i and the one before: record i
// is current from the clock's passing the table time of record i - 1
// (tablePrev) until it reaches its own (tableHere); the car is then on its way
// from the one to the other, and so is the picture, from videoPrev to
// videoHere. It never runs ahead of the current record's picture, so the
// catch-up with the video leaves the record where the clock put it. `rate`
// comes from the records further ahead.
PaceTarget PaceTargetAt(uint32_t clockMs, int32_t tablePrev, int32_t tableHere, int32_t videoPrev,
                        int32_t videoHere, double rate);
// Video ms per table ms from record a to record b (table times ta, tb); 1 when
// the table does not move between them (before the start of the stage).
double PaceRate(int32_t videoA, int32_t videoB, int32_t tableA, int32_t tableB);

}  // namespace ralvio
