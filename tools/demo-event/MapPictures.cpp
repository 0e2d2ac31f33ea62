/*
 * Draws the demo event's pictures and works out where longitude and latitude fall on them. A trace
 * is first boxed in by its extreme coordinates, a projection is fitted to that box, and the points
 * to be drawn then go through toPixel. The painters work on one QPainter per picture and leave
 * their pen, brush and font behind, so the order of calls sets both the layers and the state the
 * next step starts from. Passing one projection to both writeStageMap and alignmentOf keeps the
 * stored numbers in step with the picture. Finished images leave through saveBmp.
 */
#include "MapPictures.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "DemoRandom.h"

namespace demo {
namespace {

constexpr double kMetresPerDegree = 111195.0;

// Starts inside out, with minima above any real coordinate and maxima below, so the first add sets
// all four sides.
struct Box {
    double lonMin = 1000, lonMax = -1000, latMin = 1000, latMax = -1000;
    void add(double lon, double lat) {
        lonMin = std::min(lonMin, lon);
        lonMax = std::max(lonMax, lon);
        latMin = std::min(latMin, lat);
        latMax = std::max(latMax, lat);
    }
};

// Boxes only the records from the start of the stage on; the trip difference serves as the record
// index, and a negative one is clamped to 0.
Box traceBox(const StageModel& stage) {
    Box b;
    int s = stage.tripAtStartOfStage() - stage.plan().tripAtSOM;
    for (int i = std::max(0, s); i < stage.recordCount(); ++i)
        b.add(stage.longitudeAt(i), stage.latitudeAt(i));
    return b;
}

// Takes every second record to keep the path short, then adds the last one explicitly so that the
// road reaches its end: 10 records give 0, 2, 4, 6, 8 and 9. The stage needs at least one record.
// With from left at 0 the path also holds the records before the stage start, which traceBox
// leaves out.
QPainterPath tracePath(const StageModel& stage, const MapProjection& p, int from = 0) {
    QPainterPath path;
    path.moveTo(p.toPixel(stage.longitudeAt(from), stage.latitudeAt(from)));
    for (int i = from + 2; i < stage.recordCount(); i += 2)
        path.lineTo(p.toPixel(stage.longitudeAt(i), stage.latitudeAt(i)));
    path.lineTo(
        p.toPixel(stage.longitudeAt(stage.recordCount() - 1), stage.latitudeAt(stage.recordCount() - 1)));
    return path;
}

// Paper, forests, a lake and a grid: enough to read as a map.
void drawTerrain(QPainter& p, int w, int h, uint64_t seed) {
    // Must come first: a new QImage has undefined pixels until they are painted.
    p.fillRect(0, 0, w, h, QColor(238, 240, 226));
    DemoRandom rnd(seed);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 70; ++i) {
        p.setBrush(QColor(196, 222, 184));
        // Sizes are meant for a picture 900 pixels wide and scale with it, so at 800 a radius of
        // 90 becomes 80.
        double r = rnd.range(20, 90) * w / 900.0;
        p.drawEllipse(QPointF(rnd.range(0, w), rnd.range(0, h)), r * rnd.range(0.7, 1.4), r);
    }
    p.setBrush(QColor(168, 204, 232));
    // Two overlapping ellipses, the second shifted right and down, give the lake an uneven
    // outline.
    QPointF lake(rnd.range(0.1, 0.9) * w, rnd.range(0.1, 0.9) * h);
    p.drawEllipse(lake, 0.09 * w, 0.05 * h);
    p.drawEllipse(lake + QPointF(0.06 * w, 0.02 * h), 0.06 * w, 0.04 * h);
    p.setPen(QPen(QColor(205, 205, 196), 1));
    for (int x = 0; x < w; x += 100) p.drawLine(x, 0, x, h);
    for (int y = 0; y < h; y += 100) p.drawLine(0, y, w, y);
    // contour-like lines
    p.setPen(QPen(QColor(200, 180, 150), 1));
    // Each line is a sine wave around its own base height: a is the amplitude in pixels, f the
    // number of waves across the picture and ph the phase.
    for (int c = 0; c < 6; ++c) {
        QPainterPath line;
        double base = rnd.range(0, h), a = rnd.range(10, 40), f = rnd.range(2, 5), ph = rnd.range(0, 6);
        line.moveTo(0, base);
        for (int x = 0; x <= w; x += 10) line.lineTo(x, base + a * std::sin(f * x / w * 2 * M_PI + ph));
        p.setBrush(Qt::NoBrush);
        p.drawPath(line);
    }
}

// Strokes the same path twice, dark and then 3 pixels narrower in a light colour, which leaves an
// edge of 1.5 pixels on both sides. The brush has to be off, or drawPath would fill the area the
// path encloses.
void drawRoad(QPainter& p, const QPainterPath& path, double width) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 110, 100), width + 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(QColor(255, 250, 235), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

// The size is the circle's radius and also sets the text: size 7 gives a circle 14 pixels across
// and an 11 pixel font, starting 11 pixels right of the centre.
void marker(QPainter& p, QPointF at, const QColor& colour, const QString& label, int size) {
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(colour);
    p.drawEllipse(at, size, size);
    QFont f("DejaVu Sans");
    f.setPixelSize(size + 4);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(at + QPointF(size + 4, size / 2.0), label);
}

// Picks the longest listed distance that fits in a quarter of the width, with 100 m as the
// fallback. At 0.1 pixels per metre and a width of 1000 the limit is 250 pixels, so 2000 m (200
// pixels) is taken and 5000 m (500 pixels) is not.
void scaleBar(QPainter& p, const MapProjection& proj, int w, int h) {
    // scaleY is in pixels per degree of latitude, so no cosLat is needed here.
    double pxPerMetre = proj.scaleY / kMetresPerDegree;
    double metres = 100;
    for (double m : {200.0, 500.0, 1000.0, 2000.0, 5000.0})
        if (m * pxPerMetre <= w / 4.0) metres = m;
    double len = metres * pxPerMetre;
    QPointF a(20, h - 20);
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(a, a + QPointF(len, 0));
    p.drawLine(a, a + QPointF(0, -8));
    p.drawLine(a + QPointF(len, 0), a + QPointF(len, -8));
    QFont f("DejaVu Sans");
    f.setPixelSize(13);
    p.setFont(f);
    p.drawText(a + QPointF(0, -12), QString("%1 m").arg(metres));
    // north arrow
    QPointF n(w - 30, 60);
    QPolygonF arrow;
    arrow << n + QPointF(0, -30) << n + QPointF(10, 5) << n + QPointF(0, -2) << n + QPointF(-10, 5);
    p.setBrush(Qt::black);
    p.drawPolygon(arrow);
    p.drawText(n + QPointF(-5, 22), "N");
}

}  // namespace

