// The main window's menus: captions, shortcuts, separators and ticks. Items of
// other subsystems are created here and connected by those subsystems.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "shell/MainWindow.h"

namespace ralvio {

namespace {

struct Item {
    const char* name;  // empty: a separator
    const char* caption;
    const char* shortcut = nullptr;
    bool checkable = false;
    const char* hint = nullptr;
};

const Item kSettingsItems[] = {
    {"ReverseSpeed", "Reverse speed"},
    {"UpdateInterval", "Update interval"},
    {"SetFolderForSoundsDefinitions", "Set folder for sounds definitions"},
    {"DistanceToAdvAnceNotesCall", "Distance to advance notes call"},
    {"InstallCodecForVideo", "Install codec for video"},
    {"ShowSecondCamera", "Show second camera if available", nullptr, true},
};

const Item kToolsItems[] = {
    {"InsertNewVideo", "Insert new video", "Ctrl+I"},
    {"InsertNewDescription", "Insert new description"},
    {"ImportRaceModeNotesFromRumi", "Import race mode notes from Rumi"},
    {"", ""},
    {"EditNameOfEvent", "Edit name of event"},
    {"Editnameofstage", "Edit name of stage"},
    {"PosForSOM", "Pos for start of data"},
    {"PosForStartSS", "Pos for start of SS"},
    {"PosForFlyingFinish", "Pos for Flying finish"},
    {"HideFFflag", "Hide FF flag", nullptr, true},
    {"HideStartFlag", "Hide Start flag", nullptr, true},
    {"SetDx", "Set dx"},
    {"SetLowerPartOfVideoToHide", "Set % of lower part of video to hide"},
    {"", ""},
    {"SyncDataToVideo", "Sync data to video"},
    {"ResetSync", "Reset sync"},
    {"NoSyncOfDataToVideo", "No sync of data to video at import", nullptr, true,
     "Will not align data to video at import of stage"},
    {"SetCameraDelayAtStart", "Set camera delay at start"},
    {"", ""},
    {"AlignGPSplotToStageMap", "Align GPS plot to stage map"},
    {"ResetAlignmentGPSmap", "Reset alignment GPS/map"},
    {"", ""},
    {"SetSoundVolume", "Set sound volume"},
    {"CheckForMissingSounds", "Check for missing sound definitions"},
    {"ExportAltitudeProfile", "Export altitude profile"},
    {"DeleteAllSearchPathsFromStageDefinitionFile", "Delete all search paths from stage definition file"},
    {"AutomaticalyDeleteAllSearchPathsFromStageDefinitionFile",
     "Automaticaly delete all search paths from stage definition file", nullptr, true},
    {"EditStageDefinitionFile", "Edit stage definition file"},
};

QAction* addItem(QWidget* owner, QMenu* menu, const Item& item) {
    if (item.name[0] == '\0') return menu->addSeparator();
    auto* a = new QAction(item.caption, owner);
    a->setObjectName(item.name);
    if (item.shortcut) a->setShortcut(QKeySequence(item.shortcut));
    a->setCheckable(item.checkable);
    if (item.hint) {
        a->setToolTip(item.hint);
        a->setStatusTip(item.hint);
    }
    menu->addAction(a);
    return a;
}

template <std::size_t N>
void fill(QWidget* owner, QMenu* menu, const Item (&items)[N]) {
    menu->setToolTipsVisible(true);
    for (const Item& item : items) addItem(owner, menu, item);
}

}  // namespace

void TForm1::createMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");

    QMenu* file = bar->addMenu("File");
    file->setObjectName("File1");
    fill(this, file, {Item{"Exit1", "Exit", "F10"}});

    QMenu* settings = bar->addMenu("Settings");
    settings->setObjectName("Settings1");
    fill(this, settings, kSettingsItems);

    QMenu* tools = bar->addMenu("Tools");
    tools->setObjectName("Tools1");
    fill(this, tools, kToolsItems);

    for (auto [name, caption, key] : {std::tuple{"Help", "&Help", "F1"}, std::tuple{"About", "About", ""}}) {
        auto* a = new QAction(caption, this);
        a->setObjectName(name);
        if (key[0]) a->setShortcut(QKeySequence(key));
        bar->addAction(a);
        addAction(a);  // top-level items keep their shortcut without an open menu
    }
}

QAction* TForm1::action(const QString& name) const {
    return findChild<QAction*>(name);
}

void TForm1::connectShellHandlers() {
    const std::pair<const char*, void (TForm1::*)()> handlers[] = {
        {"Exit1", &TForm1::exit1Click},
        {"Help", &TForm1::helpClick},
        {"About", &TForm1::aboutClick},
        {"UpdateInterval", &TForm1::updateIntervalClick},
        {"ReverseSpeed", &TForm1::reverseSpeedClick},
        {"DistanceToAdvAnceNotesCall", &TForm1::distanceToAdvAnceNotesCallClick},
        {"SetCameraDelayAtStart", &TForm1::setCameraDelayAtStartClick},
        {"SetFolderForSoundsDefinitions", &TForm1::setFolderForSoundsDefinitionsClick},
        {"ShowSecondCamera", &TForm1::showSecondCameraClick},
        {"SetSoundVolume", &TForm1::setSoundVolumeClick},
    };
    for (auto [name, handler] : handlers) {
        connect(action(name), &QAction::triggered, this, handler);
    }
    connect(ui_.timerPlaceTorvaLogga, &QTimer::timeout, this, &TForm1::timerPlaceTorvaLoggaTimer);
}

// The tick is toggled by the item itself and never stored; the import reads it.
bool TForm1::noSyncOfDataToVideo() const {
    return action("NoSyncOfDataToVideo")->isChecked();
}

}  // namespace ralvio
