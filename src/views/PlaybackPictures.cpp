/*
 * Paints each picture of the playback window, the trip meter and the intro card from scratch into
 * an image of its own and returns it; nothing is kept between calls. A picture function gets a
 * filled image, turns smoothing on for its painter and then works from back to front, so a later
 * shape covers an earlier one and the order of calls is part of the picture. The two flags share
 * helpers for background, cloth, shading, pole and board. Apart from the intro card, which works
 * in fractions of its size, the shapes use literal pixels matched to the sizes in the header, so a
 * changed size there does not rescale them.
 */
#include "views/PlaybackPictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "common/Pictures.h"

namespace ralvio {

namespace {

// The fill is needed even for a transparent picture: a new QImage holds uninitialised memory, and
// the painters leave places untouched, such as the corners outside a rounded body.
QImage blank(QSize size, QColor fill = Qt::transparent) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// A gradient with its colour stops, in order.
template <class Gradient>
Gradient withStops(Gradient gradient, std::initializer_list<QGradientStop> stops) {
    // Positions run from 0 to 1 along the gradient, whatever its length in pixels; beyond the
    // first and last stop the end colours carry on.
    for (const QGradientStop& stop : stops) gradient.setColorAt(stop.first, stop.second);
    return gradient;
}

// Render hints belong to the painter, not to the image, so each new QPainter needs this call
// before its first shape.
void smooth(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// A fixed family, so the pictures look the same whatever the desktop's default font is.
QFont boldFont(int pixelSize, bool condensed = false) {
    QFont f(Pictures::kTextFont);
    f.setStyleHint(QFont::SansSerif);
    // Pixels rather than points, so the text keeps its size in the fixed pixel boxes whatever the
    // resolution of the screen.
    f.setPixelSize(pixelSize);
    f.setBold(true);
    if (condensed) f.setStretch(QFont::Condensed);
    return f;
}

// Text centred in a box, with a one-pixel shadow for contrast.
void shadowedText(QPainter& p, const QRectF& box, const QString& text, QColor colour, QColor shadow) {
    // The shadow goes first so that the text covers it. The caller sets the font beforehand; the
    // pen is left in the text colour.
    p.setPen(shadow);
    p.drawText(box.translated(1, 1), Qt::AlignCenter, text);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

// ---- flags ----------------------------------------------------------------

void flagBackground(QPainter& p) {
    const QLinearGradient sky =
        withStops(QLinearGradient(0, 0, 0, 134), {{0, QColor(214, 230, 244)}, {1, QColor(246, 248, 250)}});
    p.setPen(QPen(QColor(90, 96, 104), 2));
    p.setBrush(sky);
    // The two-pixel pen is centred on the outline, so a rectangle from 1 to 133 paints from 0 to
    // 134 and just fills the picture without being cut off.
    p.drawRoundedRect(QRectF(1, 1, 132, 132), 10, 10);
}

// Must follow the cloth: the pole ends at x 23, where the cloth begins, and covers the inner half
// of the outline there. The gradient runs across the pole, which makes it look round.
void flagPole(QPainter& p) {
    const QLinearGradient chrome =
        withStops(QLinearGradient(16, 0, 24, 0),
                  {{0, QColor(120, 120, 126)}, {0.4, QColor(236, 236, 240)}, {1, QColor(92, 92, 98)}});
    p.setPen(Qt::NoPen);
    p.setBrush(chrome);
    p.drawRoundedRect(QRectF(16, 12, 7, 110), 3, 3);
    p.setBrush(QColor(60, 60, 66));
    // The knob sits on the pole's middle, 16 + 7 / 2 = 19.5, with its centre level with the pole's
    // top.
    p.drawEllipse(QPointF(19.5, 12), 5, 5);
}

// The cloth of a flag in the wind: top and bottom edges as gentle waves.
QPainterPath flagCloth() {
    QPainterPath cloth;
    cloth.moveTo(23, 16);
    cloth.cubicTo(50, 6, 76, 26, 120, 14);
    cloth.lineTo(120, 66);
    // The bottom edge is the top one moved down by 52 and drawn from right to left: 14 becomes 66,
    // 26 becomes 78, 6 becomes 58 and 16 becomes 68. The chequered flag divides the same 52 into
    // its rows, so the two must change together.
    cloth.cubicTo(76, 78, 50, 58, 23, 68);
    cloth.closeSubpath();
    return cloth;
}

// The folds are translucent black and white, so one shading serves both the green and the
// chequered cloth. The cloth's own colours must be painted before this call, and the outline comes
// last so that the folds do not tint it.
void clothShading(QPainter& p, const QPainterPath& cloth) {
    const QLinearGradient folds =
        withStops(QLinearGradient(23, 0, 120, 0), {{0.0, QColor(0, 0, 0, 40)},
                                                   {0.3, QColor(255, 255, 255, 40)},
                                                   {0.6, QColor(0, 0, 0, 50)},
                                                   {1.0, QColor(255, 255, 255, 30)}});
    p.setPen(Qt::NoPen);
    p.setBrush(folds);
    p.drawPath(cloth);
    p.setPen(QPen(QColor(30, 30, 30), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(cloth);
}

void flagBoard(QPainter& p, QColor board, QColor ink, const QString& text, int pixelSize) {
    const QRectF box(30, 84, 96, 40);
    p.setPen(QPen(QColor(30, 30, 30), 2));
    // The board's shades derive from the one colour passed in, a quarter brighter at the top and
    // somewhat darker at the bottom, so a caller picks only the base colour.
    const QLinearGradient g = withStops(QLinearGradient(0, box.top(), 0, box.bottom()),
                                        {{0, board.lighter(125)}, {1, board.darker(115)}});
    p.setBrush(g);
    p.drawRoundedRect(box, 6, 6);
    p.setFont(boldFont(pixelSize));
    shadowedText(p, box, text, ink, QColor(0, 0, 0, 90));
}

// ---- lamps and switches -----------------------------------------------------

QColor lampColour(ThrottleLamp lamp) {
    switch (lamp) {
        case ThrottleLamp::Green:
            return QColor(40, 220, 60);
        case ThrottleLamp::Yellow:
            return QColor(255, 214, 0);
        case ThrottleLamp::Red:
            return QColor(235, 30, 30);
    }
    // Reached only by a value outside the enumeration. With no default case in the switch, a
    // compiler can warn when a new lamp is not handled.
    return Qt::gray;
}

// ---- trip meter -------------------------------------------------------------

void screw(QPainter& p, QPointF c) {
    // The bright spot lies one pixel up and left of the middle, which makes the head look domed
    // and lit from the upper left.
    const QRadialGradient g = withStops(QRadialGradient(c - QPointF(1, 1), 4),
                                        {{0, QColor(150, 150, 156)}, {1, QColor(50, 50, 54)}});
    p.setPen(QPen(QColor(15, 15, 15), 0.8));
    p.setBrush(g);
    p.drawEllipse(c, 3.5, 3.5);
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.drawLine(c + QPointF(-2, 0), c + QPointF(2, 0));
}

// A recessed ring around a button place, so the button sits in the body.
void buttonSocket(QPainter& p, QPoint pos) {
    // Two pixels wider than the button on each side, 28 x 28 in all. For the lower pair, at x 97
    // and 126, the rings run from 95 to 123 and from 124 to 152, so one pixel of the body stays
    // between them.
    const QRectF r(pos.x() - 2, pos.y() - 2, kTripButtonSize.width() + 4, kTripButtonSize.height() + 4);
    // Dark above and light below, the reverse of a raised button, makes the ring look sunk into
    // the body.
    const QLinearGradient g = withStops(QLinearGradient(0, r.top(), 0, r.bottom()),
                                        {{0, QColor(8, 8, 10)}, {1, QColor(70, 70, 76)}});
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, 6, 6);
}

void bodyCaption(QPainter& p, const QRectF& box, const QString& text) {
    p.setFont(boldFont(8));
    p.setPen(QColor(200, 200, 206));
    p.drawText(box, Qt::AlignCenter, text);
}

void nextSymbol(QPainter& p, QPointF c, QColor ink) {
    QPainterPath arrow;
    arrow.moveTo(c + QPointF(-5, -5));
    arrow.lineTo(c + QPointF(3, 0));
    arrow.lineTo(c + QPointF(-5, 5));
    arrow.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(arrow);
    // The bar starts where the arrow's point ends, at 3 right of the centre, so the two read as
    // one symbol.
    p.drawRect(QRectF(c.x() + 3, c.y() - 5, 2.2, 10));
}

void resetSymbol(QPainter& p, QPointF c, QColor ink) {
    // A circular arrow: most of a ring, with its head at the top.
    p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(c.x() - 5, c.y() - 5, 10, 10);
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. Starting at 120
    // and running 280 degrees ends at 400, that is 40, which leaves a gap of 80 degrees around the
    // top.
    p.drawArc(ring, 120 * 16, 280 * 16);
    QPainterPath head;
    // The point of the ring where the arc starts: with radius 5 at 120 degrees, x is 5 cos 120 =
    // -2.5 and y is -4.3, as y grows downwards.
    const QPointF tip = c + QPointF(-2.5, -4.3);
    head.moveTo(tip + QPointF(4, -2.5));
    head.lineTo(tip + QPointF(-1, 0));
    head.lineTo(tip + QPointF(3, 3));
    head.closeSubpath();
    // The head is filled without an outline; the round two-pixel pen of the ring would swell so
    // small a triangle.
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(head);
}

}  // namespace

QImage StartFlagPicture() {
    QImage image = blank(kFlagPictureSize);
    QPainter p(&image);
    smooth(p);
    flagBackground(p);
    const QPainterPath cloth = flagCloth();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 160, 50));
    p.drawPath(cloth);
    // The shading goes over the plain green, and the pole after both, so that the pole hides the
    // cloth's edge along its side.
    clothShading(p, cloth);
    flagPole(p);
    flagBoard(p, QColor(20, 150, 45), Qt::white, QStringLiteral("START"), 24);
    return image;
}

QImage FlyingFinishFlagPicture() {
    QImage image = blank(kFlagPictureSize);
    QPainter p(&image);
    smooth(p);
    flagBackground(p);
    const QPainterPath cloth = flagCloth();
    // The clip holds for the squares alone. Without the restore below, the pole and the board
    // would be cut away, as they lie outside the cloth, and so would the outer half of the
    // outline.
    p.save();
    p.setClipPath(cloth);
    // Larger than the cloth on each side; the clip trims it to the waving edges.
    p.fillRect(QRectF(20, 0, 104, 90), Qt::white);
    // Squares that follow the wave: each column is shifted by the cloth's mid line.
    const int columns = 8, rows = 4;
    const double left = 23, width = (120.0 - 23.0) / columns;
    for (int c = 0; c < columns; ++c) {
        // Taken at the middle of the column, so one shift holds for its whole width: the first of
        // eight columns has t = 0.0625 and moves by about 1.9 pixels.
        const double t = (c + 0.5) / columns;
        const double shift = 5.0 * std::sin(t * 2.0 * M_PI);
        // The cloth is 52 pixels high throughout, which gives four rows of 13.
        const double height = 52.0 / rows;
        for (int r = 0; r < rows; ++r) {
            // Squares with an even sum are dark, beginning with the first one at the top left; the
            // others keep the white beneath.
            if ((c + r) % 2 != 0) continue;
            // The extra half pixel lets dark squares overlap slightly at their corners, where
            // smoothed edges would otherwise leave a pale gap.
            p.fillRect(QRectF(left + c * width, 16 + shift + r * height - 2, width + 0.5, height + 0.5),
                       QColor(20, 20, 20));
        }
    }
    p.restore();
    clothShading(p, cloth);
    flagPole(p);
    flagBoard(p, QColor(250, 204, 0), QColor(20, 20, 20), QStringLiteral("FF"), 30);
    return image;
}

QImage ThrottleLampPicture(ThrottleLamp lamp) {
    QImage image = blank(kThrottleLampSize);
    QPainter p(&image);
    smooth(p);
    const QPointF c(15, 15);
    // Bezel: dark rim, chrome ring lit from the upper left.
    const QLinearGradient chrome =
        withStops(QLinearGradient(3, 3, 27, 27),
                  {{0, QColor(245, 245, 248)}, {0.5, QColor(150, 150, 156)}, {1, QColor(70, 70, 76)}});
    p.setPen(QPen(QColor(40, 40, 44), 1));
    p.setBrush(chrome);
    // Radius 14 plus half the pen reaches 14.5 from the centre at 15, so the rim stays half a
    // pixel inside the picture.
    p.drawEllipse(c, 14, 14);
    // The glass, lit: bright in the middle, deeper towards the rim.
    const QColor colour = lampColour(lamp);
    // The gradient is slightly wider than the glass, radius 11 against 10.5, so its darkest shade
    // falls under the outline.
    const QRadialGradient glass = withStops(
        QRadialGradient(c, 11), {{0, colour.lighter(130)}, {0.55, colour}, {1, colour.darker(170)}});
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(glass);
    p.drawEllipse(c, 10.5, 10.5);
    // A reflection off the glass, away from the centre.
    const QRadialGradient shine = withStops(QRadialGradient(QPointF(11, 10), 5),
                                            {{0, QColor(255, 255, 255, 200)}, {1, QColor(255, 255, 255, 0)}});
    // No outline here: it would draw a hard ring around a highlight that is meant to fade out.
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawEllipse(QPointF(11, 10), 5, 4);
    return image;
}

QImage WrcPacePicture(bool on) {
    QImage image = blank(kWrcPacePictureSize);
    QPainter p(&image);
    smooth(p);
    // Half-pixel edges with a one-pixel pen paint whole pixels: the outline covers 0 to 80 and 0
    // to 25, sharp and uncut.
    const QRectF body(0.5, 0.5, 79, 24);
    QLinearGradient g(0, 0, 0, 25);
    if (on) {
        g.setColorAt(0, QColor(255, 170, 60));
        g.setColorAt(1, QColor(210, 90, 0));
    } else {
        g.setColorAt(0, QColor(218, 218, 222));
        g.setColorAt(1, QColor(160, 160, 166));
    }
    p.setPen(QPen(on ? QColor(120, 50, 0) : QColor(100, 100, 106), 1));
    p.setBrush(g);
    p.drawRoundedRect(body, 6, 6);

    // Indicator lamp at the right end.
    const QPointF lampCentre(68, 12.5);
    // Lit, the lamp has three stops with a bright yellow body; unlit, two greys are enough. The
    // outline and the place are the same in both states, so only the colours change on a toggle.
    QRadialGradient lamp(lampCentre, 6);
    if (on) {
        lamp.setColorAt(0, QColor(255, 255, 200));
        lamp.setColorAt(0.6, QColor(255, 235, 60));
        lamp.setColorAt(1, QColor(200, 140, 0));
    } else {
        lamp.setColorAt(0, QColor(140, 140, 140));
        lamp.setColorAt(1, QColor(80, 80, 84));
    }
    p.setPen(QPen(QColor(50, 50, 50), 1));
    p.setBrush(lamp);
    p.drawEllipse(lampCentre, 5.5, 5.5);

    p.setFont(boldFont(11, true));
    // The box ends at x 59 and the lamp's outline begins at 62, so centred text that fits the box
    // keeps clear of the lamp. The condensed font helps the words fit into its 56 pixels.
    const QRectF textBox(3, 0, 56, 25);
    if (on)
        shadowedText(p, textBox, QStringLiteral("WRC pace"), Qt::white, QColor(110, 40, 0));
    else
        shadowedText(p, textBox, QStringLiteral("WRC pace"), QColor(90, 90, 96), QColor(245, 245, 245));
    return image;
}

QImage TripMeterPicture() {
    QImage image = blank(kTripMeterSize);
    QPainter p(&image);
    smooth(p);
    // Body: a dark case with a lighter rim.
    const QLinearGradient body =
        withStops(QLinearGradient(0, 0, 0, 104), {{0, QColor(58, 58, 64)}, {1, QColor(22, 22, 26)}});
    p.setPen(QPen(QColor(110, 110, 118), 2));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(1, 1, 172, 102), 9, 9);
    // The screws sit 8 pixels in from each edge: 174 - 8 = 166 and 104 - 8 = 96.
    for (QPointF c : {QPointF(8, 8), QPointF(166, 8), QPointF(8, 96), QPointF(166, 96)}) screw(p, c);

