/*
 * Keeps the zoom factor and works out picture sizes and scroll positions from the client area
 * handed in with each call, so the factor survives a change of window size.
 */
#include "views/OverviewZoom.h"

#include <algorithm>

#include "common/Numbers.h"

namespace ralvio {

OverviewSize OverviewZoom::imageSize(OverviewSize client) const {
    return {Round(client.width * z_), Round(client.height * z_)};
}

// Tests only the limit in the direction of the zoom, so a picture beyond one limit can still be
// zoomed back. At a client width of 1000, eight steps in give 25629; a ninth would give 38443 and
// is refused.
bool OverviewZoom::allowed(double z, OverviewSize client) const {
    const OverviewSize size{Round(client.width * z), Round(client.height * z)};
    if (z > z_) return std::max(size.width, size.height) <= kMaxSide;
    return std::min(size.width, size.height) >= kMinSide;
}

bool OverviewZoom::zoomIn(OverviewSize client) {
    if (!allowed(z_ * kStep, client)) return false;
    z_ *= kStep;
    return true;
}

bool OverviewZoom::zoomOut(OverviewSize client) {
    if (!allowed(z_ / kStep, client)) return false;
    z_ /= kStep;
    return true;
}

OverviewScroll OverviewZoom::zoomAbout(bool leftButton, int32_t x, int32_t y, OverviewSize client) {
    // The clicked point in the newly zoomed picture; at a limit it stays where it is.
    const bool zoomed = leftButton ? zoomIn(client) : zoomOut(client);
    auto moved = [&](int32_t v) { return !zoomed ? v : leftButton ? Round(v * kStep) : Round(v / kStep); };
    const int32_t zx = moved(x), zy = moved(y);
    // In a 400 x 300 client, a left click at (300, 100) moves to (450, 150) and asks for scroll
    // (250, 0).
    return {std::max(0, Round(zx - client.width / 2.0)), std::max(0, Round(zy - client.height / 2.0))};
}

}  // namespace ralvio
