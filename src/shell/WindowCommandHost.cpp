/*
 * Connects command handlers to the Qt controls of the main window and gives the commands one
 * shared open dialog. Signal connections use the control itself as context, so they end with it;
 * menu items and icons are then offered to the user. Clicks on the description list come through
 * an event filter instead. The open dialog keeps its title, filter and typed name between picks,
 * so each pick sets or resets them before showing it.
 */
#include "shell/WindowCommandHost.h"

#include <QAction>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

#include "shell/ControlOffer.h"
#include "shell/MainWindow.h"
#include "widgets/PictureControl.h"

namespace ralvio {

namespace {

// Runs a handler when the left button is released over the watched widget:
// a click anywhere on it, on an item or not.
class ClickWatcher : public QObject {
public:
    // The watched widget is the parent and deletes the watcher, so the code that creates one keeps
    // no pointer to it.
    ClickWatcher(QWidget* watched, CommandHost::Handler handler)
        : QObject(watched), watched_(watched), handler_(std::move(handler)) {
        watched->installEventFilter(this);
    }

protected:
    // The release must lie inside the widget, so a press dragged off it does nothing. Returning
    // false lets the widget handle the event as usual after the handler has run.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == watched_ && event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            watched_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
            handler_();
        return false;
    }

private:
    QWidget* watched_;
    CommandHost::Handler handler_;
};

}  // namespace

WindowCommandHost::WindowCommandHost(MainWindow& window, AppState& state, UserDialogs& dialogs)
    : window_(window), state_(state), dialogs_(dialogs) {}

QAction* WindowCommandHost::item(MenuItem item) const {
    return window_.menuItem(item);
}

// Gives nullptr when the slot has no such third picture, so callers test the result before using
// it.
PictureControl* WindowCommandHost::icon(BarIcon icon) const {
    const MainControls& u = window_.controls();
    const IconSlot& slot = u.icons[static_cast<int>(icon.slot)];
    switch (icon.picture) {
        case IconPicture::Available:
            return slot.available;
        case IconPicture::NotAvailable:
            return slot.unavailable;
        case IconPicture::NotPresent:
            break;
    }
    // Only the notes sound has a third picture.
    return icon.slot == Pictures::Icon::NotesSound ? u.notesSoundNotPresent : nullptr;
}

// An empty handler connects nothing but still offers the item, which suits one that only carries a
// tick. The triggered signal comes after a checkable item has changed its tick, and setChecked
// from code does not raise it, so a handler may set ticks without being run again.
void WindowCommandHost::bind(MenuItem which, Handler handler) {
    QAction* a = item(which);
    if (handler) QObject::connect(a, &QAction::triggered, a, [handler = std::move(handler)] { handler(); });
    ControlOffer::offer(a);
}

bool WindowCommandHost::isChecked(MenuItem which) const {
    return item(which)->isChecked();
}

void WindowCommandHost::setChecked(MenuItem which, bool checked) {
    item(which)->setChecked(checked);
}

void WindowCommandHost::setCaption(MenuItem which, const std::string& caption) {
    item(which)->setText(QString::fromStdString(caption));
}

void WindowCommandHost::bind(WindowControl control, Handler handler) {
    if (!handler) return;
    const MainControls& u = window_.controls();
    switch (control) {
        case WindowControl::DescriptionList:
            // Mouse events of a list arrive at its viewport, so the filter sits there and not on
            // the list itself.
            new ClickWatcher(u.descriptionList->viewport(), std::move(handler));
            return;
        case WindowControl::EditorSaveButton:
            QObject::connect(u.syncButton, &QPushButton::clicked, u.syncButton,
                             [handler = std::move(handler)] { handler(); });
            return;
    }
}

void WindowCommandHost::bind(BarIcon which, Handler handler) {
    PictureControl* picture = icon(which);
    if (!picture) return;
    if (handler)
        QObject::connect(picture, &PictureControl::clicked, picture,
                         [handler = std::move(handler)] { handler(); });
    ControlOffer::offer(picture);
}

void WindowCommandHost::setHint(BarIcon which, const std::string& hint) {
    if (PictureControl* picture = icon(which)) picture->setToolTip(QString::fromStdString(hint));
}

void WindowCommandHost::bind(SyncToolButton which, Handler handler) {
    const MainControls& u = window_.controls();
    QPushButton* button = which == SyncToolButton::SetOffset ? u.setOffsetButton : u.linearizeButton;
    QObject::connect(button, &QPushButton::clicked, button, [handler = std::move(handler)] { handler(); });
}

void WindowCommandHost::bindSyncBar(std::function<void(int)> moved) {
    QScrollBar* bar = window_.controls().syncBar;
    // The signal also comes when code changes the bar's value, not just when the user drags it.
    QObject::connect(bar, &QScrollBar::valueChanged, bar, [moved = std::move(moved)](int ms) { moved(ms); });
}

std::optional<std::string> WindowCommandHost::pickFile(const FilePick& pick) {
    QFileDialog* dialog = window_.controls().openDialog;
    // Without a folder the dialog stays in the one it last had.
    if (pick.folder) dialog->setDirectory(QString::fromStdString(*pick.folder));
    if (!pick.filter.empty()) {
        dialog->setNameFilter(QString::fromStdString(pick.filter));
        filtered_ = true;
    } else if (filtered_) {
        // The filter of an earlier pick would hide files from this one.
        dialog->setNameFilter(QStringLiteral("All files (*)"));
    }
    dialog->setDefaultSuffix(QString::fromStdString(pick.defaultExtension));
    // Taken before the first caption replaces it, so a later pick without a caption gets the
    // dialog's own title back.
    if (!usualTitle_) usualTitle_ = dialog->windowTitle();
    dialog->setWindowTitle(pick.caption.empty() ? *usualTitle_ : QString::fromStdString(pick.caption));
    // A pick of another kind of file starts with an empty name: a video's name is no log's.
    if (pick.filter != lastFilter_) {
        if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) name->clear();
        // Remembered before the answer is known, so a cancelled pick counts as the last one too.
        lastFilter_ = pick.filter;
    }
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
    return dialog->selectedFiles().first().toStdString();
}

MainWindowView& WindowCommandHost::view() {
    return window_;
}

}  // namespace ralvio
