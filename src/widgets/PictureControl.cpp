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
    // The grey look is made by the style from the palette's colours.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        disabledLook_ = QPixmap();
}

void PictureControl::paintEvent(QPaintEvent* event) {
    // A picture that fills the control exactly is drawn as it is: what the
    // label would draw, without its layout and style work (the icon bar's
    // pictures are painted again with every frame of the video beneath).
    if (isEnabled() && !pixmap().isNull() && text().isEmpty() && !hasScaledContents() && frameWidth() == 0 &&
        pixmap().deviceIndependentSize().toSize() == size()) {
        QPainter(this).drawPixmap(0, 0, pixmap());
        return;
    }
    if (isEnabled() || pixmap().isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    // The style's grey picture as QLabel paints it, made once per picture and size.
    const QRect area = contentsRect();
    // A picture set past setPicture() (QLabel::setPixmap) has a key of its own.
    if (disabledLook_.isNull() || disabledFrom_ != pixmap().cacheKey() ||
        (hasScaledContents() && disabledLook_.size() != area.size())) {
        QPixmap source = pixmap();
        if (hasScaledContents())
            source = source.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QStyleOption option;
        option.initFrom(this);
        disabledLook_ = style()->generatedIconPixmap(QIcon::Disabled, source, &option);
        disabledFrom_ = pixmap().cacheKey();
    }
    QPainter painter(this);
    style()->drawItemPixmap(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()),
                            disabledLook_);
}

}  // namespace ralvio