    // Reading window: a bevel around the maroon glass where the red reading sits.
    const QRectF bevel = QRectF(kTripReadingRect).adjusted(-3, -3, 3, 3);
    // The bevel is the reading rectangle grown by 3 on each side. Dark at the top and light at the
    // bottom, it makes the window look sunken; the maroon fill then covers all but this border.
    const QLinearGradient bevelShade = withStops(QLinearGradient(0, bevel.top(), 0, bevel.bottom()),
                                                 {{0, QColor(5, 5, 6)}, {1, QColor(120, 120, 128)}});
    p.setPen(Qt::NoPen);
    p.setBrush(bevelShade);
    p.drawRoundedRect(bevel, 3, 3);
    p.fillRect(kTripReadingRect, QColor(128, 0, 0));  // the reading label's own maroon
    // The reflection is gone at 0.45 of the height. QRect's bottom is its last row, 49 for a top
    // of 24 and a height of 26, so it ends at about row 35.
    const QLinearGradient glare =
        withStops(QLinearGradient(0, kTripReadingRect.top(), 0, kTripReadingRect.bottom()),
                  {{0, QColor(255, 255, 255, 45)}, {0.45, QColor(255, 255, 255, 0)}});
    p.fillRect(kTripReadingRect, glare);

    p.setFont(boldFont(8));
    p.setPen(QColor(200, 200, 206));
    // Both captions use the reading window's span, x 18 to 118: TRIP starts at its left edge and
    // km / mi ends at its right edge.
    p.drawText(QRectF(18, 10, 100, 12), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("TRIP"));
    p.drawText(QRectF(18, 52, 100, 10), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("km / mi"));

