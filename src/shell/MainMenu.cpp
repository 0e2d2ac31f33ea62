// The main window's menus: captions, shortcuts, separators and ticks. Every item
// starts disabled with the hint "Not available yet"; the subsystem that owns its
// command offers it (MainWindow::offerCommand).
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "session/AppState.h"
#include "shell/MainWindow.h"

namespace ralvio {

namespace {

// One row of a menu table, read by makeItem. The fields are filled by position, so a row with a
// tick but no shortcut must write nullptr before true, as ShowSecondCamera does. The name becomes
// the objectName and may differ from the member's own name.
struct Item {
    QAction* MenuItems::*member;  // nullptr: a separator
    const char* name;
    const char* caption;
    const char* shortcut = nullptr;
    bool checkable = false;
    // Kept in the action's ralvioHint property until offerCommand shows it.
    const char* hint = nullptr;
};

using M = MenuItems;

const Item kFileItems[] = {
    {&M::exit1, "Exit1", "Exit", "F10"},
};

// The captions for reverse speed, update interval and advance notes call are first texts;
// refreshCaptionsAndStageList replaces them with ones built from the stored settings.
const Item kSettingsItems[] = {
    {&M::reverseSpeed, "ReverseSpeed", "Reverse speed"},
    {&M::updateInterval, "UpdateInterval", "Update interval"},
    {&M::setFolderForSoundsDefinitions, "SetFolderForSoundsDefinitions", "Set folder for sounds definitions"},
    {&M::distanceToAdvAnceNotesCall, "DistanceToAdvAnceNotesCall", "Distance to advance notes call"},
    {&M::installCodecForVideo, "InstallCodecForVideo", "Install codec for video"},
    {&M::showSecondCamera, "ShowSecondCamera", "Show second camera if available", nullptr, true},
};

// The row order is the menu order. On a caption refresh, SetDx and SetLowerPartOfVideoToHide take
// new texts from the stage record, the three Pos items only if StageCaptions supplies one;
// otherwise they keep the text they have. The ticks of the two flag items are set from the record
// there too.
const Item kToolsItems[] = {
    {&M::insertNewVideo, "InsertNewVideo", "Insert new video", "Ctrl+I"},
    {&M::insertNewDescription, "InsertNewDescription", "Insert new description"},
    {&M::importRaceModeNotesFromRumi, "ImportRaceModeNotesFromRumi", "Import race mode notes from Rumi"},
    {nullptr, "", ""},
    {&M::editNameOfEvent, "EditNameOfEvent", "Edit name of event"},
    {&M::editnameofstage, "Editnameofstage", "Edit name of stage"},
    {&M::posForSOM, "PosForSOM", "Pos for start of data"},
    {&M::posForStartSS, "PosForStartSS", "Pos for start of SS"},
    {&M::posForFlyingFinish, "PosForFlyingFinish", "Pos for Flying finish"},
    {&M::hideFFflag, "HideFFflag", "Hide FF flag", nullptr, true},
    {&M::hideStartFlag, "HideStartFlag", "Hide Start flag", nullptr, true},
    {&M::setDx, "SetDx", "Set dx"},
    {&M::setLowerPartOfVideoToHide, "SetLowerPartOfVideoToHide", "Set % of lower part of video to hide"},
    {nullptr, "", ""},
    {&M::syncDataToVideo, "SyncDataToVideo", "Sync data to video"},
    {&M::resetSync, "ResetSync", "Reset sync"},
    {&M::noSyncOfDataToVideo, "NoSyncOfDataToVideo", "No sync of data to video at import", nullptr, true,
     "Will not align data to video at import of stage"},
    {&M::setCameraDelayAtStart, "SetCameraDelayAtStart", "Set camera delay at start"},
    {nullptr, "", ""},
    {&M::alignGPSplotToStageMap, "AlignGPSplotToStageMap", "Align GPS plot to stage map"},
    {&M::resetAlignmentGPSmap, "ResetAlignmentGPSmap", "Reset alignment GPS/map"},
    {nullptr, "", ""},
    {&M::setSoundVolume, "SetSoundVolume", "Set sound volume"},
    {&M::checkForMissingSounds, "CheckForMissingSounds", "Check for missing sound definitions"},
    {&M::exportAltitudeProfile, "ExportAltitudeProfile", "Export altitude profile"},
    {&M::deleteAllSearchPaths, "DeleteAllSearchPathsFromStageDefinitionFile",
     "Delete all search paths from stage definition file"},
    {&M::automaticalyDeleteAllSearchPaths, "AutomaticalyDeleteAllSearchPathsFromStageDefinitionFile",
     "Automaticaly delete all search paths from stage definition file", nullptr, true},
    {&M::editStageDefinitionFile, "EditStageDefinitionFile", "Edit stage definition file"},
};

// These items stand in the menu bar itself. createMenus hands the rows straight to makeItem,
// without the separator test that fill makes, so no row here may have a nullptr member.
const Item kTopItems[] = {
    {&M::help, "Help", "&Help", "F1"},
    {&M::about, "About", "About"},
};

// Makes one action in its waiting state and records it in items. The action is not placed anywhere
// yet: the caller adds it to a menu or to the bar. The owner, as its parent, deletes it.
QAction* makeItem(QWidget* owner, MenuItems& items, const Item& item) {
    auto* a = new QAction(item.caption, owner);
    a->setObjectName(item.name);
    if (item.shortcut) a->setShortcut(QKeySequence(item.shortcut));
    a->setCheckable(item.checkable);
    a->setProperty("ralvioHint", item.hint ? QString(item.hint) : QString());
    a->setEnabled(false);
    a->setToolTip(MainWindow::kNotAvailableYet);
    a->setStatusTip(MainWindow::kNotAvailableYet);
    // Stores through the pointer to member, which must not be null; other code then reaches the
    // action as a plain field of menu_.
    items.*item.member = a;
    return a;
}

// The table's length is deduced from the array, so a row can be added without touching a count.
template <std::size_t N>
void fill(QWidget* owner, MenuItems& items, QMenu* menu, const Item (&table)[N]) {
    // A QMenu does not show its actions' tool tips unless told to.
    menu->setToolTipsVisible(true);
    for (const Item& item : table) {
        if (!item.member)
            menu->addSeparator();
        else
            menu->addAction(makeItem(owner, items, item));
    }
}

}  // namespace

// Fills menu_, so it must run before bindShellCommands or other code that uses an item.
void MainWindow::createMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");

