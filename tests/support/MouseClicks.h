#pragma once
// Left-button presses and releases sent to a widget, as a user's click on a
// picture button delivers them (header only, for test_ui_ programs).
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace ralvio::test {

inline void sendMouse(QWidget* w, QEvent::Type type) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}
inline void pressOn(QWidget* w) {
    sendMouse(w, QEvent::MouseButtonPress);
}
inline void releaseOn(QWidget* w) {
    sendMouse(w, QEvent::MouseButtonRelease);
}
inline void clickOn(QWidget* w) {
    pressOn(w);
    releaseOn(w);
}

}  // namespace ralvio::test
