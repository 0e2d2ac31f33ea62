#pragma once
// The stage map's work on the measured data file: caching the surface pixel
// of every record from the stage start to the end of the data (mapX, mapY),
// by the automatic fit or by an alignment, turned by the stage's rotation;
// the polylines drawn from those pixels; the record nearest to a click.
#include <QSize>
#include <cstdint>
#include <optional>

#include "views/MapMapping.h"
#include "views/PolylineRecords.h"

namespace ralvio {

class MeasuredDataFile;
struct StageRecord;

struct MapFitting {
    std::optional<MapAlignment> fitted;  // the new working alignment, when the trace was fitted
    bool fileOk = true;                  // false: records could not be read or written back
};

// The fit of an unaligned stage: the trace centred on the surface, then turned
// by mapRotation. A stage with a saved alignment is left alone. Without spread
// in the GPS box the cached pixels keep their values and are only turned.
MapFitting fitTrace(MeasuredDataFile& data, const StageRecord& stage, int32_t s, QSize surface);

// The pixels from an alignment (the working one with the bars applied), with
// the latitude of record s as reference, then turned by mapRotation. False when
// records could not be read or written back.
bool applyAlignment(MeasuredDataFile& data, const StageRecord& stage, int32_t s, int32_t surfaceHeight,
                    const MapAlignment& alignment);

// The whole trace, s to the end of the data; the driven part, s up to (not including) target.
std::optional<Polyline> tracePolyline(const MeasuredDataFile& data, int32_t s);
std::optional<Polyline> traceProgress(const MeasuredDataFile& data, int32_t s, int32_t target);

// The record from s on whose cached pixel is nearest to `pixel` (0 when none is near).
int32_t nearestRecord(const MeasuredDataFile& data, int32_t s, QPoint pixel);

QPoint cachedMapPoint(const MeasuredDataRecord& record);

}  // namespace ralvio
