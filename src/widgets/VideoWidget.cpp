#include "widgets/VideoWidget.h"

#include <QPainter>

namespace ralvio {

VideoWidget::VideoWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
}

VideoWidget::~VideoWidget() {
    setSource(nullptr);
}

void VideoWidget::setSource(FrameSource* source) {
    if (source_ == source) return;
    if (source_) source_->setFrameListener({});
    source_ = source;
    if (source_) source_->setFrameListener([this] { update(); });
    update();
}

void VideoWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QImage frame = source_ ? source_->currentFrame() : QImage();
    if (frame.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    QRect target = source_->displayRect();
    if (target.isEmpty()) target = rect();
    // Black only where the picture does not cover: a frame is painted once, not twice.
    const QRegion uncovered = QRegion(rect()) - target;
    for (const QRect& r : uncovered) painter.fillRect(r, Qt::black);
    // The frame normally has the rectangle's size already; a stale one is stretched.
    if (frame.size() == target.size())
        painter.drawImage(target.topLeft(), frame);
    else
        painter.drawImage(target, frame);
}

void VideoWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A paused player sends no new frames; ask for the current one again.
    if (source_) source_->requestRender();
}

}  // namespace ralvio