// Image rows count downwards while latitude grows northwards, hence the subtraction from height;
// the offsets are the coordinates of the bottom left corner. cosLat narrows a degree of longitude
// to its true width against one of latitude.
QPointF MapProjection::toPixel(double longitude, double latitude) const {
    return QPointF((longitude - offsetX) * cosLat * scaleX, height - (latitude - offsetY) * scaleY);
}

// Centres the trace and lets its tighter direction fill 80 % of the picture. The trace must extend
// in at least one direction, as otherwise no finite scale exists.
MapProjection savedAlignmentProjection(const StageModel& stage, int width, int height) {
    Box b = traceBox(stage);
    MapProjection p;
    p.width = width;
    p.height = height;
    int s = std::max(0, stage.tripAtStartOfStage() - stage.plan().tripAtSOM);
    p.cosLat = std::cos(stage.latitudeAt(s) * M_PI / 180.0);
    double scale = 0.8 * std::min(width / ((b.lonMax - b.lonMin) * p.cosLat), height / (b.latMax - b.latMin));
    p.scaleX = p.scaleY = scale;
    // Half the picture, turned back into degrees, is taken off the middle of the box: 800 pixels
    // at scale 10000 and cosLat 0.5 make 0.08 degrees. toPixel then puts the middle at width / 2.
    p.offsetX = (b.lonMax + b.lonMin) / 2 - width / scale / 2 / p.cosLat;
    p.offsetY = (b.latMax + b.latMin) / 2 - height / scale / 2;
    return p;
}

