/*
 * Paints one video frame from the stage's road geometry with a simple perspective camera.
 * FrameRenderer::render finds the car's road position for the frame, sets up the camera, and
 * paints from back to front: sky, hills and ground, then road slices, then trees and posts, and
 * last the rear window frame or the dashboard. Nothing is carried from one frame to the next;
 * roadside objects come from the stage seed and their place along the road, so they stay put
 * between frames and in both views.
 */
#include "VideoRenderer.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <vector>

#include "DemoRandom.h"

namespace demo {
namespace {

constexpr double kRoadWidth = 6.0;
constexpr double kCameraHeight = 1.25;
constexpr double kCameraOffset = -0.7;  // right of the centre line
// Ends the list of road slices and also scales their haze, so the farthest slices are the palest.
constexpr double kViewDistance = 320.0;

// An f of 0 gives a and 1 gives b; values outside that range are clamped.
QColor mix(const QColor& a, const QColor& b, double f) {
    f = std::clamp(f, 0.0, 1.0);
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * f, a.greenF() + (b.greenF() - a.greenF()) * f,
                            a.blueF() + (b.blueF() - a.blueF()) * f);
}

// Camera placed in the car at road coordinate u, looking ahead or back.
struct Camera {
    double x, y, z;  // world position
    double fx, fy;   // unit forward in the plane
    double slope;    // rise per metre along the view, taken off so the horizon stays level
    double focal, cx, horizon;

    // Screen point of a world point; false when it lies behind the camera.
    bool project(double px, double py, double pz, QPointF& out, double* depth = nullptr) const {
        double rx = px - x, ry = py - y;
        double f = rx * fx + ry * fy;
        // Keeps the divisions by f away from zero; out and depth are left untouched for a rejected
        // point.
        if (f < 0.8) return false;
        // The left is positive here but screen x grows to the right, hence the minus sign below.
        // With a focal length of 417 pixels, a point 10 m ahead and 2 m to the left lands about 83
        // pixels left of cx.
        double l = -rx * fy + ry * fx;  // to the left
        double h = pz - z - slope * f;
        out = QPointF(cx - focal * l / f, horizon - focal * h / f);
        if (depth) *depth = f;
        return true;
    }
};

struct Palette {
    QColor road, verge, ground, haze, line;
};

}  // namespace

FrameRenderer::FrameRenderer(const StageModel& stage, CameraView view, int width, int height)
    : stage_(stage), view_(view), width_(width), height_(height) {}

// An in-car image 480 pixels high gets a strip of 72; the rear view has none, so its scene fills
// the full height.
int FrameRenderer::dashboardHeight() const {
    return view_ == CameraView::InCar ? static_cast<int>(std::lround(height_ * 0.15)) : 0;
}

