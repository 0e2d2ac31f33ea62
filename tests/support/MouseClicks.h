#pragma once
// Mouse input as a user's arrives: sent to the window at the point, through
// Qt's own routing (the widget under the point gets the press and keeps the
// mouse until the release), not straight to a widget. Header only, for the
// test_ui_ programs.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace ralvio::test {

// The point in the window's own coordinates (the middle of `w` when none is given).
inline QPoint windowPoint(const QWidget* w, std::optional<QPoint> at = std::nullopt) {
    return w->mapTo(w->window(), at.value_or(w->rect().center()));
}

// The window a user's input arrives at, shown and laid out as it is on the screen.
inline QWindow* windowOf(const QWidget* w) {
    QWidget* top = w->window();
    EXPECT_TRUE(top->isVisible()) << top->objectName().toStdString() << ": a hidden window takes no click";
    EXPECT_TRUE(QTest::qWaitForWindowExposed(top)) << top->objectName().toStdString();
    return top->windowHandle();
}

inline void pressAt(const QWidget* w, std::optional<QPoint> at = std::nullopt) {
    QTest::mousePress(windowOf(w), Qt::LeftButton, Qt::NoModifier, windowPoint(w, at));
}
inline void releaseAt(const QWidget* w, std::optional<QPoint> at = std::nullopt) {
    QTest::mouseRelease(windowOf(w), Qt::LeftButton, Qt::NoModifier, windowPoint(w, at));
}
inline void clickAt(const QWidget* w, std::optional<QPoint> at = std::nullopt) {
    pressAt(w, at);
    releaseAt(w, at);
}

}  // namespace ralvio::test
