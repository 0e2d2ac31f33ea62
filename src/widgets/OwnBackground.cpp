/*
 * Draws the parent into an image, compares the pixels of the room and, when they are all alike,
 * makes that colour the label's own filled background.
 */
#include "widgets/OwnBackground.h"

#include <QImage>
#include <QLabel>
#include <QPainter>

namespace ralvio {

namespace {

// The parent as it looks without its children, over the window colour of the
// widget it stands on (the top-level window's background shows through).
QImage parentAlone(QWidget* parent) {
    QImage image(parent->size(), QImage::Format_RGB32);
    const QWidget* ground = parent->parentWidget() ? parent->parentWidget() : parent;
    // The image starts with undefined pixels, and the render below leaves out the window
    // background, so the ground is filled in first.
    image.fill(ground->palette().color(ground->backgroundRole()));
    QPainter painter(&image);
    // Empty flags also leave out the children, so the label's own text cannot spoil the
    // comparison.
    parent->render(&painter, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

}  // namespace

bool PaintOwnBackground(QLabel* label, const QRect& room) {
    // Switched off first, so that each early return leaves the label see-through.
    label->setAutoFillBackground(false);
    QWidget* parent = label->parentWidget();
    if (!parent || room.isEmpty() || !room.contains(label->geometry())) return false;
    const QImage beneath = parentAlone(parent);
    const QRect area = room & beneath.rect();
    if (area != room) return false;
    const QRgb colour = beneath.pixel(area.topLeft());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(beneath.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            if (line[x] != colour) return false;
    }
    QPalette colours = label->palette();
    colours.setColor(label->backgroundRole(), QColor::fromRgb(colour));
    label->setPalette(colours);
    label->setAutoFillBackground(true);
    return true;
}

}  // namespace ralvio
