#pragma once
// The strokes of the road ahead (the scale bar with its tick, the car, the
// road), painted one way whether on the window or into a finished image. The
// pens are aliased: a pixel is either left alone or made black, so an image of
// the strokes, transparent elsewhere, drawn over the window shows the very
// pixels that stroking on the window shows.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <vector>

#include "playback/RoadAheadGeometry.h"

class QPainter;

namespace ralvio {

// Half the widest pen, rounded up, plus a pixel: nothing drawn is cut off at the edge.
inline constexpr int kRoadAheadPenMargin = RoadAheadDrawing::kRoadPenWidth / 2 + 2;

// Main-window pixels the road and the car of a drawing may touch.
QRect RoadAheadRoadBounds(const RoadAheadDrawing& d);
// The same for the scale bar and its tick.
QRect RoadAheadScaleBarBounds(const RoadAheadDrawing& d);

// Paints the strokes in main-window coordinates through `p`'s transform, the
// road being `road` (the drawing's road as the pen draws it, JoinStraightRuns).
// With `due`, the strokes that reach none of its pixels are left out.
void PaintRoadAheadStrokes(QPainter& p, const RoadAheadDrawing& d, const std::vector<QPoint>& road,
                           const QRegion* due = nullptr);

// The strokes in a transparent premultiplied ARGB image over their bounds,
// for a surface of `pixelRatio` device pixels a pixel (the image has that
// ratio); topLeft is the main-window pixel of the image's top left corner.
struct RoadAheadImage {
    QImage image;
    QPoint topLeft;
};
RoadAheadImage RasterizeRoadAheadStrokes(const RoadAheadDrawing& d, const std::vector<QPoint>& road,
                                         int pixelRatio = 1);
// The same into `out`, whose image is reused when it has the size and ratio needed.
void RasterizeRoadAheadStrokes(const RoadAheadDrawing& d, const std::vector<QPoint>& road, int pixelRatio,
                               RoadAheadImage& out);

}  // namespace ralvio