// Differs from the saved alignment in its reference latitude, the southern edge of the box, and in
// its margin of 5 pixels in total: 800 by 600 is fitted as 795 by 595. Both have to agree with the
// window's fit, because no stored alignment makes up for a difference.
MapProjection automaticFitProjection(const StageModel& stage, int width, int height) {
    Box b = traceBox(stage);
    MapProjection p;
    p.width = width;
    p.height = height;
    p.cosLat = std::cos(b.latMin * M_PI / 180.0);
    double sx = (width - 5) / (b.lonMax - b.lonMin) / p.cosLat;
    double sy = (height - 5) / (b.latMax - b.latMin);
    double scale = sx < sy ? sx : sy;
    p.scaleX = p.scaleY = scale;
    p.offsetX = (b.lonMax + b.lonMin) / 2 - width / scale / 2 / p.cosLat;
    p.offsetY = (b.latMax + b.latMin) / 2 - height / scale / 2;
    return p;
}

// cosLat and the picture size are not carried over, so whoever applies the alignment has to use
// the same reference latitude. Rotation is 0 because toPixel never rotates.
MapAlignment alignmentOf(const MapProjection& p) {
    return {p.offsetX, p.offsetY, p.scaleX, p.scaleY, 0.0};
}

// QImage::save reports failure only by its return value, which becomes an exception here.
void saveBmp(const QImage& image, const std::string& path) {
    if (!image.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(path), "BMP"))
        throw std::runtime_error("cannot write " + path);
}

void writeStageMap(const std::string& path, const StageModel& stage, const MapProjection& proj) {
    QImage image(proj.width, proj.height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawTerrain(p, proj.width, proj.height, stage.plan().seed + 77);
    drawRoad(p, tracePath(stage, proj), 4);
    int s = std::max(0, stage.tripAtStartOfStage() - stage.plan().tripAtSOM);
    // Unlike s this index is not clamped, so the flying finish must lie within the records.
    int ff = stage.tripAtFF() - stage.plan().tripAtSOM;
    marker(p, proj.toPixel(stage.longitudeAt(s), stage.latitudeAt(s)), QColor(40, 170, 60), "Start", 7);
    marker(p, proj.toPixel(stage.longitudeAt(ff), stage.latitudeAt(ff)), QColor(220, 40, 40), "FF", 7);
    QFont f("DejaVu Sans");
    f.setPixelSize(20);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(40, 40, 40));
    p.drawText(QPointF(16, 30), QString::fromStdString(stage.plan().name));
    scaleBar(p, proj, proj.width, proj.height);
    // Painting has to be finished before the image is converted and saved.
    p.end();
    saveBmp(image, path);
}

