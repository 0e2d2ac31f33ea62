#include "playback/PaceFollower.h"

#include <algorithm>
#include <cmath>

namespace ralvio {

PaceStep PaceFollower::follow(const PaceTarget& target, int64_t shownMs, double frameMs) {
    PaceStep step;
    const double rate = std::clamp(target.rate, kMinSpeed, kMaxSpeed);
    // The position is the start of the frame on the screen, which shows the
    // video up to a frame later: the target within it is no gap at all.
    const double behind = double(target.videoMs - shownMs);  // > 0: the picture lags
    double wanted = rate;
    if (behind > frameMs || -behind > kFramesAheadBeforeSeek * frameMs) {
        step.seekToMs = target.videoMs + std::llround(rate * double(seekMs_));
    } else {
        const double gap =
            behind >= 0.0 && behind < frameMs ? 0.0 : behind - std::copysign(frameMs / 2, behind);
        wanted = std::clamp(rate + gap / kCatchUpMs, kMinSpeed, kMaxSpeed);
    }
    // Small changes are not worth an order: the gap they leave closes later.
    wanted = std::round(wanted * 1000.0) / 1000.0;
    if (!speed_ || std::abs(wanted - *speed_) > 0.02 * *speed_) {
        speed_ = wanted;
        step.speed = wanted;
    }
    return step;
}

PaceTarget PaceTargetAt(uint32_t clockMs, int32_t tablePrev, int32_t tableHere, int32_t videoPrev,
                        int32_t videoHere, double rate) {
    PaceTarget target{videoHere, rate};
    if (tableHere <= tablePrev) return target;
    const double f =
        std::clamp(double(int64_t(clockMs) - tablePrev) / double(tableHere - tablePrev), 0.0, 1.0);
    target.videoMs = videoPrev + std::llround(f * double(int64_t(videoHere) - videoPrev));
    return target;
}

double PaceRate(int32_t videoA, int32_t videoB, int32_t tableA, int32_t tableB) {
    if (tableB <= tableA) return 1.0;
    return double(int64_t(videoB) - videoA) / double(int64_t(tableB) - tableA);
}

}  // namespace ralvio
