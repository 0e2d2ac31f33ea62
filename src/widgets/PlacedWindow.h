#pragma once
// Window placement kept in Ralvio.ini by section: frame Left/Top, client
// Width/Height. A window restores it when created and saves it when closed
// and again when destroyed, so Exit (no close) still leaves it saved.
#include <QWidget>
#include <string>

#include "common/SettingsKeys.h"

namespace ralvio {

// Places `window` at the placement's frame position with the placement's
// client size, limited to what the screens show; `extraHeight` is what the
// window adds above its client area (a menu bar).
void applyPlacement(QWidget& window, const Settings::Placement& placement, int extraHeight = 0);
// A placement from the settings limited to the screens of this desktop (fitToScreens).
Settings::Placement fittedToScreens(const Settings::Placement& placement, int extraHeight = 0);
Settings::Placement currentPlacement(const QWidget& window, int extraHeight = 0);

// A top-level window of the program that keeps its placement in its own section
// (the section's name is also its objectName, e.g. "FrmGPS").
class PlacedWindow : public QWidget {
    Q_OBJECT
public:
    ~PlacedWindow() override;

    Settings::WindowSection section() const { return section_; }
    // Reads the section (defaults from the placement table) and places the window.
    void restorePlacement();
    // Writes Left/Top (and Width/Height, or StayOnTop for the trip meter).
    void savePlacement();
    // The flag in the state that tells whether this window is open.
    void reportShownIn(bool& shown);

signals:
    // The window was opened or closed by the program or the user (not minimised).
    void shownChanged(bool shown);

protected:
    // `section` is the settings section and objectName. The trip meter stores no
    // size but its StayOnTop flag, the state's `stayOnTop`.
    explicit PlacedWindow(Settings::WindowSection section, const bool* stayOnTop = nullptr,
                          QWidget* parent = nullptr);
    // What the window holds above its client area (a menu bar): the stored
    // height is that of the client area alone.
    void setHeightAboveClient(int height) { aboveClient_ = height; }
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool* shown_ = nullptr;
    Settings::WindowSection section_;
    const bool* stayOnTop_;
    int aboveClient_ = 0;
};

}  // namespace ralvio
