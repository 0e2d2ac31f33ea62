#pragma once
// The stage map's alignment while the user aligns the trace to the picture:
// the working alignment (the stage's saved one, or the fit when it has none),
// which the four hidden working labels show, and the four bars that correct
// it. The stage record holds what "Save alignment" stored.
#include <cstdint>

namespace ralvio {

struct MapAlignment {
    double offsetX = 0.0;  // longitude at x = 0
    double offsetY = 0.0;  // latitude at y = surface height
    double scaleX = 0.0;   // pixels per degree of longitude, measured like latitude (times cos lat)
    double scaleY = 0.0;   // pixels per degree of latitude

    // Scales 0 and 0: the stage has no saved alignment; the window fits the trace itself.
    bool saved() const { return scaleX != 0.0 || scaleY != 0.0; }
    bool operator==(const MapAlignment&) const = default;
};

// The four bars, each 0..2000 and neutral at 1000.
struct AlignmentBars {
    static constexpr int32_t kNeutral = 1000;
    static constexpr int32_t kMaximum = 2000;
    int32_t xOffset = kNeutral;
    int32_t yOffset = kNeutral;
    int32_t xScale = kNeutral;
    int32_t yScale = kNeutral;
};

struct MapAligning {
    MapAlignment working;
    AlignmentBars bars;
    // What the last drawing the bars made used: kept where the bars give no
    // alignment (the vertical scale bar at 0).
    MapAlignment lastShown;
};

}  // namespace ralvio
