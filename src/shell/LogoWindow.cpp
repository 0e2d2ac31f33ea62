#include "shell/LogoWindow.h"

#include <QLabel>

#include "common/Pictures.h"

namespace ralvio {

TFrmTorvaLogga::TFrmTorvaLogga()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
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
}

}  // namespace ralvio
