#pragma once
// The command host on the main window: binds the command classes' handlers to
// its menu items and icons and offers them. Until a command class offers a
// control it stays disabled with the hint "Not available yet"; the control
// keeps its own hint meanwhile (ControlOffer).
#include <QString>
#include <optional>
#include <string>

#include "commands/CommandHost.h"

class QAction;
class QWidget;

namespace ralvio {

class MainWindow;
class PictureControl;

class WindowCommandHost : public CommandHost {
public:
    WindowCommandHost(MainWindow& window, AppState& state, UserDialogs& dialogs);

    void bind(MenuItem item, Handler handler) override;
    bool isChecked(MenuItem item) const override;
    void setChecked(MenuItem item, bool checked) override;
    void setCaption(MenuItem item, const std::string& caption) override;
    void bind(WindowControl control, Handler handler) override;
    void bind(BarIcon icon, Handler handler) override;
    void setHint(BarIcon icon, const std::string& hint) override;
    void bind(SyncToolButton button, Handler handler) override;
    void bindSyncBar(std::function<void(int)> moved) override;
    UserDialogs& dialogs() override { return dialogs_; }
    std::optional<std::string> pickFile(const FilePick& pick) override;
    AppState& state() override { return state_; }
    MainWindowView& view() override;

private:
    QAction* item(MenuItem item) const;
    PictureControl* icon(BarIcon icon) const;

    MainWindow& window_;
    AppState& state_;
    UserDialogs& dialogs_;
    bool filtered_ = false;              // a pick set a name filter on the open dialog
    std::string lastFilter_;             // the filter of the last pick
    std::optional<QString> usualTitle_;  // the dialog's own title, before a pick gave one
};

}  // namespace ralvio
