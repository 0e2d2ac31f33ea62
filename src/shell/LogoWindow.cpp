/*
 * Builds the small fixed-size logo window and keeps a flag owned by its creator in step with it.
 * The flag is held by reference, so it has to outlive the window.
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
    picture_ = new QLabel(this);
    picture_->setObjectName("ImgTorvaLogga");
    picture_->setScaledContents(true);
    picture_->setPixmap(QPixmap::fromImage(Pictures::logo()));
    picture_->setGeometry(0, 0, 109, 57);
    picture_->setToolTip(hint);
    setFixedSize(picture_->size());
    shown_ = false;
}

void LogoWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example on minimise or restore, and
    // leave the flag alone.
    if (!event->spontaneous()) shown_ = true;
}

void LogoWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) shown_ = false;
}

}  // namespace ralvio
