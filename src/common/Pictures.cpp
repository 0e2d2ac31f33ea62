/*
 * Draws the pictures of the main window with QPainter at run time, so no image files are needed.
 * Each public function starts from a transparent canvas, paints a rounded tile and then puts a
 * symbol or text on top. The two tile functions share the symbol painter, and the later strokes
 * cover the earlier ones, so the order of the drawing calls matters. Nothing is cached: a call
 * builds a new image. Text drawing uses QFont, which needs a running QGuiApplication.
 */
#include "common/Pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace ralvio::Pictures {

namespace {

// The fill is required because a QImage made from a size holds uninitialised pixels. With the
// transparent default, the corners outside a rounded tile let the background show.
QImage blank(int w, int h, QColor fill = Qt::transparent) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

// The size is set in pixels, not points, so the text keeps fitting its fixed pixel box whatever
// the screen resolution.
QFont boldFont(int pixels) {
    QFont f(kTextFont);
    f.setPixelSize(pixels);
    f.setBold(true);
    return f;
}

// The switch has no default, so a compiler that checks enum switches can report a new slot without
// a colour. Gray is reached only by a value outside the enumerators.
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
    // The coordinates below are literal positions on a 32 by 32 canvas and do not follow
    // kIconSize, so a new icon size needs a painter scale or new points.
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
            // The pen stays white, and the brush fills the dot that marks the road's first point.
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(6, 27), 2.5, 2.5);
            break;
        case Icon::NotesSound: {  // loudspeaker
            p.setBrush(Qt::white);
            p.drawPolygon(QPolygonF({{5, 12}, {11, 12}, {18, 6}, {18, 26}, {11, 20}, {5, 20}}));
            p.setBrush(Qt::NoBrush);
            // Qt counts arc angles in sixteenths of a degree, from three o'clock. Starting at -60
            // and spanning 120 degrees gives a wave that bulges to the right, away from the
            // loudspeaker.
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
            // A polyline is not closed by Qt, so the first point is repeated at the end to
            // complete the outline.
            p.drawPolyline(QPolygonF({{16, 9}, {5, 6}, {5, 25}, {16, 28}, {27, 25}, {27, 6}, {16, 9}}));
            p.drawLine(16, 9, 16, 28);
            break;
        case Icon::PrintedNotes:  // a page
            // The step from (21, 4) to (25, 9) cuts the upper right corner like a folded page;
            // drawPolygon adds the closing edge itself.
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
            // This pen is still set when the function returns, so a caller sets its own pen before
            // it draws more.
            p.setPen(QPen(Qt::yellow, 3));
            p.drawLine(20, 24, 28, 28);
            break;
    }
}

// Sets its own pen, since the symbol leaves a different one behind, and must run after the symbol
// to lie over it.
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
    // A factor of 140 divides the brightness by 1.4, so the grey 170 of an unavailable icon gets
    // an outline of about 121.
    p.setPen(QPen(base.darker(140), 1));
    p.setBrush(base);
    // The pen is centred on the path, so the half pixel inset puts a 1 pixel outline exactly on
    // the outermost pixels: the path runs from 0.5 to 31.5.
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
    // Set after the symbol, whose white pen would otherwise colour the question mark.
    p.setPen(QColor(120, 120, 120));
    p.setFont(boldFont(16));
    p.drawText(QRect(0, 0, kIconSize, kIconSize), Qt::AlignCenter, "?");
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
    // The 2 pixel pen reaches 1 pixel to each side of the path, so this inset makes the border end
    // exactly at the edge of the 109 by 57 canvas.
    p.drawRoundedRect(QRectF(1, 1, 107, 55), 8, 8);
    p.setPen(Qt::white);
    p.setFont(boldFont(22));
    p.drawText(QRect(0, 4, 109, 32), Qt::AlignCenter, "Ralvio");
    p.setPen(QColor(240, 180, 30));
    p.setFont(boldFont(9));
    p.drawText(QRect(0, 34, 109, 18), Qt::AlignCenter, "rally stage video");
    return img;
}

}  // namespace ralvio::Pictures
