/*
 * A label that reports mouse events as signals and accepts them. A click is decided after mouseUp
 * has been emitted, so a handler that disables the picture there suppresses it.
 */
#include "shell/ImageControl.h"

#include <QMouseEvent>

namespace ralvio {

ImageControl::ImageControl(const char* name, QWidget* parent) : QLabel(parent) {
    setObjectName(name);
}

void ImageControl::setPicture(const QImage& picture) {
    setPixmap(QPixmap::fromImage(picture));
    resize(picture.size());
}

void ImageControl::mousePressEvent(QMouseEvent* event) {
    emit mouseDown(event);
    event->accept();
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseUp(event);
    if (isEnabled() && rect().contains(event->position().toPoint())) emit clicked();
    event->accept();
}

}  // namespace ralvio
