/*
 * Holds the arithmetic of the profiles: which record fields belong to a kind, the range of values,
 * the mapping to pixels and back, and the caption. A range starts from ProfileRange::empty and
 * grows through add; ProfileScale may be built from it only once drawable has accepted it, since
 * the constructor divides by hi - lo.
 */
#include "views/ProfileMapping.h"

#include <algorithm>

#include "common/Numbers.h"
#include "data/MeasuredDataRecord.h"
#include "data/TripRules.h"

namespace ralvio {

namespace {
constexpr double kKmhPerMetrePerSecond = 3.6;
constexpr double kMetresPerFoot = 0.3048;
}  // namespace

double profileValue(ProfileKind kind, const MeasuredDataRecord& record) {
    return kind == ProfileKind::Speed ? record.speed : record.altitude;
}

QPoint cachedProfilePoint(ProfileKind kind, const MeasuredDataRecord& record) {
    return kind == ProfileKind::Speed ? QPoint(record.speedPlotX, record.speedPlotY)
                                      : QPoint(record.altPlotX, record.altPlotY);
}

void storeProfilePoint(ProfileKind kind, MeasuredDataRecord& record, QPoint point) {
    if (kind == ProfileKind::Speed) {
        record.speedPlotX = point.x();
        record.speedPlotY = point.y();
    } else {
        record.altPlotX = point.x();
        record.altPlotY = point.y();
    }
}

ProfileRange ProfileRange::empty(ProfileKind kind) {
    // Speed keeps its lower bound at 0, and add never changes it. Altitude starts inverted so that
    // the first value sets both bounds.
    return kind == ProfileKind::Speed ? ProfileRange{0.0, -999999.0} : ProfileRange{999999.0, -999999.0};
}

void ProfileRange::add(ProfileKind kind, double v) {
    if (kind == ProfileKind::Altitude && v < lo) lo = v;
    if (v > hi) hi = v;
}

int32_t profileX(int32_t i, int32_t width, int32_t s, int32_t e) {
    const double sum = static_cast<double>(e) + s;
    if (sum == 0.0) return 0;
    // The divisor is E + S, and profileRecordAt uses the same sum, so the two must change
    // together. With width 1200, S = 100 and E = 1100, record 1100 lands at x = 1000, and x = 1000
    // leads back to 1100.
    return Round(static_cast<double>(width) * (static_cast<double>(i) - s) / sum);
}

int32_t profileRecordAt(int32_t x, int32_t width, int32_t s, int32_t e, int32_t lastRecord) {
    const int32_t target =
        width == 0 ? s : Round(static_cast<double>(x) * (static_cast<double>(e) + s) / width + s);
    // The inner max keeps the upper bound from falling below 0, as std::clamp requires; a
    // lastRecord of -1 gives 0.
    return std::clamp(target, 0, std::max(0, lastRecord));
}

ProfileScale::ProfileScale(int32_t width, int32_t height, int32_t s, int32_t e, ProfileRange range)
    : width_(width), height_(height), s_(s), e_(e) {
    // c_ is pixels per unit of value, and d_ is the value at the bottom edge. Before rounding, hi
    // and lo each lie 2.5 pixels inside the client area. d_ uses c_, so the order matters.
    c_ = (height - 5.0) / (range.hi - range.lo);
    d_ = (range.hi + range.lo) / 2.0 - height / c_ / 2.0;
}

bool ProfileScale::drawable(int32_t s, int32_t e, ProfileRange range) {
    return e - s > 0 && range.hi - range.lo > 0;
}

int32_t ProfileScale::y(double v) const {
    return height_ - Round(c_ * (v - d_));
}

std::string profileCaption(ProfileKind kind, ProfileRange range, double unitFactor) {
    // Only a factor of exactly 1.0 selects km/h and metres. A top speed of 20 then reads 72 km/h;
    // in the other branch an altitude of 304.8 reads 1000 ft.
    const bool metric = unitFactor == 1.0;
    if (kind == ProfileKind::Speed) {
        if (metric)
            return "Speed interval: 0 to " + std::to_string(Round(range.hi * kKmhPerMetrePerSecond)) +
                   " km/h.";
        const double perUnit = DisplayUnitFactor(unitFactor);
        return "Speed interval: 0 to " + std::to_string(Round(range.hi / perUnit * kKmhPerMetrePerSecond)) +
               " MPH.";
    }
    if (metric)
        return "Altitude interval: " + std::to_string(Round(range.lo)) + " to " +
               std::to_string(Round(range.hi)) + " m.";
    return "Altitude interval: " + std::to_string(Round(range.lo / kMetresPerFoot)) + " to " +
           std::to_string(Round(range.hi / kMetresPerFoot)) + " ft.";
}

}  // namespace ralvio