    // Sockets follow the button positions from the header, and so do the captions sideways. The
    // captions' heights, 88 and 40, are literal numbers just below the sockets and have to be
    // moved by hand with the buttons.
    buttonSocket(p, kTripNextButtonPos);
    buttonSocket(p, kTripResetButtonPos);
    buttonSocket(p, kTripSetHaltButtonPos);
    // A box of 36 starting 6 left of a 24-pixel button shares its middle: 97 - 6 + 18 = 109 = 97 +
    // 12. The NEXT and RESET boxes overlap by 7 pixels, so longer words would run into each other.
    bodyCaption(p, QRectF(kTripNextButtonPos.x() - 6, 88, 36, 10), QStringLiteral("NEXT"));
    bodyCaption(p, QRectF(kTripResetButtonPos.x() - 6, 88, 36, 10), QStringLiteral("RESET"));
    bodyCaption(p, QRectF(kTripSetHaltButtonPos.x() - 6, 40, 36, 10), QStringLiteral("SET"));

    // The maker's mark, lower left.
    p.setFont(boldFont(13));
    p.setPen(QColor(170, 30, 30));
    p.drawText(QRectF(14, 66, 78, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ralvio"));
    p.setFont(boldFont(7));
    p.setPen(QColor(160, 160, 166));
    p.drawText(QRectF(14, 84, 78, 10), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("RALLY TRIP METER"));
    return image;
}

QImage TripButtonPicture(TripButton button, bool pressed) {
    QImage image = blank(kTripButtonSize);
    QPainter p(&image);
    smooth(p);
    // This decides the shape as well as the colour: the green button is round, the others are
    // rounded squares.
    const bool green = button == TripButton::SetHaltGreen;
    const QColor base = green ? QColor(30, 170, 60) : QColor(74, 74, 80);
    // Raised: light top, dark bottom, a visible shadow. Pressed: the shading
    // turned round, darker and the symbol pushed in by a pixel.
    const QLinearGradient g =
        withStops(QLinearGradient(0, 0, 0, 24), {{0, pressed ? base.darker(170) : base.lighter(160)},
                                                 {1, pressed ? base.darker(110) : base.darker(150)}});
    p.setPen(QPen(QColor(10, 10, 10), 1));
    p.setBrush(g);
    // The raised face stops at 22.5 to leave room for the shadow at the lower edge; the pressed
    // one is a pixel smaller and lies deeper in the socket.
    const QRectF face = pressed ? QRectF(1.5, 1.5, 21, 21) : QRectF(0.5, 0.5, 22, 22);
    if (green)
        p.drawEllipse(face);
    else
        p.drawRoundedRect(face, 5, 5);
    if (!pressed) {
        p.setPen(QPen(QColor(0, 0, 0, 110), 1.2));
        p.setBrush(Qt::NoBrush);
        // The shadow follows the round face along its lower side, from 200 to 340 degrees in Qt's
        // sixteenths.
        if (green)
            p.drawArc(QRectF(1, 1.5, 22, 22), 200 * 16, 140 * 16);
        else
            p.drawLine(QPointF(4, 23.3), QPointF(20, 23.3));
    }
    // The pressed face already has its centre at 12 instead of 11.5; the added half makes up the
    // full pixel, 12.5 against 11.5.
    const QPointF centre = face.center() + (pressed ? QPointF(0.5, 0.5) : QPointF(0, 0));
    const QColor ink = pressed ? QColor(190, 190, 190) : Qt::white;
    switch (button) {
        case TripButton::Next:
            nextSymbol(p, centre, ink);
            break;
        case TripButton::Reset:
            resetSymbol(p, centre, ink);
            break;
        // This button has no symbol, so the ink goes unused; a highlight up and left of the centre
        // takes its place, at a third of its strength while pressed.
        case TripButton::SetHaltGreen: {
            const QRadialGradient shine =
                withStops(QRadialGradient(centre - QPointF(3, 3), 6),
                          {{0, QColor(255, 255, 255, pressed ? 50 : 150)}, {1, QColor(255, 255, 255, 0)}});
            p.setPen(Qt::NoPen);
            p.setBrush(shine);
            p.drawEllipse(centre - QPointF(3, 3), 6, 6);
            break;
        }
    }
    return image;
}

QImage AdvanceBarPicture() {
    QImage image = blank(kAdvanceBarSize);
    QPainter p(&image);
    smooth(p);
    // Green for a short advance, through yellow, to red at six seconds.
    const QLinearGradient fill =
        withStops(QLinearGradient(0, 0, 100, 0),
                  {{0, QColor(30, 170, 50)}, {0.55, QColor(240, 200, 0)}, {1, QColor(220, 40, 20)}});
    // The colours are spread over the full 100 pixels, so a given x keeps its colour however much
    // of the bar is shown. Rows 0 to 2 and 22 to 24 stay transparent.
    p.fillRect(QRect(0, 3, 100, 19), fill);
    const QLinearGradient gloss = withStops(
        QLinearGradient(0, 3, 0, 22),
        {{0, QColor(255, 255, 255, 110)}, {0.5, QColor(255, 255, 255, 0)}, {1, QColor(0, 0, 0, 60)}});
    p.fillRect(QRect(0, 3, 100, 19), gloss);
    // Edges only top and bottom: the window cuts the bar anywhere along its width.
    p.setPen(QPen(QColor(40, 40, 40), 1));
    // The half-pixel heights put each one-pixel line on a single row, 3 and 21, the first and last
    // rows of the band.
    p.drawLine(QPointF(0, 3.5), QPointF(100, 3.5));
    p.drawLine(QPointF(0, 21.5), QPointF(100, 21.5));
    p.drawLine(QPointF(0.5, 3.5), QPointF(0.5, 21.5));
    return image;
}

QImage IntroPicture(QSize size) {
    // Empty means a width or height of zero or less. No painter can work on such an image, so the
    // caller gets a null one to test for.
    if (size.isEmpty()) return QImage();
    const double w = size.width(), h = size.height();
    QImage image = blank(size, Qt::black);
    QPainter p(&image);
    smooth(p);
    const double horizon = h * 0.52;

    const QLinearGradient sky =
        withStops(QLinearGradient(0, 0, 0, horizon), {{0, QColor(60, 110, 190)}, {1, QColor(200, 220, 240)}});
    // One pixel past the horizon, so no black shows through where a fractional horizon is
    // smoothed; the grass later covers the surplus.
    p.fillRect(QRectF(0, 0, w, horizon + 1), sky);

    // Two ranges of hills behind the road.
    for (int range = 0; range < 2; ++range) {
        QPainterPath hills;
        hills.moveTo(0, horizon + 1);
        const double amplitude = h * (range == 0 ? 0.10 : 0.06);
        const int steps = 48;
        // Both ends are included, 49 points for 48 steps, so the ridge runs from x 0 to the full
        // width.
        for (int i = 0; i <= steps; ++i) {
            const double x = w * i / steps;
            const double t = double(i) / steps;
            // The factor stays between 0.2 and 1, so the ridge never dips to the horizon. At a
            // height of 600 the horizon is 312 and the first range, with an amplitude of 60, stays
            // between y 252 and 300.
            const double y =
                horizon - amplitude * (0.6 + 0.4 * std::sin(t * (range == 0 ? 7.0 : 11.0) + range));
            hills.lineTo(x, y);
        }
        hills.lineTo(w, horizon + 1);
        hills.closeSubpath();
        p.setPen(Qt::NoPen);
        // The first range is taller and paler and is drawn first, so the darker second one stands
        // in front of it.
        p.setBrush(range == 0 ? QColor(70, 110, 80) : QColor(50, 95, 55));
        p.drawPath(hills);
    }

    const QLinearGradient grass =
        withStops(QLinearGradient(0, horizon, 0, h), {{0, QColor(60, 120, 50)}, {1, QColor(30, 80, 25)}});
    p.fillRect(QRectF(0, horizon, w, h - horizon), grass);

    // The road: a gravel band bending away to a point on the horizon.
    const QPointF vanish(w * 0.58, horizon);
    QPainterPath road;
    road.moveTo(w * 0.12, h);
    // Up the left edge, across a top 2% of the width, and down the right edge. At a width of 800
    // the road narrows from 640 pixels at the bottom to 16 at the horizon.
    road.cubicTo(w * 0.30, h * 0.80, w * 0.62, h * 0.68, vanish.x() - w * 0.01, vanish.y());
    road.lineTo(vanish.x() + w * 0.01, vanish.y());
    road.cubicTo(w * 0.72, h * 0.70, w * 0.78, h * 0.82, w * 0.92, h);
    road.closeSubpath();
    const QLinearGradient gravel =
        withStops(QLinearGradient(0, horizon, 0, h), {{0, QColor(170, 150, 120)}, {1, QColor(120, 100, 78)}});
    // The pen is still the empty one set for the hills, so the road gets no outline.
    p.setBrush(gravel);
    p.drawPath(road);

    // Centre line, dashed and narrowing with distance.
    QPainterPath centre;
    centre.moveTo(w * 0.52, h);
    centre.cubicTo(w * 0.54, h * 0.80, w * 0.67, h * 0.69, vanish.x(), vanish.y());
    QPen dash(QColor(245, 240, 220), std::max(1.0, h * 0.012), Qt::CustomDashLine, Qt::FlatCap);
    // Dash lengths count in pen widths: at a height of 600 the pen is 7.2 wide, so dashes and gaps
    // are 28.8 pixels each. Flat caps keep the dashes from growing into the gaps.
    dash.setDashPattern({4, 4});
    p.setPen(dash);
    p.setBrush(Qt::NoBrush);
    p.drawPath(centre);

    // Title in the sky, sized to the picture.
    const double titleSize = std::max(6.0, std::min(h * 0.2, w * 0.16));
    // The smaller of the two limits decides, so the word fits low and narrow cards alike: 800 x
    // 600 gives min(120, 128) = 120. The floor of 6 keeps the pixel size above zero, as Qt
    // requires.
    QFont title = boldFont(int(std::lround(titleSize)));
    title.setItalic(true);
    p.setFont(title);
    const QRectF titleBox(0, h * 0.06, w, titleSize * 1.4);
    p.setPen(QColor(0, 0, 0, 120));
    // The shadow's offset grows with the letters, 6 pixels at size 120, and is at least one pixel
    // on small cards.
    p.drawText(titleBox.translated(std::max(1.0, titleSize / 20), std::max(1.0, titleSize / 20)),
               Qt::AlignCenter, QStringLiteral("Ralvio"));
    p.setPen(Qt::white);
    p.drawText(titleBox, Qt::AlignCenter, QStringLiteral("Ralvio"));
    // Size 120 gives 33.6, rounded to 34. This floor also keeps the font size valid on tiny cards.
    QFont sub = boldFont(int(std::max(5.0, std::round(titleSize * 0.28))));
    p.setFont(sub);
    p.setPen(QColor(20, 40, 80));
    p.drawText(QRectF(0, titleBox.bottom(), w, titleSize * 0.45), Qt::AlignCenter,
               QStringLiteral("Special stage studies"));
    return image;
}

}  // namespace ralvio
