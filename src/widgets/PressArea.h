#pragma once
// An invisible area over a picture button that takes its presses and releases.
// A button that swaps its picture while held (hiding the one pressed) would
// lose the mouse with it; the pictures beneath are deaf to the mouse instead.
#include <QWidget>

namespace ralvio {

class PressArea : public QWidget {
    Q_OBJECT
public:
    // Lies over `picture` (same parent and place); `picture` and any look laid
    // over it with lieOver() no longer take the mouse.
    PressArea(const char* name, QWidget* picture);
    void lieOver(QWidget* look);

signals:
    void pressed();
    void released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The hint is that of the picture shown beneath.
    bool event(QEvent* event) override;

private:
    QList<QWidget*> looks_;
};

}  // namespace ralvio
