/*
 * Takes the mouse in place of the pictures beneath it, reports left presses and releases, and
 * shows the tooltip of the topmost visible picture.
 */
#include "widgets/PressArea.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

namespace ralvio {

// Sharing the picture's parent lets its geometry be used unchanged.
PressArea::PressArea(const char* name, QWidget* picture) : QWidget(picture->parentWidget()) {
    setObjectName(name);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(picture->geometry());
    lieOver(picture);
}

void PressArea::lieOver(QWidget* look) {
    look->setAttribute(Qt::WA_TransparentForMouseEvents);
    looks_.append(look);
    // Siblings added later would otherwise lie above the area.
    raise();
}

bool PressArea::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    // Searched from the last added look back, so a look laid over the first picture wins while it
    // is shown.
    for (auto it = looks_.crbegin(); it != looks_.crend(); ++it) {
        if (!(*it)->isVisibleTo(parentWidget())) continue;
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), (*it)->toolTip(), this);
        return true;
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}

void PressArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit pressed();
    // Other buttons are accepted without a signal, so they do not reach the parent.
    event->accept();
}

void PressArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit released();
    event->accept();
}

}  // namespace ralvio
