/*
 * Builds a drawable polyline from stored pixels: record s gives the start, thinnedSteps chooses
 * the records that follow, and pointOf decides which cached pixel is taken from each.
 */
#include "views/PolylineRecords.h"

#include "data/MeasuredDataFile.h"

namespace ralvio {

std::optional<Polyline> readPolyline(const MeasuredDataFile& data, int32_t s, int32_t end, int32_t step,
                                     CachedPoint pointOf) {
    MeasuredDataRecord record;
    if (!data.read(s, record)) return std::nullopt;
    Polyline line;
    line.start = pointOf(record);
    const std::vector<PolylineStep> steps = thinnedSteps(s, end, data.count(), step);
    line.points.reserve(steps.size());
    line.loops.reserve(steps.size());
    for (const PolylineStep& st : steps) {
        // Stopping here keeps points and loops equally long.
        if (!data.read(st.record, record)) break;
        line.points.push_back(pointOf(record));
        line.loops.push_back(st.loopIndex);
    }
    return line;
}

}  // namespace ralvio
