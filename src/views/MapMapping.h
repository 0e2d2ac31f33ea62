#pragma once
// The stage map's mapping from GPS position to surface pixel by an alignment
// (offsets and scales) and the bars' corrections of it, the automatic fit, the
// rotation about the trace's centre, the nearest trace point to a click, and
// the pen. Surface pixels are picture pixels when the stage has a map
// picture, else client pixels; y grows downwards.
#include <QPoint>
#include <QSize>
#include <cstdint>
#include <optional>
#include <vector>

#include "session/MapAligning.h"

namespace ralvio {

// x = Round((lon - offsetX) cosLat scaleX), y = height - Round((lat - offsetY) scaleY).
QPoint mapPoint(double longitude, double latitude, const MapAlignment& a, double cosLat,
                int32_t surfaceHeight);
// cos(latitude in degrees).
double cosLatitude(double latitude);

// The working alignment corrected by the bars: an offset bar moves 0.02 degrees
// over its half range, the x scale bar multiplies by p / 1000, the y scale bar
// divides by it. nullopt with the y scale bar at 0 (no scale to divide by).
std::optional<MapAlignment> effectiveAlignment(const MapAlignment& working, const AlignmentBars& bars);

// Longitude and latitude box of the trace.
struct GeoBox {
    double lonMin = 1000.0, latMin = 1000.0;
    double lonMax = -1000.0, latMax = -1000.0;
    void add(double longitude, double latitude);
    // Some spread both ways: a fit is possible.
    bool spread() const { return lonMax - lonMin > 0 && latMax - latMin > 0; }
};

struct MapFit {
    MapAlignment alignment;  // one scale both ways
    double cosLat;           // of the box's smallest latitude
};
// The trace centred on the surface with at least 2.5 pixels of margin; nullopt
// when the box has no spread (or lies at a pole).
std::optional<MapFit> fitAlignment(const GeoBox& box, QSize surface);

// Turns the points by theta (radians, anticlockwise on the screen) about the
// centre of their bounding box: x' = Round(cos t (x - cx) + cx + sin t (y - cy)),
// then y' = Round(cos t (y - cy) + cy - sin t (x' - cx)) with the new x'.
// Saved alignments rely on exactly this pair. The box starts at 999999 / 0.
void rotatePoints(std::vector<QPoint>& points, double theta);

inline constexpr double kRotationStep = 0.007;  // radians a rotate button turns
inline double rotatedClockwise(double rotation) {
    return rotation - kRotationStep;
}
inline double rotatedAnticlockwise(double rotation) {
    return rotation + kRotationStep;
}

// The trace point nearest to a click, offered in index order: the first of
// equal distances wins; nothing nearer than 9999999 squared pixels gives 0.
class NearestPoint {
public:
    explicit NearestPoint(QPoint click) : click_(click) {}
    void offer(int32_t index, QPoint p);
    int32_t index() const { return index_; }

private:
    QPoint click_;
    int64_t best_ = 9999999;
    int32_t index_ = 0;
};

// Pen on a map picture: Round((w + h) / 2000 * 3) + 1, at least 5; on the window itself 3.
int32_t mapPenWidth(QSize picture);
inline constexpr int32_t kSurfacePenWidth = 3;

// A click on the stretched picture, in picture pixels.
QPoint picturePixel(QPoint click, QSize picture, QSize control);

// The working alignment is kept as decimal text with 15 significant digits;
// this is the value that text reads back as.
double keptAsText(double v);
MapAlignment keptAsText(const MapAlignment& a);

}  // namespace ralvio
