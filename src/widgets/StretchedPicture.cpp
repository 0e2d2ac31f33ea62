/*
 * Paints a picture scaled to the widget, or the reason for its absence, and reports mouse presses.
 * setPicture stores both and asks for a repaint; paintEvent then works from the stored values
 * alone.
 */
#include "widgets/StretchedPicture.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace ralvio {

StretchedPicture::StretchedPicture(const char* name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    // Qt no longer clears the area before a paint, so paintEvent must cover the whole exposed
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StretchedPicture::setPicture(const QImage& picture, const QString& whyEmpty) {
    picture_ = picture;
    whyEmpty_ = picture.isNull() ? whyEmpty : QString();
    update();
}

void StretchedPicture::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect exposed = event->rect();
    if (picture_.isNull() || width() <= 0 || height() <= 0) {
        painter.fillRect(exposed, palette().color(QPalette::Window));
        if (!whyEmpty_.isEmpty()) {
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, whyEmpty_);
        }
        return;
    }
    // The part of the picture that falls on the exposed rectangle.
    const double fx = double(picture_.width()) / width();
    const double fy = double(picture_.height()) / height();
    // A picture 1000 wide in a widget 500 wide gives fx = 2: exposed x 100, width 50 reads picture
    // x 200, width 100.
    const QRectF source(exposed.x() * fx, exposed.y() * fy, exposed.width() * fx, exposed.height() * fy);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(exposed), picture_, source);
}

void StretchedPicture::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit mouseDown(event);
}

}  // namespace ralvio