    QMenu* file = bar->addMenu("File");
    file->setObjectName("File1");
    fill(this, menu_, file, kFileItems);

    QMenu* settings = bar->addMenu("Settings");
    settings->setObjectName("Settings1");
    fill(this, menu_, settings, kSettingsItems);

    QMenu* tools = bar->addMenu("Tools");
    tools->setObjectName("Tools1");
    fill(this, menu_, tools, kToolsItems);

    for (const Item& item : kTopItems) {
        QAction* a = makeItem(this, menu_, item);
        bar->addAction(a);
        addAction(a);  // top-level items keep their shortcut without an open menu
    }
}

// Needs the actions from createMenus and the timer from createControls. Each handler is connected
// before its item is enabled. The timer is connected here but not started.
void MainWindow::bindShellCommands() {
    const std::pair<QAction*, void (MainWindow::*)()> handlers[] = {
        {menu_.exit1, &MainWindow::exitProgram},
        {menu_.help, &MainWindow::showHelp},
        {menu_.about, &MainWindow::showAbout},
    };
    for (auto [item, handler] : handlers) {
        connect(item, &QAction::triggered, this, handler);
        offerCommand(item);
    }
    // Its tick is all it does here; the import reads it.
    offerCommand(menu_.noSyncOfDataToVideo);
    connect(ui_.openStageTimer, &QTimer::timeout, this, &MainWindow::openStageTimerFired);
}

// The tick is toggled by the item itself and never stored; the import reads it.
bool MainWindow::noSyncOfDataToVideo() const {
    return menu_.noSyncOfDataToVideo->isChecked();
}

}  // namespace ralvio
