// The main window's menus: captions, shortcuts, separators and ticks. Every item
// starts disabled with the hint "Not available yet"; the command class that owns
// it offers it (CommandHost::bind).
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <optional>

#include "shell/ControlOffer.h"
#include "shell/MainWindow.h"

namespace ralvio {

namespace {

// One row of a menu table, filled by position, so the field order must match the braces below.
// Fields left out at the end take their defaults: no shortcut, not checkable, no hint of its own.
struct Item {
    std::optional<MenuItem> item;  // nullopt: a separator
    const char* name;
    const char* caption;
    const char* shortcut = nullptr;
    bool checkable = false;
    const char* hint = nullptr;
};

using M = MenuItem;

const Item kFileItems[] = {
    {M::Exit, "Exit1", "Exit", "F10"},
};

// Rows that need a hint or a tick but no shortcut write nullptr, and false where it applies, only
// to reach the later fields.
const Item kSettingsItems[] = {
    {M::ReverseSpeed, "ReverseSpeed", "Reverse speed"},
    {M::UpdateInterval, "UpdateInterval", "Update interval"},
    {M::SoundDefinitionsFolder, "SetFolderForSoundsDefinitions", "Set folder for sounds definitions"},
    {M::AdvanceCallDistance, "DistanceToAdvAnceNotesCall", "Distance to advance notes call"},
    {M::InstallVideoCodec, "InstallCodecForVideo", "Install codec for video", nullptr, false,
     "Videos play through libmpv here; no codec needs installing"},
    {M::ShowSecondCamera, "ShowSecondCamera", "Show second camera if available", nullptr, true},
};

// Rows appear in the menu in this order. The four rows with nullopt become separators, which split
// the menu into five groups; their empty strings are not read.
const Item kToolsItems[] = {
    {M::InsertNewVideo, "InsertNewVideo", "Insert new video", "Ctrl+I"},
    {M::InsertNewVideoWithGpsLog, "InsertNewVideoWithGpsLog", "Insert new video with GPS log"},
    {M::InsertNewDescription, "InsertNewDescription", "Insert new description"},
    {M::ImportRaceModeNotes, "ImportRaceModeNotesFromRumi", "Import race mode notes from Rumi"},
    {std::nullopt, "", ""},
    {M::EditEventName, "EditNameOfEvent", "Edit name of event"},
    {M::EditStageName, "Editnameofstage", "Edit name of stage"},
    {M::PosForStartOfData, "PosForSOM", "Pos for start of data"},
    {M::PosForStartOfStage, "PosForStartSS", "Pos for start of SS"},
    {M::PosForFlyingFinish, "PosForFlyingFinish", "Pos for Flying finish"},
    {M::HideFlyingFinishFlag, "HideFFflag", "Hide FF flag", nullptr, true},
    {M::HideStartFlag, "HideStartFlag", "Hide Start flag", nullptr, true},
    {M::SetDx, "SetDx", "Set dx"},
    {M::SetLowerPartOfVideoToHide, "SetLowerPartOfVideoToHide", "Set % of lower part of video to hide"},
    {std::nullopt, "", ""},
    {M::SyncDataToVideo, "SyncDataToVideo", "Sync data to video"},
    {M::ResetSync, "ResetSync", "Reset sync"},
    {M::MarkSyncPoint, "MarkSyncPoint", "Mark sync point", "Ctrl+M", false,
     "Marks where the data matches the picture, for Fit sync to marks"},
    {M::FitSyncToMarks, "FitSyncToMarks", "Fit sync to marks", nullptr, false,
     "Fits offset and drift to the marked points; shows the fit before writing"},
    {M::NoSyncAtImport, "NoSyncOfDataToVideo", "No sync of data to video at import", nullptr, true,
     "Will not align data to video at import of stage"},
    {M::SetCameraDelayAtStart, "SetCameraDelayAtStart", "Set camera delay at start"},
    {std::nullopt, "", ""},
    {M::AlignGpsPlotToStageMap, "AlignGPSplotToStageMap", "Align GPS plot to stage map"},
    {M::ResetGpsMapAlignment, "ResetAlignmentGPSmap", "Reset alignment GPS/map"},
    {std::nullopt, "", ""},
    {M::SetSoundVolume, "SetSoundVolume", "Set sound volume"},
    {M::CheckForMissingSounds, "CheckForMissingSounds", "Check for missing sound definitions"},
    {M::ExportAltitudeProfile, "ExportAltitudeProfile", "Export altitude profile"},
    {M::ExportStageTrace, "ExportStageTrace", "Export stage trace", nullptr, false,
     "The stage as KML for Google Earth and as GPX, in the event folder"},
    {M::DeleteAllSearchPaths, "DeleteAllSearchPathsFromStageDefinitionFile",
     "Delete all search paths from stage definition file"},
    {M::AutoDeleteSearchPaths, "AutomaticalyDeleteAllSearchPathsFromStageDefinitionFile",
     "Automaticaly delete all search paths from stage definition file", nullptr, true},
    {M::EditStageDefinitionFile, "EditStageDefinitionFile", "Edit stage definition file"},
};

// These go straight onto the menu bar through makeItem without passing fill, so a separator row
// must not be put here.
const Item kTopItems[] = {
    {M::Help, "Help", "&Help", "F1"},
    {M::About, "About", "About"},
};

// Creates the action for one row and records it under its MenuItem, which is how menuItem() finds
// it later. The row must hold an item, because the optional is dereferenced unchecked. Two rows
// with the same MenuItem would both show, but only the later one could be reached through the
// array.
QAction* makeItem(QWidget* owner, std::array<QAction*, kMenuItemCount>& items, const Item& item) {
    auto* a = new QAction(item.caption, owner);
    a->setObjectName(item.name);
    if (item.shortcut) a->setShortcut(QKeySequence(item.shortcut));
    a->setCheckable(item.checkable);
    // The action is handed over as waiting for its command; the class that owns the command
    // enables it later.
    ControlOffer::awaitCommand(a, item.hint);
    items[indexOf(*item.item)] = a;
    return a;
}

// Taking the table as a reference to an array keeps its length N, so the loop needs no count or
// end marker.
template <std::size_t N>
void fill(QWidget* owner, std::array<QAction*, kMenuItemCount>& items, QMenu* menu, const Item (&table)[N]) {
    // QMenu does not show the tooltips of its actions by default, so without this the hints would
    // stay unseen.
    menu->setToolTipsVisible(true);
    for (const Item& item : table) {
        if (!item.item)
            menu->addSeparator();
        else
            menu->addAction(makeItem(owner, items, item));
    }
}

}  // namespace

// Fills menu_ from the tables. The array starts out null, so menuItem() gives a null pointer
// before this has run, and afterwards for a MenuItem that has no row.
void MainWindow::createMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");

    QMenu* file = bar->addMenu("File");
    file->setObjectName("File1");
    // The window, not the menu, is passed as the owner, so the actions live as long as the window.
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

}  // namespace ralvio
