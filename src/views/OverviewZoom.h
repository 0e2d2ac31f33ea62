#pragma once
// The overview map's zoom: the picture is stretched to Round(CW x Z) by
// Round(CH x Z) pixels of the client area CW x CH; a click zooms by 1.5 about
// the clicked point and scrolls so that point comes to the middle where the
// scroll range allows. Z starts at 1 and is never stored.
#include <cstdint>

namespace ralvio {

struct OverviewSize {
    int32_t width;
    int32_t height;
    bool operator==(const OverviewSize&) const = default;
};

// The scroll positions a click asks for (limited to their ranges by the window).
struct OverviewScroll {
    int32_t x;
    int32_t y;
    bool operator==(const OverviewScroll&) const = default;
};

class OverviewZoom {
public:
    static constexpr double kStep = 1.5;
    // The picture's longest side at most, and its shortest at least, so that
    // zooming on cannot outgrow what a window can hold nor shrink to nothing.
    static constexpr int32_t kMaxSide = 32767;
    static constexpr int32_t kMinSide = 1;

    double factor() const { return z_; }
    OverviewSize imageSize(OverviewSize client) const;

    // The menu's "Zoom in" and "Zoom out"; false (Z unchanged) at the limits.
    bool zoomIn(OverviewSize client);
    bool zoomOut(OverviewSize client);
    // A click at (x, y) of the picture as shown: in for the left button, out
    // for any other. The scroll positions that bring the point to the middle.
    OverviewScroll zoomAbout(bool leftButton, int32_t x, int32_t y, OverviewSize client);

private:
    bool allowed(double z, OverviewSize client) const;

    double z_ = 1.0;
};

}  // namespace ralvio