void FrameRenderer::render(int frame, QImage& image) const {
    // A fitting image is reused as it is, since the fills below cover its old content.
    if (image.width() != width_ || image.height() != height_ || image.format() != QImage::Format_RGB32)
        image = QImage(width_, height_, QImage::Format_RGB32);
    const Road& road = stage_.road();
    const bool rear = view_ == CameraView::Rear;
    const double u = stage_.videoPositionAt(frame);
    const double dir = rear ? -1.0 : 1.0;  // which way along the road the camera looks
    const int viewH = height_ - dashboardHeight();

    Palette pal;
    if (stage_.plan().tarmac) {
        pal = {QColor(92, 92, 96), QColor(96, 112, 70), QColor(70, 105, 55), QColor(190, 205, 215),
               QColor(235, 235, 235)};
    } else {
        pal = {QColor(160, 132, 98), QColor(120, 104, 76), QColor(58, 88, 50), QColor(190, 205, 215),
               QColor(240, 240, 230)};
    }

    double heading = road.headingAt(u);
    // Unit vector to the left of the road direction. It ignores dir, so the rear camera sits on
    // the same side of the road as the forward one.
    double nx = -std::sin(heading), ny = std::cos(heading);
    Camera cam;
    cam.x = road.xAt(u) + nx * kCameraOffset;
    cam.y = road.yAt(u) + ny * kCameraOffset;
    cam.z = road.altitudeAt(u) + kCameraHeight;
    cam.fx = std::cos(heading) * dir;
    cam.fy = std::sin(heading) * dir;
    // A climb ahead is a descent when looking back, so the slope changes sign with the view.
    cam.slope = road.slopeAt(u) * dir;
    // Gives a horizontal field of view of 75 degrees; a width of 640 makes the focal length about
    // 417 pixels.
    cam.focal = width_ / 2.0 / std::tan(75.0 / 2.0 * M_PI / 180.0);
    cam.cx = width_ / 2.0;
    cam.horizon = viewH * 0.42;

    QPainter p(&image);
    // Trees and near road polygons can reach below the scene; the clip keeps them off the
    // dashboard strip.
    p.setClipRect(0, 0, width_, viewH);

    // Sky, distant hills that slide sideways as the car turns, ground.
    QLinearGradient sky(0, 0, 0, cam.horizon);
    sky.setColorAt(0, QColor(96, 148, 214));
    sky.setColorAt(1, pal.haze);
    p.fillRect(QRectF(0, 0, width_, cam.horizon + 1), sky);
    p.fillRect(QRectF(0, cam.horizon, width_, viewH - cam.horizon), pal.ground);
    const double camHeading = heading + (rear ? M_PI : 0.0);
    QPolygonF hills;
    hills << QPointF(0, cam.horizon + 1);
    for (int sx = 0; sx <= width_; sx += 8) {
        double bearing = camHeading + std::atan((cam.cx - sx) / cam.focal);
        // The height depends on the bearing alone, so the hills turn with the car but do not come
        // nearer. Whole-number factors on the bearing make the outline close after a full turn,
        // without a jump where the heading wraps.
        double hgt = 14 + 9 * std::sin(3 * bearing + 1.3) + 6 * std::sin(7 * bearing + 0.4) +
                     3 * std::sin(17 * bearing);
        hills << QPointF(sx, cam.horizon - hgt);
    }
    hills << QPointF(width_, cam.horizon + 1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 98, 96));
    p.drawPolygon(hills);

    // Road, far to near, so nearer road covers what lies behind a crest.
    std::vector<double> ds;
    // Steps are 1 m up to 40 m, 2 m up to 120 m and 4 m beyond, which gives 129 slices: fine where
    // the road is large on screen, coarse where it is small.
    for (double d = 1.0; d < kViewDistance; d += d < 40 ? 1.0 : (d < 120 ? 2.0 : 4.0)) ds.push_back(d);
    struct Slice {
        bool ok;
        double depth;
        double at;        // road coordinate
        QPointF edge[6];  // verge left/right, road left/right, line inner left/right
    };
    std::vector<Slice> slices(ds.size());
    for (std::size_t i = 0; i < ds.size(); ++i) {
        double v = u + dir * ds[i];
        double h = road.headingAt(v);
        double ex = -std::sin(h), ey = std::cos(h);
        double cxw = road.xAt(v), cyw = road.yAt(v), z = road.altitudeAt(v);
        // Offsets in metres, positive to the left of the road direction, in the order of
        // Slice::edge. The verge reaches 4.4 m from the centre and the edge lines are 0.18 m wide.
        const double offsets[6] = {kRoadWidth / 2 + 1.4, -(kRoadWidth / 2 + 1.4), kRoadWidth / 2,
                                   -kRoadWidth / 2,      kRoadWidth / 2 - 0.18,   -(kRoadWidth / 2 - 0.18)};
        Slice& s = slices[i];
        s.ok = true;
        s.at = v;
        for (int e = 0; e < 6; ++e) {
            // The verge lies 5 cm below the road surface.
            double zz = e < 2 ? z - 0.05 : z;
            // One point too close to the camera rejects the whole slice, and the remaining points
            // are then not projected. The depth is taken from the left verge only.
            s.ok = s.ok && cam.project(cxw + ex * offsets[e], cyw + ey * offsets[e], zz, s.edge[e],
                                       e == 0 ? &s.depth : nullptr);
        }
    }
    auto quad = [&](const Slice& a, const Slice& b, int l, int r) {
        QPolygonF q;
        q << a.edge[l] << a.edge[r] << b.edge[r] << b.edge[l];
        p.drawPolygon(q);
    };
    // Each step joins a slice to the next nearer one, so the loop stops at 1 and a rejected slice
    // drops both strips that touch it.
    for (std::size_t i = slices.size() - 1; i > 0; --i) {
        const Slice& far = slices[i];
        const Slice& near = slices[i - 1];
        if (!far.ok || !near.ok) continue;
        double fog = far.depth / kViewDistance;
        p.setBrush(mix(pal.verge, pal.haze, fog * 0.8));
        quad(near, far, 0, 1);
        p.setBrush(mix(pal.road, pal.haze, fog * 0.7));
        quad(near, far, 2, 3);
        p.setBrush(mix(pal.line, pal.haze, fog * 0.6));
        quad(near, far, 2, 4);
        quad(near, far, 3, 5);
        // centre dashes 3 m long every 9 m, fixed to the road so they stream past
        double mid = 0.5 * (far.at + near.at);
        // The 1000 keeps the argument positive when the rear view reaches before u = 0. A mid of
        // -5 gives 5 and a gap; without the shift fmod would return -5, which passes the test and
        // draws a dash.
        if (std::fmod(mid + 1000.0, 9.0) < 3.0) {
            QPointF c1 = (near.edge[2] + near.edge[3]) / 2, c2 = (far.edge[2] + far.edge[3]) / 2;
            // Half the dash width: 2 percent of the road's width on screen, plus 0.3 pixel so that
            // distant dashes do not vanish.
            double w1 = std::fabs(near.edge[2].x() - near.edge[3].x()) * 0.02 + 0.3;
            double w2 = std::fabs(far.edge[2].x() - far.edge[3].x()) * 0.02 + 0.3;
            QPolygonF dash;
            dash << c1 + QPointF(-w1, 0) << c1 + QPointF(w1, 0) << c2 + QPointF(w2, 0)
                 << c2 + QPointF(-w2, 0);
            p.drawPolygon(dash);
        }
    }

    // Roadside: spruces and marker posts at fixed places along the road.
    struct Thing {
        double depth;
        QPointF base;
        double scale;  // pixels per metre at that depth
        double height;
        bool tree;
        double shade;
    };
    std::vector<Thing> things;
    const uint64_t seed = stage_.plan().seed;
    // Projects the foot of an object that stands lateral metres to the left of the centre line,
    // and drops it when it is behind the camera or more than 200 m deep.
    auto addThing = [&](double at, double lateral, double height, bool tree, double shade) {
        double h = road.headingAt(at);
        double px = road.xAt(at) - std::sin(h) * lateral, py = road.yAt(at) + std::cos(h) * lateral;
        Thing t{};
        if (!cam.project(px, py, road.altitudeAt(at), t.base, &t.depth)) return;
        if (t.depth > 200.0) return;
        t.scale = cam.focal / t.depth;
        t.height = height;
        t.tree = tree;
        t.shade = shade;
        things.push_back(t);
    };
    // Looking back makes the second end the smaller one, so min and max put the range in rising
    // order for both views.
    const double lo = std::min(u, u + dir * 200.0), hi = std::max(u, u + dir * 200.0);
    for (int j = static_cast<int>(std::floor(lo / 7.0)); j <= static_cast<int>(std::ceil(hi / 7.0)); ++j) {
        // The index j fixes a tree's place every 7 m, and its hash fixes the look. The same r
        // decides on a clearing and on the height: 0.25 gives 9 m and 0.75 gives 13 m.
        double r = hashUnit(seed, j);
        if (r < 0.25) continue;  // clearings
        // Shifting the index by 100000, 200000 and 300000 draws separate values for side, distance
        // and shade.
        double side = hashUnit(seed, j + 100000) < 0.5 ? 1.0 : -1.0;
        double lateral = side * (kRoadWidth / 2 + 3.0 + 16.0 * hashUnit(seed, j + 200000));
        addThing(j * 7.0, lateral, 7.0 + 8.0 * r, true, hashUnit(seed, j + 300000));
    }
    for (int j = static_cast<int>(std::floor(lo / 25.0)); j <= static_cast<int>(std::ceil(hi / 25.0)); ++j) {
        // Posts stand 3.9 m from the centre, on the verge, with the right-hand row 12.5 m further
        // along than the left.
        addThing(j * 25.0, kRoadWidth / 2 + 0.9, 1.0, false, 0);
        addThing(j * 25.0 + 12.5, -(kRoadWidth / 2 + 0.9), 1.0, false, 0);
    }
    // Far objects are painted first so that nearer ones cover them.
    std::sort(things.begin(), things.end(), [](const Thing& a, const Thing& b) { return a.depth > b.depth; });
    for (const Thing& t : things) {
        // Dividing by 220 while objects end at 200 m leaves even the farthest one a little of its
        // own colour.
        double fog = t.depth / 220.0;
        double hp = t.height * t.scale;
        if (t.tree) {
            double w = hp * 0.36;
            p.setBrush(mix(QColor(90, 62, 40), pal.haze, fog));
            // The trunk covers the lowest 20 percent of the height and the crown starts at 12
            // percent, so the two overlap without a gap.
            p.drawRect(QRectF(t.base.x() - w * 0.06, t.base.y() - hp * 0.2, w * 0.12, hp * 0.2));
            p.setBrush(
                mix(QColor(22 + static_cast<int>(20 * t.shade), 60 + static_cast<int>(30 * t.shade), 32),
                    pal.haze, fog));
            QPolygonF crown;
            crown << QPointF(t.base.x(), t.base.y() - hp) << QPointF(t.base.x() + w, t.base.y() - hp * 0.12)
                  << QPointF(t.base.x() - w, t.base.y() - hp * 0.12);
            p.drawPolygon(crown);
        } else {
            // A post is 0.14 m wide but at least one pixel, so it stays visible far away.
            double w = std::max(1.0, 0.14 * t.scale);
            p.setBrush(mix(QColor(245, 245, 245), pal.haze, fog));
            p.drawRect(QRectF(t.base.x() - w / 2, t.base.y() - hp, w, hp));
            p.setBrush(mix(QColor(20, 20, 20), pal.haze, fog));
            p.drawRect(QRectF(t.base.x() - w / 2, t.base.y() - hp, w, hp * 0.22));
        }
    }
    p.setClipping(false);

    const double speedKmh = stage_.videoCar().speedAt(u) * 3.6;
    const double seconds = frame * kFrameMs / 1000.0;
    // Minutes and seconds of video time, padded with zeros: 75 seconds shows as 01:15.0.
    const QString clock = QString("%1:%2")
                              .arg(static_cast<int>(seconds) / 60, 2, 10, QChar('0'))
                              .arg(std::fmod(seconds, 60.0), 4, 'f', 1, QChar('0'));
    QFont font("DejaVu Sans");
    if (rear) {
        // rear window frame and camera label
        QPainterPath frameShape;
        frameShape.addRect(0, 0, width_, height_);
        QPainterPath window;
        window.addRoundedRect(QRectF(width_ * 0.06, height_ * 0.08, width_ * 0.88, height_ * 0.80), 40, 40);
        p.setBrush(QColor(28, 28, 30));
        // Only the area around the rounded window is filled, so the scene stays visible through
        // the hole.
        p.drawPath(frameShape.subtracted(window));
        font.setPixelSize(14);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(230, 230, 230));
        p.drawText(QPointF(width_ * 0.07, height_ - 12),
                   QString("CAM 2  REAR   %1  %2").arg(QString::fromStdString(stage_.plan().base), clock));
        return;
    }

    // Dashboard: a speed dial, the speed, the trip and the clock.
    const int top = viewH;
    const int dash = dashboardHeight();
    QLinearGradient panel(0, top, 0, height_);
    panel.setColorAt(0, QColor(46, 46, 50));
    panel.setColorAt(1, QColor(18, 18, 20));
    p.fillRect(QRect(0, top, width_, dash), panel);
    p.setPen(QPen(QColor(80, 80, 86), 2));
    p.drawLine(0, top, width_, top);
    const double r = dash * 0.8;
    QPointF dial(width_ * 0.5, top + dash * 0.95);
    p.setPen(QPen(QColor(200, 200, 200), 2));
    p.setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree, so this is the upper half circle; its centre
    // lies near the bottom of the strip.
    p.drawArc(QRectF(dial.x() - r, dial.y() - r, 2 * r, 2 * r), 0, 180 * 16);
    // The needle points left at 0 km/h, straight up at 100 and right at 200, where the clamp holds
    // it for higher speeds.
    double a = M_PI * (1.0 - std::clamp(speedKmh / 200.0, 0.0, 1.0));
    p.setPen(QPen(QColor(255, 90, 40), 3));
    p.drawLine(dial, dial + QPointF(std::cos(a) * r * 0.95, -std::sin(a) * r * 0.95));
    font.setPixelSize(std::max(10, dash / 3));
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(120, 230, 120));
    p.drawText(QRectF(width_ * 0.58, top, width_ * 0.2, dash), Qt::AlignVCenter | Qt::AlignLeft,
               QString("%1 km/h").arg(static_cast<int>(std::lround(speedKmh))));
    p.setPen(QColor(230, 200, 90));
    p.drawText(QRectF(width_ * 0.03, top, width_ * 0.35, dash), Qt::AlignVCenter | Qt::AlignLeft,
               QString("%1  %2").arg(QString::fromStdString(stage_.plan().base), clock));
    p.setPen(QColor(200, 200, 210));
    // A u of 1500 with a tripAtSOM of 2000 shows as 3.50 km.
    p.drawText(QRectF(width_ * 0.78, top, width_ * 0.2, dash), Qt::AlignVCenter | Qt::AlignRight,
               QString("%1 km").arg((u + stage_.plan().tripAtSOM) / 1000.0, 0, 'f', 2));
}

}  // namespace demo
