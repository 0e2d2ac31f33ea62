/*
 * Keeps a map pixel in each measured record from s to the end of the data, and serves drawing and
 * clicks from those stored pixels. fitTrace and applyAlignment read the whole stretch into memory,
 * compute and rotate the pixels there and only then write them back, because the rotation centre
 * depends on the bounding box of all points. The polylines and nearestRecord compute no positions
 * of their own, so they follow whatever was stored last.
 */
#include "views/MapLayout.h"

#include <vector>

#include "catalogue/StageRecord.h"
#include "data/MeasuredDataFile.h"
#include "views/RecordPasses.h"
#include "views/ThinnedPolyline.h"

namespace ralvio {

namespace {

struct TraceRecords {
    std::vector<double> longitude, latitude;
    std::vector<QPoint> pixels;  // the cached ones
};

bool readTrace(const MeasuredDataFile& data, int32_t s, TraceRecords& trace) {
    // The clamp stops a start beyond the data from becoming a huge unsigned size. With 100 records
    // and s = 40, n is 60 and the last record read is 99.
    const std::size_t n = static_cast<std::size_t>(std::max(0, data.count() - s));
    trace.longitude.reserve(n);
    trace.latitude.reserve(n);
    trace.pixels.reserve(n);
    return RecordPasses::read(data, s, data.count() - 1, [&](int32_t, const MeasuredDataRecord& r) {
        trace.longitude.push_back(r.longitude);
        trace.latitude.push_back(r.latitude);
        trace.pixels.push_back(cachedMapPoint(r));
    });
}

bool storePixels(MeasuredDataFile& data, int32_t s, const std::vector<QPoint>& pixels) {
    // Pixel k belongs to record s + k, so 60 pixels from s = 40 end at record 99.
    const int32_t last = s + static_cast<int32_t>(pixels.size()) - 1;
    return RecordPasses::update(data, s, last, [&](int32_t i, MeasuredDataRecord& r) {
        const QPoint& p = pixels[static_cast<std::size_t>(i - s)];
        r.mapX = p.x();
        r.mapY = p.y();
    });
}

}  // namespace

QPoint cachedMapPoint(const MeasuredDataRecord& record) {
    return {record.mapX, record.mapY};
}

MapFitting fitTrace(MeasuredDataFile& data, const StageRecord& stage, int32_t s, QSize surface) {
    MapFitting result;
    const MapAlignment saved{stage.mapOffsetX, stage.mapOffsetY, stage.mapScaleX, stage.mapScaleY};
    // Returning here leaves fitted empty and fileOk true: having nothing to do is not a file
    // failure.
    if (saved.saved() || !data.isOpen() || s >= data.count()) return result;
    TraceRecords trace;
    if (!readTrace(data, s, trace)) {
        result.fileOk = false;
        return result;
    }
    GeoBox box;
    for (std::size_t k = 0; k < trace.longitude.size(); ++k) box.add(trace.longitude[k], trace.latitude[k]);
    const std::optional<MapFit> fit = fitAlignment(box, surface);
    if (fit) {
        result.fitted = fit->alignment;
        for (std::size_t k = 0; k < trace.pixels.size(); ++k)
            trace.pixels[k] = mapPoint(trace.longitude[k], trace.latitude[k], fit->alignment, fit->cosLat,
                                       surface.height());
    }
    if (stage.mapRotation != 0.0) rotatePoints(trace.pixels, stage.mapRotation);
    // With neither a fit nor a rotation the pixels are unchanged, so the file is not written.
    if (fit || stage.mapRotation != 0.0) result.fileOk = storePixels(data, s, trace.pixels);
    return result;
}

bool applyAlignment(MeasuredDataFile& data, const StageRecord& stage, int32_t s, int32_t surfaceHeight,
                    const MapAlignment& alignment) {
    if (!data.isOpen() || s >= data.count()) return true;
    TraceRecords trace;
    if (!readTrace(data, s, trace)) return false;
    // front() needs at least one record, which the check of s against the count provides.
    const double cosLat = cosLatitude(trace.latitude.front());
    for (std::size_t k = 0; k < trace.pixels.size(); ++k)
        trace.pixels[k] = mapPoint(trace.longitude[k], trace.latitude[k], alignment, cosLat, surfaceHeight);
    if (stage.mapRotation != 0.0) rotatePoints(trace.pixels, stage.mapRotation);
    return storePixels(data, s, trace.pixels);
}

std::optional<Polyline> tracePolyline(const MeasuredDataFile& data, int32_t s) {
    return readPolyline(data, s, data.count(), thinningStep(data.count(), s), &cachedMapPoint);
}

std::optional<Polyline> traceProgress(const MeasuredDataFile& data, int32_t s, int32_t target) {
    // The step comes from the full data length, not from target, so the driven part is thinned
    // with the same step as the whole trace.
    return readPolyline(data, s, target, thinningStep(data.count(), s), &cachedMapPoint);
}

int32_t nearestRecord(const MeasuredDataFile& data, int32_t s, QPoint pixel) {
    NearestPoint nearest(pixel);
    // With a closed file no point is offered and the result is 0, the same value as a hit on
    // record 0.
    if (data.isOpen())
        RecordPasses::read(data, s, data.count() - 1, [&](int32_t i, const MeasuredDataRecord& r) {
            nearest.offer(i, cachedMapPoint(r));
        });
    return nearest.index();
}

}  // namespace ralvio
