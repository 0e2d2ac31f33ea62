#include "widgets/PictureControl.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace ralvio {

PictureControl::PictureControl(const char* name, QWidget* parent) : QLabel(parent) {
    setObjectName(name);
}

void PictureControl::setPicture(const QImage& picture) {
    disabledLook_ = QPixmap();
    setPixmap(QPixmap::fromImage(picture));
    resize(picture.size());
}

void PictureControl::mousePressEvent(QMouseEvent* event) {
    emit mouseDown(event);
    event->accept();
}

void PictureControl::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseUp(event);
    if (isEnabled() && rect().contains(event->position().toPoint())) emit clicked();
    event->accept();
}

void PictureControl::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::StyleChange) disabledLook_ = QPixmap();
}

void PictureControl::paintEvent(QPaintEvent* event) {
    if (isEnabled() || pixmap().isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    // The style's grey picture as QLabel paints it, made once per picture and size.
    const QRect area = contentsRect();
    if (disabledLook_.isNull() || (hasScaledContents() && disabledLook_.size() != area.size())) {
        QPixmap source = pixmap();
        if (hasScaledContents())
            source = source.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QStyleOption option;
        option.initFrom(this);
        disabledLook_ = style()->generatedIconPixmap(QIcon::Disabled, source, &option);
    }
    QPainter painter(this);
    style()->drawItemPixmap(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()),
                            disabledLook_);
}

}  // namespace ralvio
