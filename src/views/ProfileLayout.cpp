/*
 * Scales a speed or altitude profile to a window and stores its pixels in the records, from which
 * the polylines are later read. scaleProfile needs two passes over the stage: the first collects
 * the values and their range, and only with the full range known can the second compute and write
 * pixels. The polyline functions rely on that having been done for the same kind.
 */
#include "views/ProfileLayout.h"

#include <vector>

#include "catalogue/StageRecord.h"
#include "data/MeasuredDataFile.h"
#include "data/TripRules.h"
#include "views/RecordPasses.h"

namespace ralvio {

namespace {

QPoint speedPoint(const MeasuredDataRecord& r) {
    return cachedProfilePoint(ProfileKind::Speed, r);
}
QPoint altitudePoint(const MeasuredDataRecord& r) {
    return cachedProfilePoint(ProfileKind::Altitude, r);
}
// CachedPoint is a plain function pointer that takes only a record, so the kind has to be fixed by
// choosing a function.
CachedPoint pointOf(ProfileKind kind) {
    return kind == ProfileKind::Speed ? &speedPoint : &altitudePoint;
}

}  // namespace

StageSpan StageSpan::of(const StageRecord& stage, int32_t tableCount) {
    return {StageStartIndex(stage, tableCount), StageEndIndex(stage, tableCount)};
}

std::optional<ProfileScaling> scaleProfile(MeasuredDataFile& data, const StageRecord& stage,
                                           int32_t tableCount, ProfileKind kind, QSize client) {
    // Written as a negation so that a NaN dx is refused as well.
    if (!(stage.dx > 0.0)) return std::nullopt;
    const StageSpan span = StageSpan::of(stage, tableCount);
    ProfileScaling result;
    result.range = ProfileRange::empty(kind);
    if (!data.isOpen() || data.count() == 0) return result;

    // The data may end before the stage does: with S = 20, E = 500 and 300 records, last is 299
    // and values holds 280 entries, the first for record 20.
    const int32_t last = std::min(span.e, data.count() - 1);
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(std::max(0, last - span.s + 1)));
    result.fileOk = RecordPasses::read(data, span.s, last, [&](int32_t, const MeasuredDataRecord& r) {
        const double v = profileValue(kind, r);
        values.push_back(v);
        result.range.add(kind, v);
    });
    if (!result.fileOk || !ProfileScale::drawable(span.s, span.e, result.range)) return result;

    result.drawable = true;
    result.caption = profileCaption(kind, result.range, stage.unitFactor);
    // Takes span.e rather than last, so the horizontal scale does not depend on how many records
    // exist.
    const ProfileScale scale(client.width(), client.height(), span.s, span.e, result.range);
    result.fileOk = RecordPasses::update(data, span.s, last, [&](int32_t i, MeasuredDataRecord& r) {
        storeProfilePoint(kind, r, scale.point(i, values[static_cast<std::size_t>(i - span.s)]));
    });
    return result;
}

std::optional<Polyline> profilePolyline(const MeasuredDataFile& data, ProfileKind kind, StageSpan span) {
    // readPolyline excludes its end, hence the + 1 to include E.
    return readPolyline(data, span.s, span.e + 1, thinningStep(data.count(), span.s), pointOf(kind));
}

std::optional<Polyline> profileProgress(const MeasuredDataFile& data, ProfileKind kind, StageSpan span,
                                        int32_t target) {
    return readPolyline(data, span.s, target, thinningStep(data.count(), span.s), pointOf(kind));
}

}  // namespace ralvio
