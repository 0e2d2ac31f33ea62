#pragma once
// The plan of the road ahead as plain data: the drawing widget only paints it.
// The road is traced from the curvature of the records from dataIndex on, one
// pixel per metre, the car's heading pointing up, until it leaves the area
// x in [-curveOriginX, +curveOriginX], y in [limitY, +25] around the origin.
#include <QLine>
#include <QPoint>
#include <QRectF>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/Numbers.h"

namespace ralvio {

class MeasuredDataFile;

struct RoadAheadInput {
    int32_t dataIndex = 0;    // current record; the walk starts with it
    int32_t recordCount = 0;  // records in the measured data file
    double dx = 1.0;          // metres per record = pixels per step
    int32_t curveOriginX = 0;
    int32_t curveOriginY = 0;
    int32_t limitY = 0;  // upper edge of the area, relative to curveOriginY (negative: above it)
};

// limitY from the "Total time" value label: its bottom edge relative to the origin.
inline int32_t RoadAheadLimitY(int32_t labelTop, int32_t labelHeight, int32_t curveOriginY) {
    return labelTop + labelHeight - curveOriginY;
}

struct RoadAheadDrawing {
    static constexpr const char* kScaleText = "  100 m";
    static constexpr int kScalePenWidth = 3;
    static constexpr int kCarPenWidth = 5;
    static constexpr int kRoadPenWidth = 5;  // the road keeps the car's pen

    // Pen width 3: the text with its top left corner here, and the scale bar
    // as two polylines (5,oy)-(0,oy)-(0,oy-100) and (0,oy-100)-(5,oy-100).
    QPoint scaleTextTopLeft;
    QPoint scaleBar[3];
    QLine scaleTick;
    // Pen width 5: the car, a circle in this 10 x 10 box centred on the origin.
    QRectF carBounds;
    // The road as one polyline: the origin, then one point per record walked.
    // Empty when there is no record to walk.
    std::vector<QPoint> road;
};

// Fills `out` (reusing its road's storage, so a redraw each tick allocates
// nothing once the vector has grown). `curvature(k, c)` sets record k's
// curvature; false from it (a failed read) ends the walk.
template <typename CurvatureOf>  // bool(int32_t k, double& curvature)
void ComputeRoadAheadWith(const RoadAheadInput& in, CurvatureOf&& curvature, RoadAheadDrawing& out);

// The same, reading the records from the open measured data file.
void ComputeRoadAhead(const RoadAheadInput& in, const MeasuredDataFile& data, RoadAheadDrawing& out);

// Only the scale bar, its text and the car.
void ComputeRoadAheadFixedParts(const RoadAheadInput& in, RoadAheadDrawing& out);

// The same polyline for the pen with fewer points: a point that continues the
// step before it by the same step (straight on) is left out, so the stroke
// has one join fewer there and covers the same pixels. `out` is reused.
void JoinStraightRuns(const std::vector<QPoint>& road, std::vector<QPoint>& out);

template <typename CurvatureOf>
void ComputeRoadAheadWith(const RoadAheadInput& in, CurvatureOf&& curvature, RoadAheadDrawing& out) {
    ComputeRoadAheadFixedParts(in, out);
    out.road.clear();
    // The walk needs a record after the current one, and a step that moves:
    // with dx 0 every point would sit on the origin to the end of the file.
    if (in.dataIndex < 0 || in.dataIndex >= in.recordCount - 1) return;
    if (!(in.dx > 0.0 || in.dx < 0.0) || !std::isfinite(in.dx)) return;

    const double ox = in.curveOriginX;
    const double oy = in.curveOriginY;
    const double left = -ox, right = ox, top = in.limitY, bottom = 25.0;
    double theta = 0.0, x = 0.0, y = 0.0;
    out.road.push_back(QPoint(in.curveOriginX, in.curveOriginY));
    for (int32_t k = in.dataIndex; k < in.recordCount; ++k) {
        double c = 0.0;
        if (!curvature(k, c)) break;
        x -= std::sin(theta) * in.dx;
        y -= std::cos(theta) * in.dx;
        theta += c * in.dx;
        // The segment that leaves the area is still drawn; a curvature that is
        // not a number ends the road at the point it reached.
        bool going = !(x > right || x < left || y > bottom || y < top) && std::isfinite(theta);
        out.road.push_back(QPoint(Round(ox + x), Round(oy + y)));
        if (!going) break;
    }
}

}  // namespace ralvio
