#pragma once
// Reading the cached pixels of a thinned polyline from the measured data file:
// the drawing of the profiles and the map reads records, never recomputes them.
#include <QPoint>
#include <cstdint>
#include <optional>
#include <vector>

#include "views/ThinnedPolyline.h"

namespace ralvio {

class MeasuredDataFile;
struct MeasuredDataRecord;

using CachedPoint = QPoint (*)(const MeasuredDataRecord&);

struct Polyline {
    QPoint start;                // the cached point of record s: the pen starts here
    std::vector<QPoint> points;  // then a line to each, in order
    std::vector<int32_t> loops;  // the loop index of each line (see thinnedSteps)
};

// From record s through the thinned steps while i < end; nullopt when record s
// cannot be read. Lines to records that cannot be read end the polyline there.
std::optional<Polyline> readPolyline(const MeasuredDataFile& data, int32_t s, int32_t end, int32_t step,
                                     CachedPoint pointOf);

}  // namespace ralvio
