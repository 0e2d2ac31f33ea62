/*
 * Supplies the parts of the road-ahead plan that need no template: the fixed scale and car, the
 * walk over the measured data file, and the thinning of the finished polyline. The walk itself is
 * in ComputeRoadAheadWith, which gets curvatures here through a block buffer.
 */
#include "playback/RoadAheadGeometry.h"

#include <algorithm>

#include "data/MeasuredDataFile.h"

namespace ralvio {

void ComputeRoadAheadFixedParts(const RoadAheadInput& in, RoadAheadDrawing& out) {
    const int oy = in.curveOriginY;
    out.scaleTextTopLeft = QPoint(0, oy - 100);
    out.scaleBar[0] = QPoint(5, oy);
    out.scaleBar[1] = QPoint(0, oy);
    out.scaleBar[2] = QPoint(0, oy - 100);
    out.scaleTick = QLine(0, oy - 100, 5, oy - 100);
    out.carBounds = QRectF(in.curveOriginX - 5, oy - 5, 10, 10);
}

void ComputeRoadAhead(const RoadAheadInput& in, const MeasuredDataFile& data, RoadAheadDrawing& out) {
    // A walk takes a few hundred records, in order: read them a block at a time.
    constexpr int32_t kBlock = 64;
    MeasuredDataRecord block[kBlock];
    int32_t first = 0, got = 0;
    ComputeRoadAheadWith(
        in,
        [&](int32_t k, double& c) {
            // got starts at 0, so the first request always reads. With 100 records and a walk from
            // 0, record 64 triggers a second read of 36.
            if (k < first || k >= first + got) {
                first = k;
                got = std::min(kBlock, data.count() - k);
                if (got <= 0 || !data.readRange(k, got, block)) return false;
            }
            c = block[k - first].curvature;
            return true;
        },
        out);
}

void JoinStraightRuns(const std::vector<QPoint>& road, std::vector<QPoint>& out) {
    out.clear();
    const std::size_t n = road.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Neighbours come from road, not from out, so a long straight shrinks to its two ends.
        // Repeated points and both end points stay. out must be a different vector, as it is
        // cleared first.
        if (i > 0 && i + 1 < n && road[i] - road[i - 1] == road[i + 1] - road[i] && road[i] != road[i - 1])
            continue;
        out.push_back(road[i]);
    }
}

}  // namespace ralvio
