/*
 * Plans the signs of a stage, draws a picture for each and lists them in the road book file.
 * writeRoadBook() collects the signs by kind in road coordinates, sorts them along the road, and
 * only then numbers, draws and saves them. drawSign() makes one picture from a planned sign, and
 * the same trip value that it prints goes into the list. The returned entries match the file's
 * list one for one.
 */
#include "RoadBook.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "FileOut.h"
#include "MapPictures.h"

namespace demo {
namespace {

enum class Sign { Start, Junction, Hairpin, Crest, Finish, Stop };

// A sign before it has a number or a picture. u is a road coordinate, not a trip; displayTrip()
// converts it when the sign is drawn and listed.
struct Planned {
    double u;
    Sign sign;
    int side;  // junction branch or hairpin direction: +1 left, -1 right
    std::string text;
};

QImage drawSign(const Planned& e, const StageModel& stage) {
    const int w = 400, h = 300;
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), Qt::white);
    p.setPen(QPen(Qt::black, 3));
    p.drawRect(2, 2, w - 4, h - 4);
    QFont f("DejaVu Sans");
    f.setBold(true);
    f.setPixelSize(22);
    p.setFont(f);
    p.drawText(QRectF(10, h - 50, w - 20, 40), Qt::AlignCenter, QString::fromStdString(e.text));
    f.setPixelSize(16);
    p.setFont(f);
    p.drawText(QRectF(10, 8, w - 20, 24), Qt::AlignLeft,
               QString("%1   %2 %3")
                   .arg(QString::fromStdString(stage.plan().base))
                   .arg(stage.displayTrip(e.u))
                   .arg(stage.plan().unitFactor == 1.0 ? "m" : "mi/1000"));
    // Centre of the symbol area, between the trip line at the top and the caption at the bottom;
    // most shapes below are placed from it.
    const QPointF c(w / 2.0, 140);
    switch (e.sign) {
        case Sign::Junction: {
            p.setPen(QPen(QColor(90, 90, 90), 26, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(c.x(), 230), QPointF(c.x(), 45));
            // Left is +1 but x grows to the right, hence the minus sign. A left branch runs from
            // (200, 140) to (80, 70), upwards because y grows downwards.
            p.drawLine(c, c + QPointF(-e.side * 120, -70));
            p.setPen(QPen(QColor(220, 30, 30), 7, Qt::SolidLine, Qt::RoundCap));
            // The shaft stops at y = 70, inside the arrow head that spans 50 to 80, so its round
            // end does not show beyond the tip.
            p.drawLine(QPointF(c.x(), 220), QPointF(c.x(), 70));
            QPolygonF head;
            head << QPointF(c.x(), 50) << QPointF(c.x() - 16, 80) << QPointF(c.x() + 16, 80);
            p.setBrush(QColor(220, 30, 30));
            p.setPen(Qt::NoPen);
            p.drawPolygon(head);
            break;
        }
        case Sign::Hairpin:
        case Sign::Crest: {
            QPolygonF tri;
            tri << QPointF(c.x(), 45) << QPointF(c.x() + 100, 220) << QPointF(c.x() - 100, 220);
            p.setPen(QPen(QColor(210, 20, 20), 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(QColor(255, 220, 60));
            p.drawPolygon(tri);
            p.setPen(QPen(Qt::black, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            QPainterPath path;
            if (e.sign == Sign::Crest) {
                path.moveTo(c.x() - 55, 195);
                path.quadTo(c.x(), 100, c.x() + 55, 195);
            } else {
                double s = e.side;  // the bend turns back on itself
                path.moveTo(c.x() + s * 25, 200);
                path.lineTo(c.x() + s * 25, 130);
                // Angles start at the right-hand side and grow counter-clockwise. For a left
                // hairpin the path climbs the leg at x = 225 to y = 130, where the arc begins at 0
                // degrees, sweeps 180 over the top to x = 175, and then runs down. A right hairpin
                // is the mirror image, so start angle and sweep change together.
                path.arcTo(QRectF(c.x() - 25, 105, 50, 50), s > 0 ? 0 : 180, s > 0 ? 180 : -180);
                path.lineTo(c.x() - s * 25, 170);
            }
            p.drawPath(path);
            break;
        }
        case Sign::Start:
        case Sign::Finish: {
            p.setPen(QPen(Qt::black, 5));
            p.drawLine(QPointF(c.x() - 80, 230), QPointF(c.x() - 80, 50));
            const int cells = 6;
            for (int i = 0; i < cells; ++i)
                for (int j = 0; j < 4; ++j) {
                    // Cells whose column and row add up to an even number are black on the finish
                    // flag. The start flag is plain green and ignores this value.
                    bool dark = e.sign == Sign::Finish ? (i + j) % 2 == 0 : false;
                    QColor colour =
                        e.sign == Sign::Start ? QColor(30, 160, 60) : (dark ? Qt::black : Qt::white);
                    p.fillRect(QRectF(c.x() - 78 + i * 26, 52 + j * 22, 26, 22), colour);
                }
            p.setPen(QPen(Qt::black, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(c.x() - 78, 52, cells * 26, 88));
            break;
        }
        case Sign::Stop: {
            QPolygonF oct;
            for (int i = 0; i < 8; ++i) {
                // The offset of an eighth of pi puts the corners at 22.5 degrees, 67.5 degrees and
                // so on, which gives the octagon flat sides at top, bottom, left and right.
                double a = M_PI / 8 + i * M_PI / 4;
                oct << c + QPointF(90 * std::cos(a), 90 * std::sin(a));
            }
            p.setPen(QPen(Qt::white, 5));
            p.setBrush(QColor(200, 20, 20));
            p.drawPolygon(oct);
            f.setPixelSize(44);
            p.setFont(f);
            p.setPen(Qt::white);
            p.drawText(QRectF(c.x() - 90, c.y() - 30, 180, 60), Qt::AlignCenter, "STOP");
            break;
        }
    }
    // Painting has to be finished before the image is handed to the caller.
    p.end();
    return image;
}

}  // namespace

std::vector<RoadBookEntry> writeRoadBook(const std::string& folder, const std::string& pictureFolder,
                                         const std::string& rbkPath, const StageModel& stage) {
    const Road& road = stage.road();
    std::vector<Planned> plan;
    // Trips count from tripAtSOM while the road coordinate is 0 there, so the subtraction turns a
    // trip into a place on the road.
    double start = stage.tripAtStartOfStage() - stage.plan().tripAtSOM;
    plan.push_back({start, Sign::Start, 1, "Start"});
    const std::vector<Corner>& corners = road.corners();
    int junctions = 0;
    // The body looks at the next corner to measure the straight, so the loop ends one short.
    // Writing the test as i + 1 also keeps it right for an empty list, where size() - 1 would
    // wrap.
    for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
        const Corner& c = corners[i];
        // The warning stands 60 m ahead of the bend but at least 1 m after the start, so it cannot
        // sort before the Start sign. With start at 0 and a hairpin at 40 it lands at 1.
        if (c.severity == 0)
            plan.push_back({std::max(start + 1, c.start - 60), Sign::Hairpin, c.direction,
                            c.direction > 0 ? "Caution: hairpin left" : "Caution: hairpin right"});
        double straight = corners[i + 1].start - c.end;
        // Junctions are scenery placed by rule: only after corners with index 1, 4, 7 and so on,
        // and only on straights over 120 m. They stand halfway along and alternate sides,
        // beginning with the right.
        if (straight > 120 && i % 3 == 1) {
            int side = (junctions++ % 2) ? 1 : -1;
            plan.push_back({c.end + straight / 2, Sign::Junction, side,
                            side > 0 ? "Junction left: straight on" : "Junction right: straight on"});
        }
    }
    for (const Crest& crest : road.crests())
        plan.push_back({crest.at - 40, Sign::Crest, 1, "Crest: keep right"});
    plan.push_back(
        {static_cast<double>(stage.tripAtFF() - stage.plan().tripAtSOM), Sign::Finish, 1, "Flying finish"});
    plan.push_back({static_cast<double>(stage.recordCount() - 1), Sign::Stop, 1, "Stop control"});
    // Signs were added by kind, and the numbering and the list below both rely on road order.
    std::stable_sort(plan.begin(), plan.end(), [](const Planned& a, const Planned& b) { return a.u < b.u; });

    makeFolder(joinPath(folder, pictureFolder));
    std::vector<RoadBookEntry> entries;
    std::vector<std::string> lines = {"Ralvio road book", stage.plan().name};
    int n = 0;
    for (const Planned& e : plan) {
        char name[64];
        std::snprintf(name, sizeof name, "%s_RB%02d.BMP", stage.plan().base.c_str(), ++n);
        std::string relative = pictureFolder + "/" + name;
        saveBmp(drawSign(e, stage), joinPath(folder, relative));
        RoadBookEntry entry{stage.displayTrip(e.u), relative};
        entries.push_back(entry);
        // Each entry takes two lines, trip then picture, after the two heading lines.
        lines.push_back(std::to_string(entry.trip));
        lines.push_back(entry.picture);
    }
    writeLines(rbkPath, lines);
    return entries;
}

}  // namespace demo
