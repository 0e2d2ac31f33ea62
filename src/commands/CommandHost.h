#pragma once
// What a command class gets to work with: the menu items and icons it offers,
// the dialogs, the state and the main window's view. The shell implements it
// on the main window; tests record it. A command class binds its items in its
// constructor, and Program creates it: one class and one line.
#include <functional>
#include <optional>
#include <string>

#include "commands/MenuItem.h"
#include "common/Pictures.h"

namespace ralvio {

struct AppState;

class MainWindowView;
class UserDialogs;

// The hint of every menu item and icon that no command has offered (disabled).
inline constexpr const char* kNotAvailableYet = "Not available yet";

// Which picture of an icon bar slot: the one shown when the slot's thing is
// there, the one shown when it is not, or the notes sound's third ("not present").
enum class IconPicture { Available, NotAvailable, NotPresent };

// One icon of the icon bar.
struct BarIcon {
    Pictures::Icon slot;
    IconPicture picture = IconPicture::Available;
    friend bool operator==(const BarIcon&, const BarIcon&) = default;
};

// The buttons of the main window's sync tools.
enum class SyncToolButton { SetOffset, Linearize };

// A file the user is asked to pick in the open dialog.
struct FilePick {
    std::optional<std::string> folder;  // where the dialog opens; nullopt: where it was last
    std::string filter;                 // such as "Video (*.mpg *.avi)"; "" lists every file
    std::string defaultExtension;       // added to a name typed without one; "" adds none
    std::string caption = {};           // the dialog's title, saying what to pick; "" its usual one
};

// Controls of the main window, other than menu items and icons, that run a command.
enum class WindowControl {
    DescriptionList,   // a click anywhere on the description list
    EditorSaveButton,  // BtnSync, the text editor's save button
};

class CommandHost {
public:
    using Handler = std::function<void()>;

    virtual ~CommandHost() = default;

    // --- Menu items ----------------------------------------------------------------
    // Runs `handler` when the item is chosen and offers it: enabled, with its own
    // hint. An empty handler offers an item whose tick is all it does. Each item
    // is bound once, by the command class that owns it.
    virtual void bind(MenuItem item, Handler handler) = 0;
    // A checkable item ticks and unticks itself before its handler runs.
    virtual bool isChecked(MenuItem item) const = 0;
    virtual void setChecked(MenuItem item, bool checked) = 0;
    virtual void setCaption(MenuItem item, const std::string& caption) = 0;
    // Runs `handler` when the control is clicked.
    virtual void bind(WindowControl control, Handler handler) = 0;

    // --- Icons ---------------------------------------------------------------------
    // Runs `handler` when the icon is clicked and offers it: enabled, with its own
    // hint. An empty handler offers an icon that only tells.
    virtual void bind(BarIcon icon, Handler handler) = 0;
    // A hint in place of the icon's own, as the state it stands for changes.
    virtual void setHint(BarIcon icon, const std::string& hint) = 0;

    // --- The main window's sync tools -----------------------------------------------------
    virtual void bind(SyncToolButton button, Handler handler) = 0;
    // `moved` runs with ScrollBarSync's position (ms) whenever it changes, by
    // the user or by the program.
    virtual void bindSyncBar(std::function<void(int)> moved) = 0;

    // --- What the commands work with --------------------------------------------------
    virtual UserDialogs& dialogs() = 0;
    // The file picked, as a path to open here; nullopt when the user cancelled.
    virtual std::optional<std::string> pickFile(const FilePick& pick) = 0;
    virtual AppState& state() = 0;
    virtual MainWindowView& view() = 0;
};

// A command class as its owner keeps it: alive as long as the main window.
class CommandSet {
public:
    virtual ~CommandSet() = default;
};

}  // namespace ralvio
