#include "common/Pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace ralvio::Pictures {

namespace {

QImage blank(int w, int h, QColor fill = Qt::transparent) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

QFont boldFont(int pixels) {
    QFont f("DejaVu Sans");
    f.setPixelSize(pixels);
    f.setBold(true);
    return f;
}

QColor slotColour(Icon which) {
    switch (which) {
        case Icon::OverView:
            return QColor(40, 120, 200);
        case Icon::StageMap:
            return QColor(30, 150, 90);
        case Icon::NotesSound:
            return QColor(220, 130, 20);
        case Icon::ShowNotes:
            return QColor(150, 80, 180);
        case Icon::GPS:
            return QColor(200, 50, 50);
        case Icon::RoadBook:
            return QColor(120, 90, 40);
        case Icon::PrintedNotes:
            return QColor(90, 90, 160);
        case Icon::SpeedProfile:
            return QColor(200, 40, 120);
        case Icon::AltPlot:
            return QColor(60, 140, 140);
        case Icon::Google:
            return QColor(30, 100, 60);
        case Icon::GoToGoogle:
            return QColor(30, 80, 140);
    }
    return Qt::gray;
}

// The symbol of each slot, drawn in white on the slot colour.
void drawSymbol(QPainter& p, Icon which) {
    QPen pen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (which) {
        case Icon::OverView:  // several stages on a map
            p.drawPolyline(QPolygonF({{5, 24}, {11, 12}, {17, 20}, {27, 7}}));
            p.drawRect(QRectF(4, 4, 24, 24));
            break;
        case Icon::StageMap:  // one winding road
            p.drawPolyline(QPolygonF({{6, 27}, {9, 17}, {18, 20}, {16, 10}, {26, 6}}));
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(6, 27), 2.5, 2.5);
            break;
        case Icon::NotesSound: {  // loudspeaker
            p.setBrush(Qt::white);
            p.drawPolygon(QPolygonF({{5, 12}, {11, 12}, {18, 6}, {18, 26}, {11, 20}, {5, 20}}));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(16, 9, 10, 14), -60 * 16, 120 * 16);
            p.drawArc(QRectF(15, 5, 16, 22), -60 * 16, 120 * 16);
            break;
        }
        case Icon::ShowNotes:  // a line of notes
            for (int y : {9, 16, 23}) p.drawLine(6, y, 26, y);
            break;
        case Icon::GPS:  // satellite pin
            p.drawEllipse(QPointF(16, 13), 6, 6);
            p.drawPolyline(QPolygonF({{10, 16}, {16, 27}, {22, 16}}));
            break;
        case Icon::RoadBook:  // open book
            p.drawPolyline(QPolygonF({{16, 9}, {5, 6}, {5, 25}, {16, 28}, {27, 25}, {27, 6}, {16, 9}}));
            p.drawLine(16, 9, 16, 28);
            break;
        case Icon::PrintedNotes:  // a page
            p.drawPolygon(QPolygonF({{8, 4}, {21, 4}, {25, 9}, {25, 28}, {8, 28}}));
            for (int y : {12, 17, 22}) p.drawLine(11, y, 22, y);
            break;
        case Icon::SpeedProfile:  // a speed curve
            p.drawPolyline(QPolygonF({{4, 24}, {9, 10}, {14, 20}, {19, 8}, {24, 18}, {28, 12}}));
            p.drawLine(4, 28, 28, 28);
            break;
        case Icon::AltPlot: {  // mountains
            p.setBrush(Qt::white);
            p.drawPolygon(QPolygonF({{3, 27}, {12, 10}, {17, 18}, {22, 12}, {29, 27}}));
            break;
        }
        case Icon::Google:  // globe
            p.drawEllipse(QRectF(5, 5, 22, 22));
            p.drawEllipse(QRectF(11, 5, 10, 22));
            p.drawLine(5, 16, 27, 16);
            break;
        case Icon::GoToGoogle:  // globe with an arrow
            p.drawEllipse(QRectF(5, 5, 22, 22));
            p.drawLine(5, 16, 27, 16);
            p.drawLine(16, 5, 16, 27);
            p.setPen(QPen(Qt::yellow, 3));
            p.drawLine(20, 24, 28, 28);
            break;
    }
}

void strikeThrough(QPainter& p) {
    p.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(4, 28, 28, 4);
}

}  // namespace

QImage icon(Icon which, bool available) {
    QImage img = blank(kIconSize, kIconSize);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QColor base = available ? slotColour(which) : QColor(170, 170, 170);
    p.setPen(QPen(base.darker(140), 1));
    p.setBrush(base);
    p.drawRoundedRect(QRectF(0.5, 0.5, kIconSize - 1, kIconSize - 1), 5, 5);
    drawSymbol(p, which);
    if (!available) strikeThrough(p);
    return img;
}

