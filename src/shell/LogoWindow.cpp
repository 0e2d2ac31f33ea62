/*
 * Builds the logo as a fixed-size, frameless window on top and keeps the caller's flag in step
 * with its showing and hiding. The flag is held by reference, so it must outlive the window.
 */
#include "shell/LogoWindow.h"

#include <QHideEvent>
#include <QLabel>
#include <QShowEvent>

#include "common/Pictures.h"

namespace ralvio {

LogoWindow::LogoWindow(bool& shown)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), shown_(shown) {
    setObjectName("FrmTorvaLogga");
    setWindowTitle("Ralvio");
    const QString hint = QString("Ralvio, telephone %1").arg(kMakerTelephone);
    setToolTip(hint);
    img_ = new QLabel(this);
    img_->setObjectName("ImgTorvaLogga");
    img_->setScaledContents(true);
    img_->setPixmap(QPixmap::fromImage(Pictures::logo()));
    img_->setGeometry(0, 0, 109, 57);
    img_->setToolTip(hint);
    setFixedSize(img_->size());
    shown_ = false;
}

void LogoWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as minimising, and leave the flag
    // alone.
    if (!event->spontaneous()) shown_ = true;
}

void LogoWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) shown_ = false;
}

}  // namespace ralvio
