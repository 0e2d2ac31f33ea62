/*
 * Converts between GPS positions, map pixels and clicks, without touching any file. An alignment
 * comes from fitAlignment, which needs a GeoBox filled with the trace, or from effectiveAlignment,
 * which corrects an existing one by the bars. mapPoint then applies it point by point, and
 * rotatePoints turns the finished pixels as a group.
 */
#include "views/MapMapping.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/Numbers.h"

namespace ralvio {

namespace {
constexpr double kBarDegrees = 0.02 / 1000.0;  // an offset bar step, degrees
}  // namespace

QPoint mapPoint(double longitude, double latitude, const MapAlignment& a, double cosLat,
                int32_t surfaceHeight) {
    // With offsetX 10, cosLat 0.5 and scaleX 10000, longitude 10.01 gives x = 50. The y term is
    // subtracted from the height because latitude grows upwards and pixels grow downwards.
    return {Round((longitude - a.offsetX) * cosLat * a.scaleX),
            surfaceHeight - Round((latitude - a.offsetY) * a.scaleY)};
}

double cosLatitude(double latitude) {
    return std::cos(latitude * M_PI / 180.0);
}

std::optional<MapAlignment> effectiveAlignment(const MapAlignment& working, const AlignmentBars& bars) {
    if (bars.yScale == 0) return std::nullopt;
    MapAlignment a;
    // The signs differ so that raising either bar moves the trace towards larger pixels: xOffset
    // 1500 lowers offsetX by 0.01 degrees (right), yOffset 1500 raises offsetY by 0.01 (down).
    a.offsetX = working.offsetX - (bars.xOffset - AlignmentBars::kNeutral) * kBarDegrees;
    a.offsetY = working.offsetY + (bars.yOffset - AlignmentBars::kNeutral) * kBarDegrees;
    a.scaleX = working.scaleX * bars.xScale / 1000.0;
    a.scaleY = working.scaleY / bars.yScale * 1000.0;
    return a;
}

void GeoBox::add(double longitude, double latitude) {
    // The box starts inverted, so the first point must set both minimum and maximum; an else
    // between the tests would break that.
    if (longitude < lonMin) lonMin = longitude;
    if (longitude > lonMax) lonMax = longitude;
    if (latitude < latMin) latMin = latitude;
    if (latitude > latMax) latMax = latitude;
}

std::optional<MapFit> fitAlignment(const GeoBox& box, QSize surface) {
    if (!box.spread()) return std::nullopt;
    const double cosLat = cosLatitude(box.latMin);
    // The cosine of 90 degrees does not come out as exactly zero in floating point, hence the
    // threshold. The negated test also rejects NaN.
    if (!(std::abs(cosLat) > 1e-12)) return std::nullopt;
    const double ws = surface.width(), hs = surface.height();
    const double sx = (ws - 5) / (box.lonMax - box.lonMin) / cosLat;
    const double sy = (hs - 5) / (box.latMax - box.latMin);
    // The smaller scale makes the trace fit both ways. On a 1005 x 605 surface, a box 0.02 degrees
    // wide and 0.01 high with cosLat 0.5 gives sx = 100000 and sy = 60000, so 60000 is used and
    // the trace measures 600 x 600 pixels.
    const double scale = sx < sy ? sx : sy;
    if (scale == 0.0 || !std::isfinite(scale)) return std::nullopt;
    MapFit fit;
    fit.cosLat = cosLat;
    // Steps back from the box centre by half the surface, converted to degrees, so that the centre
    // maps to the middle.
    fit.alignment.offsetX = (box.lonMax + box.lonMin) / 2 - ws / scale / 2 / cosLat;
    fit.alignment.offsetY = (box.latMax + box.latMin) / 2 - hs / scale / 2;
    fit.alignment.scaleX = scale;
    fit.alignment.scaleY = scale;
    return fit;
}

void rotatePoints(std::vector<QPoint>& points, double theta) {
    int32_t xMin = 999999, yMin = 999999, xMax = 0, yMax = 0;
    for (const QPoint& p : points) {
        if (p.x() < xMin) xMin = p.x();
        if (p.x() > xMax) xMax = p.x();
        if (p.y() < yMin) yMin = p.y();
        if (p.y() > yMax) yMax = p.y();
    }
    const double cx = (static_cast<double>(xMax) + xMin) / 2.0;
    const double cy = (static_cast<double>(yMax) + yMin) / 2.0;
    const double c = std::cos(theta), s = std::sin(theta);
    for (QPoint& p : points) {
        const int32_t x = Round(c * (p.x() - cx) + cx + s * (p.y() - cy));
        // Uses the new, rounded x. For the box (0,0) to (200,100) and theta 0.1, the corner
        // (200,100) goes to (204,89); the old x would give y = 90.
        const int32_t y = Round(c * (p.y() - cy) + cy - s * (x - cx));
        p = QPoint(x, y);
    }
}

void NearestPoint::offer(int32_t index, QPoint p) {
    // Widened to 64 bits because the square of a difference of 60000 already exceeds 32 bits.
    const int64_t dx = static_cast<int64_t>(p.x()) - click_.x();
    const int64_t dy = static_cast<int64_t>(p.y()) - click_.y();
    const int64_t d = dx * dx + dy * dy;
    if (d < best_) {
        best_ = d;
        index_ = index;
    }
}

int32_t mapPenWidth(QSize picture) {
    // A 4000 x 2000 picture gives 9 + 1 = 10; an 800 x 600 one gives 3 and is raised to 5.
    const int32_t w = Round((static_cast<double>(picture.width()) + picture.height()) / 2000.0 * 3.0) + 1;
    return w < 5 ? 5 : w;
}

QPoint picturePixel(QPoint click, QSize picture, QSize control) {
    const int32_t x =
        control.width() == 0 ? 0 : Round(static_cast<double>(picture.width()) * click.x() / control.width());
    const int32_t y = control.height() == 0
                          ? 0
                          : Round(static_cast<double>(picture.height()) * click.y() / control.height());
    return {x, y};
}

double keptAsText(double v) {
    char text[40];
    // Digits beyond the fifteenth are lost: 0.1 + 0.2, held as 0.30000000000000004, comes back as
    // 0.3.
    std::snprintf(text, sizeof text, "%.15g", v);
    return std::strtod(text, nullptr);
}

MapAlignment keptAsText(const MapAlignment& a) {
    return {keptAsText(a.offsetX), keptAsText(a.offsetY), keptAsText(a.scaleX), keptAsText(a.scaleY)};
}

}  // namespace ralvio