QImage notesSoundNotPresent() {
    QImage img = blank(kIconSize, kIconSize);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DashLine));
    p.setBrush(QColor(235, 235, 235));
    p.drawRoundedRect(QRectF(0.5, 0.5, kIconSize - 1, kIconSize - 1), 5, 5);
    drawSymbol(p, Icon::NotesSound);
    p.setPen(QColor(120, 120, 120));
    p.setFont(boldFont(16));
    p.drawText(QRect(0, 0, kIconSize, kIconSize), Qt::AlignCenter, "?");
    return img;
}

QImage throttleLamp(Lamp lamp) {
    QImage img = blank(30, 30);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QColor c = lamp == Lamp::Red      ? QColor(220, 30, 30)
               : lamp == Lamp::Yellow ? QColor(240, 200, 20)
                                      : QColor(30, 190, 50);
    QRadialGradient g(QPointF(11, 11), 16);
    g.setColorAt(0, c.lighter(160));
    g.setColorAt(1, c.darker(130));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(g);
    p.drawEllipse(QRectF(1.5, 1.5, 27, 27));
    return img;
}

QImage startFlag() {
    QImage img = blank(134, 134);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 5));
    p.drawLine(20, 10, 20, 128);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(20, 170, 40));
    p.drawRect(QRectF(22, 12, 100, 64));
    p.setPen(Qt::white);
    p.setFont(boldFont(22));
    p.drawText(QRectF(22, 12, 100, 64), Qt::AlignCenter, "START");
    return img;
}

QImage flyingFinishFlag() {
    QImage img = blank(134, 134);
    QPainter p(&img);
    p.setPen(QPen(QColor(60, 60, 60), 5));
    p.drawLine(20, 10, 20, 128);
    const int cell = 10;
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 10; ++c)
            p.fillRect(22 + c * cell, 12 + r * cell, cell, cell, (r + c) % 2 ? Qt::black : Qt::white);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(22, 12, 10 * cell, 7 * cell);
    return img;
}

QImage wrcPace(bool on) {
    QImage img = blank(80, 25, on ? QColor(200, 30, 30) : QColor(225, 225, 225));
    QPainter p(&img);
    p.setPen(QPen(on ? QColor(120, 0, 0) : QColor(130, 130, 130), 1));
    p.drawRect(0, 0, 79, 24);
    p.setPen(on ? Qt::white : QColor(60, 60, 60));
    p.setFont(boldFont(12));
    p.drawText(QRect(0, 0, 80, 25), Qt::AlignCenter, on ? "WRC pace" : "Video pace");
    return img;
}

QImage advanceBar() {
    QImage img = blank(100, 25);
    QPainter p(&img);
    QLinearGradient g(0, 0, 100, 0);
    g.setColorAt(0, QColor(30, 190, 50));
    g.setColorAt(1, QColor(220, 30, 30));
    p.fillRect(0, 4, 100, 17, g);
    return img;
}

QImage logo() {
    QImage img = blank(109, 57);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 57);
    g.setColorAt(0, QColor(25, 45, 95));
    g.setColorAt(1, QColor(10, 20, 45));
    p.setPen(QPen(QColor(240, 180, 30), 2));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1, 1, 107, 55), 8, 8);
    p.setPen(Qt::white);
    p.setFont(boldFont(22));
    p.drawText(QRect(0, 4, 109, 32), Qt::AlignCenter, "Ralvio");
    p.setPen(QColor(240, 180, 30));
    p.setFont(boldFont(9));
    p.drawText(QRect(0, 34, 109, 18), Qt::AlignCenter, "rally stage video");
    return img;
}

QImage tripMeterFace() {
    QImage img = blank(174, 104, QColor(30, 30, 30));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(110, 110, 110), 3));
    p.setBrush(QColor(45, 45, 45));
    p.drawRoundedRect(QRectF(2, 2, 170, 100), 10, 10);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(90, 0, 0));  // the reading's window
    p.drawRect(16, 22, 104, 30);
    p.setBrush(QColor(20, 150, 40));  // the halt button
    p.drawEllipse(QRectF(127, 15, 28, 28));
    p.setBrush(QColor(180, 180, 180));  // next / reset buttons
    p.drawRoundedRect(QRectF(97, 62, 26, 26), 4, 4);
    p.drawRoundedRect(QRectF(126, 62, 26, 26), 4, 4);
    p.setPen(Qt::black);
    p.setFont(boldFont(9));
    p.drawText(QRectF(97, 62, 26, 26), Qt::AlignCenter, "NEXT");
    p.drawText(QRectF(126, 62, 26, 26), Qt::AlignCenter, "RST");
    p.setPen(QColor(200, 200, 200));
    p.drawText(QRect(16, 62, 76, 26), Qt::AlignLeft | Qt::AlignVCenter, "TRIP");
    return img;
}

}  // namespace ralvio::Pictures
