/*
 * Fits one straight line to the marks and moves records onto it. fitSyncPoints checks the marks
 * first and returns a refusal at the first check that fails, otherwise the slope, offset and
 * residuals. Records stay unchanged until applySyncFit puts each video time through fittedTime.
 */
#include "sync/SyncFit.h"

#include <set>

#include "common/Numbers.h"

namespace ralvio {

int32_t SyncFit::fittedTime(int32_t videoTimeMs) const {
    return Round(offsetMs + scale * static_cast<double>(videoTimeMs));
}

SyncFitResult fitSyncPoints(std::span<const SyncFitPoint> points) {
    if (points.size() < 2) return {std::nullopt, SyncFitRefusal::TooFewMarks};
    std::set<int32_t> records;
    for (const SyncFitPoint& p : points)
        if (!records.insert(p.record).second) return {std::nullopt, SyncFitRefusal::SameRecord};

    // About the means, so times of hours lose nothing to the squares.
    const double n = static_cast<double>(points.size());
    double meanX = 0.0, meanY = 0.0;
    for (const SyncFitPoint& p : points) {
        meanX += p.videoTimeMs / n;
        meanY += static_cast<double>(p.seenAtMs) / n;
    }
    double sxx = 0.0, sxy = 0.0;
    for (const SyncFitPoint& p : points) {
        const double dx = p.videoTimeMs - meanX;
        sxx += dx * dx;
        sxy += dx * (static_cast<double>(p.seenAtMs) - meanY);
    }
    // All marks at one video time give no spread, and sxx is the divisor below.
    if (sxx <= 0.0) return {std::nullopt, SyncFitRefusal::SameVideoTime};
    SyncFit fit;
    // Times 1000 and 3000 seen at 1150 and 3350: sxx 2000000, sxy 2200000, so scale 1.1 and offset
    // 2250 - 1.1 * 2000 = 50.
    fit.scale = sxy / sxx;
    // A flat line is refused too: it would put every record at one time.
    if (!(fit.scale > 0.0)) return {std::nullopt, SyncFitRefusal::Backwards};
    fit.offsetMs = meanY - fit.scale * meanX;
    for (const SyncFitPoint& p : points)
        fit.residualsMs.push_back(static_cast<double>(p.seenAtMs) -
                                  (fit.offsetMs + fit.scale * p.videoTimeMs));
    return {fit, std::nullopt};
}

void applySyncFit(RecordSpan records, const SyncFit& fit) {
    for (MeasuredDataRecord& r : records) r.videoTimeMs = fit.fittedTime(r.videoTimeMs);
}

}  // namespace ralvio
