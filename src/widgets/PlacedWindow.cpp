/*
 * Puts a window where its settings section says, and writes the place back when the window closes
 * and again when it is destroyed. A placement that was read is first fitted to the available areas
 * of the screens, then applied as frame position and size. Shows and hides made by the program go
 * on as a flag and a signal; those of the window system stop here.
 */
#include "widgets/PlacedWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHideEvent>
#include <QScreen>
#include <QShowEvent>
#include <vector>

#include "common/ScreenFit.h"

#include "platform/ProfileFile.h"

namespace ralvio {

Settings::Placement fittedToScreens(const Settings::Placement& placement, int extraHeight) {
    std::vector<ScreenArea> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect r = screen->availableGeometry();
        screens.push_back({r.x(), r.y(), r.width(), r.height()});
    }
    return fitToScreens(placement, screens, 0, extraHeight);
}

void applyPlacement(QWidget& window, const Settings::Placement& placement, int extraHeight) {
    const Settings::Placement p = fittedToScreens(placement, extraHeight);
    window.move(p.left, p.top);
    // A width of zero or less keeps the window's present size. A client height of 400 with an
    // extraHeight of 20 makes the window 420 high, and currentPlacement takes the 20 off again.
    if (p.width > 0 && p.height >= 0) window.resize(p.width, p.height + extraHeight);
}

Settings::Placement currentPlacement(const QWidget& window, int extraHeight) {
    Settings::Placement p;
    p.left = window.x();
    p.top = window.y();
    p.width = window.width();
    p.height = window.height() - extraHeight;
    return p;
}

PlacedWindow::PlacedWindow(Settings::WindowSection section, const bool* stayOnTop, QWidget* parent)
    : QWidget(parent, Qt::Window), section_(section), stayOnTop_(stayOnTop) {
    setObjectName(Settings::sectionName(section));
}

PlacedWindow::~PlacedWindow() {
    savePlacement();
}

void PlacedWindow::restorePlacement() {
    Settings::Placement p = Settings::readPlacement(section_);
    if (Settings::placementDefaults(section_).sizeStored) {
        applyPlacement(*this, p, aboveClient_);
    } else {
        // Without a stored size the window's own size serves only for the fitting; the window is
        // moved, not resized.
        p.width = width();
        p.height = height();
        p = fittedToScreens(p);
        move(p.left, p.top);
    }
}

void PlacedWindow::savePlacement() {
    Settings::writePlacement(section_, currentPlacement(*this, aboveClient_));
    if (stayOnTop_) Settings::write(Settings::kTripStayOnTop, *stayOnTop_);
}

void PlacedWindow::closeEvent(QCloseEvent* event) {
    savePlacement();
    QWidget::closeEvent(event);
}

void PlacedWindow::reportShownIn(bool& shown) {
    // The address is kept for later show and hide events, so the flag must outlive them.
    shown_ = &shown;
    shown = isVisible();
}

// A minimised window stays open: the window system's own hide events do not count.
void PlacedWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    if (shown_) *shown_ = true;
    emit shownChanged(true);
}

void PlacedWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (event->spontaneous()) return;
    if (shown_) *shown_ = false;
    emit shownChanged(false);
}

}  // namespace ralvio
