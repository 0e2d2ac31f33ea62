#pragma once
// A picture that acts as a button: the icon bar's icons, the WRC-pace toggle,
// the trip meter's buttons. It reports presses, releases and clicks.
#include <QLabel>

namespace ralvio {

class ImageControl : public QLabel {
    Q_OBJECT
public:
    explicit ImageControl(const char* name, QWidget* parent);
    void setPicture(const QImage& picture);

signals:
    void mouseDown(QMouseEvent* event);
    void mouseUp(QMouseEvent* event);
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace ralvio
