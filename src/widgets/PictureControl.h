#pragma once
// A picture that acts as a button: the icon bar's icons, the WRC-pace toggle,
// the throttle lamps, the trip meter's buttons. It reports presses, releases
// and clicks. Its grey look while disabled is made once for each picture, size,
// style and palette, not at every paint.
#include <QLabel>
#include <QPixmap>

namespace ralvio {

class PictureControl : public QLabel {
    Q_OBJECT
public:
    PictureControl(const char* name, QWidget* parent);
    // The picture, and the control's size from it.
    void setPicture(const QImage& picture);

signals:
    void mouseDown(QMouseEvent* event);
    void mouseUp(QMouseEvent* event);
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPixmap disabledLook_;
    qint64 disabledFrom_ = 0;  // cache key of the picture the look was made of
};

}  // namespace ralvio