void writeOverview(const std::string& path, const std::vector<std::unique_ptr<StageModel>>& stages) {
    const int w = 1000, h = 800;
    Box b;
    for (const auto& s : stages) {
        Box sb = traceBox(*s);
        // Two opposite corners are enough to take in a whole box.
        b.add(sb.lonMin, sb.latMin);
        b.add(sb.lonMax, sb.latMax);
    }
    MapProjection proj;
    proj.width = w;
    proj.height = h;
    // One projection serves all stages, so the middle latitude is the reference.
    proj.cosLat = std::cos((b.latMin + b.latMax) / 2 * M_PI / 180.0);
    double scale = 0.8 * std::min(w / ((b.lonMax - b.lonMin) * proj.cosLat), h / (b.latMax - b.latMin));
    proj.scaleX = proj.scaleY = scale;
    proj.offsetX = (b.lonMax + b.lonMin) / 2 - w / scale / 2 / proj.cosLat;
    proj.offsetY = (b.latMax + b.latMin) / 2 - h / scale / 2;

    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawTerrain(p, w, h, 4242);
    const QColor colours[] = {QColor(200, 30, 30), QColor(30, 80, 200), QColor(150, 30, 170),
                              QColor(20, 140, 60)};
    // The middle of the common box lands in the middle of the picture, at (500, 400).
    QPointF service = proj.toPixel((b.lonMin + b.lonMax) / 2, (b.latMin + b.latMax) / 2);
    int k = 0;
    for (const auto& s : stages) {
        QPointF start = proj.toPixel(s->longitudeAt(0), s->latitudeAt(0));
        p.setPen(QPen(QColor(150, 140, 130), 2, Qt::DashLine));
        p.drawLine(service, start);  // road section from service
        QPainterPath path = tracePath(*s, proj);
        // The marker of the previous stage left a solid brush, which would fill this path.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colours[k % 4], 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
        marker(p, start, colours[k % 4], QString::fromStdString(s->plan().base), 8);
        ++k;
    }
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(255, 210, 0));
    // Drawn after the loop so that the square covers the ends of the dashed lines.
    p.drawRect(QRectF(service - QPointF(10, 10), QSizeF(20, 20)));
    QFont f("DejaVu Sans");
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    p.drawText(service + QPointF(14, 6), "Service park");
    f.setPixelSize(24);
    p.setFont(f);
    p.drawText(QPointF(20, 36), QString("%1 - all stages").arg(kEventName));
    scaleBar(p, proj, w, h);
    p.end();
    saveBmp(image, path);
}

void writeDefaultMap(const std::string& path) {
    QImage image(800, 600, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), QColor(242, 242, 236));
    p.setPen(QPen(QColor(210, 210, 200), 1));
    for (int x = 0; x < 800; x += 50) p.drawLine(x, 0, x, 600);
    for (int y = 0; y < 600; y += 50) p.drawLine(0, y, 800, y);
    QFont f("DejaVu Sans");
    f.setPixelSize(26);
    p.setFont(f);
    p.setPen(QColor(120, 120, 120));
    // The line break in the text makes two lines, which are centred together.
    p.drawText(image.rect(), Qt::AlignCenter, "No map picture for this stage\nGPS trace only");
    p.end();
    saveBmp(image, path);
}

void writeIntro(const std::string& path, int stageCount) {
    const int w = 1000, h = 600;
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(20, 40, 80));
    // Two stops only 0.01 apart make a sharp horizon, from 330 to 336 pixels down, where the road
    // begins.
    sky.setColorAt(0.55, QColor(220, 120, 60));
    sky.setColorAt(0.56, QColor(30, 50, 30));
    sky.setColorAt(1, QColor(15, 25, 15));
    p.fillRect(image.rect(), sky);
    QPolygonF road;
    // The road widens from 60 pixels at the horizon to 700 at the bottom edge, and the lower
    // centre dash is twice as long as the upper one, for perspective.
    road << QPointF(w * 0.47, h * 0.56) << QPointF(w * 0.53, h * 0.56) << QPointF(w * 0.85, h)
         << QPointF(w * 0.15, h);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 125, 95));
    p.drawPolygon(road);
    p.setPen(QPen(QColor(250, 250, 240), 4));
    p.drawLine(QPointF(w * 0.5, h * 0.6), QPointF(w * 0.5, h * 0.66));
    p.drawLine(QPointF(w * 0.5, h * 0.74), QPointF(w * 0.5, h * 0.86));
    QFont f("DejaVu Sans");
    f.setPixelSize(64);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRectF(0, h * 0.12, w, 80), Qt::AlignCenter, kEventName);
    f.setPixelSize(26);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRectF(0, h * 0.28, w, 40), Qt::AlignCenter,
               QString("%1 special stages - a generated demo event").arg(stageCount));
    p.end();
    saveBmp(image, path);
}

}  // namespace demo
