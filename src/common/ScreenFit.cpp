/*
 * Fits a stored window placement to the present screens: it picks the screen with the largest
 * overlap, shrinks the client size, then shifts the frame. Positions are computed in 64 bits, so
 * extreme stored values cannot overflow the sums.
 */
#include "common/ScreenFit.h"

#include <algorithm>
#include <cstdint>

namespace ralvio {

namespace {

int64_t overlap(int64_t aStart, int64_t aLength, int64_t bStart, int64_t bLength) {
    return std::max<int64_t>(0, std::min(aStart + aLength, bStart + bLength) - std::max(aStart, bStart));
}

// Moves [start, start + length) into [lo, lo + room); a span longer than the
// room starts at lo.
int32_t into(int64_t start, int64_t length, int64_t lo, int64_t room) {
    // With lo 0, room 1920 and length 800, hi is 1120, so a start of 1500 becomes 1120. The outer
    // max keeps hi from falling below lo, which std::clamp requires.
    const int64_t hi = std::max(lo, lo + room - length);
    return static_cast<int32_t>(std::clamp(start, lo, hi));
}

}  // namespace

Settings::Placement fitToScreens(const Settings::Placement& placement, const std::vector<ScreenArea>& screens,
                                 int frameWidth, int frameHeight) {
    Settings::Placement p = placement;
    if (screens.empty()) {
        p.width = std::min(p.width, kMaxClientSide);
        p.height = std::min(p.height, kMaxClientSide);
        return p;
    }
    // The screen that shows most of the window as stored.
    const int64_t outerWidth = std::max<int64_t>(p.width, 0) + frameWidth;
    const int64_t outerHeight = std::max<int64_t>(p.height, 0) + frameHeight;
    const ScreenArea* best = &screens.front();
    int64_t bestArea = 0;
    for (const ScreenArea& s : screens) {
        const int64_t area =
            overlap(p.left, outerWidth, s.left, s.width) * overlap(p.top, outerHeight, s.top, s.height);
        // The strict comparison keeps the earlier screen on a tie, and the first one when nothing
        // overlaps.
        if (area > bestArea) {
            bestArea = area;
            best = &s;
        }
    }
    const ScreenArea& s = *best;
    if (p.width > 0) p.width = std::min(p.width, std::max(1, s.width - frameWidth));
    if (p.height > 0) p.height = std::min(p.height, std::max(1, s.height - frameHeight));
    // Uses the width already reduced above, so the size must be limited first.
    p.left = into(p.left, std::max<int64_t>(p.width, 0) + frameWidth, s.left, s.width);
    p.top = into(p.top, std::max<int64_t>(p.height, 0) + frameHeight, s.top, s.height);
    return p;
}

}  // namespace ralvio
