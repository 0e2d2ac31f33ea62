/*
 * Connects the main window's icons and menu items to the two profile windows, the stage map and
 * the altitude export. The constructor first binds those windows to the transport, the dialogs and
 * callbacks into this object, then wires each control to a method and offers it to the main
 * window. Profile clicks share openOrCloseProfile, while map commands are passed on to the map
 * window. Refusals and failed writes reach the user as messages through the dialogs.
 */
#include "views/ViewsCommands.h"

#include <QAction>

#include "catalogue/StageFile.h"
#include "common/CompanionFiles.h"
#include "platform/UserDialogs.h"
#include "session/AppState.h"
#include "shell/MainWindow.h"
#include "views/AltitudeExport.h"
#include "views/ProfileWindow.h"
#include "views/StageDataOpening.h"
#include "views/StageMapWindow.h"
#include "widgets/PictureControl.h"

namespace ralvio {

namespace {

// The hints name what the next click does, so `opened` is the text while the profile is showing
// and `closed` the text while it is hidden.
struct ProfileHints {
    Pictures::Icon icon;
    const char* opened;
    const char* closed;
};

// Any kind other than Speed gets the altitude plot's icon and hints.
ProfileHints hintsOf(const ProfileWindow& profile) {
    return profile.kind() == ProfileKind::Speed
               ? ProfileHints{Pictures::Icon::SpeedProfile, "Hide speed profile", "View speed profile"}
               : ProfileHints{Pictures::Icon::AltPlot, "Hide altitude plot of stage",
                              "View altitude plot of stage"};
}

// The enumerator's value is the array index, so the order of Pictures::Icon and of the icon slots
// must stay in step.
const IconSlot& slotOf(const MainWindow& window, Pictures::Icon icon) {
    return window.controls().icons[static_cast<int>(icon)];
}

}  // namespace

// The main window is the QObject parent and deletes this object. The callbacks handed out below
// capture `this`, so the bound windows must not call them after that.
ViewsCommands::ViewsCommands(AppState& state, MainWindow& window, Transport& transport, UserDialogs& dialogs,
                             ProfileWindow& speedProfile, ProfileWindow& altPlot, StageMapWindow& stageMap)
    : QObject(&window),
      state_(state),
      window_(window),
      dialogs_(dialogs),
      speedProfile_(speedProfile),
      altPlot_(altPlot),
      stageMap_(stageMap) {
    speedProfile.bind(transport, dialogs, [this] { showAvailability(); });
    altPlot.bind(transport, dialogs, [this] { showAvailability(); });
    StageMapWindow::Binding map;
    map.transport = &transport;
    map.dialogs = &dialogs;
    map.storeStageRecord = [this] { storeStageRecord(); };
    // The hint goes to the available picture only; the unavailable one keeps its own.
    map.setIconHint = [this](const QString& hint) {
        slotOf(window_, Pictures::Icon::StageMap).available->setToolTip(hint);
    };
    stageMap.bind(std::move(map));

    // Both pictures of a profile's slot open and close it; the map's second one says why it cannot.
    const std::pair<PictureControl*, void (ViewsCommands::*)()> icons[] = {
        {slotOf(window, Pictures::Icon::SpeedProfile).available, &ViewsCommands::speedProfileClicked},
        {slotOf(window, Pictures::Icon::SpeedProfile).unavailable, &ViewsCommands::speedProfileClicked},
        {slotOf(window, Pictures::Icon::AltPlot).available, &ViewsCommands::altPlotClicked},
        {slotOf(window, Pictures::Icon::AltPlot).unavailable, &ViewsCommands::altPlotClicked},
        {slotOf(window, Pictures::Icon::StageMap).available, &ViewsCommands::stageMapClicked},
        {slotOf(window, Pictures::Icon::StageMap).unavailable, &ViewsCommands::stageMapNoClicked},
    };
    for (auto [icon, command] : icons) {
        connect(icon, &PictureControl::clicked, this, command);
        window.offerIcon(icon);
    }

    const MenuItems& m = window.menu();
    const std::pair<QAction*, void (ViewsCommands::*)()> commands[] = {
        {m.alignGPSplotToStageMap, &ViewsCommands::alignGpsPlotToStageMap},
        {m.resetAlignmentGPSmap, &ViewsCommands::resetAlignmentGpsMap},
        {m.exportAltitudeProfile, &ViewsCommands::exportAltitudeProfile},
    };
    for (auto [item, command] : commands) {
        connect(item, &QAction::triggered, this, command);
        window.offerCommand(item);
    }
}

void ViewsCommands::showAvailability() {
    window_.showAvailability(state_.available);
}

// The record is written at the index selected in the main window, so the selection must still be
// the stage that the record belongs to.
void ViewsCommands::storeStageRecord() {
    const StageFile::Result stored = StageFile::saveStageRecord(
        state_.stage.eventFolder, window_.selectedStageIndex(), state_.stage.record);
    // A refused save leaves the values in the current stage only; the window goes on.
    if (!stored.ok) dialogs_.showMessage(stored.message);
}

void ViewsCommands::openOrCloseProfile(ProfileWindow& profile) {
    const ProfileHints hints = hintsOf(profile);
    PictureControl* icon = slotOf(window_, hints.icon).available;
    // Whether the profile is open is read from the shared shown flags, not from the hint or the
    // window.
    const bool open =
        profile.kind() == ProfileKind::Speed ? state_.shell.shown.speedProfile : state_.shell.shown.altPlot;
    if (open) {
        profile.hide();
        icon->setToolTip(hints.closed);
        return;
    }
    // If the data cannot be opened, the method leaves before touching anything, so the hint still
    // offers to open the profile.
    if (!openStageDataBeforePlay(state_, dialogs_)) return;
    icon->setToolTip(hints.opened);
    // The scale is set before anything is drawn, and the progress up to the current record follows
    // the whole profile it belongs to.
    profile.scaleProfile();
    profile.show();
    profile.drawProfile();
    profile.drawProfileProgress(state_.transport.dataIndex);
}

void ViewsCommands::speedProfileClicked() {
    openOrCloseProfile(speedProfile_);
}

// The main window takes the focus back whether the plot was opened, closed or refused; the speed
// profile's click does not do this.
void ViewsCommands::altPlotClicked() {
    openOrCloseProfile(altPlot_);
    window_.takeFocus();
}

void ViewsCommands::stageMapClicked() {
    stageMap_.openOrClose();
}

void ViewsCommands::stageMapNoClicked() {
    dialogs_.showMessage(StageMapWindow::kNoMapMessage);
}

void ViewsCommands::alignGpsPlotToStageMap() {
    stageMap_.showAlignmentControls();
}

void ViewsCommands::resetAlignmentGpsMap() {
    stageMap_.resetAlignment();
}

void ViewsCommands::exportAltitudeProfile() {
    const StageSession& stage = state_.stage;
    // The negated comparison turns away a NaN dx as well as zero and negative values.
    if (!stage.data.isOpen() || !(stage.record.dx > 0.0)) {
        dialogs_.showMessage(kNothingToExportMessage);
        return;
    }
    // An existing file is written under its own name.
    std::string path = Companion::locate(kAltitudeExportName, stage.eventFolder);
    // An empty path means no existing file was found, so a new one is named within the event
    // folder.
    if (path.empty()) path = Companion::localPath(kAltitudeExportName, stage.eventFolder);
    // Success is silent; only a failed write brings up a message.
    const IoResult written = writeAltitudeProfile(path, stage.data, stage.record, stage.timeTable.count());
    if (!written) dialogs_.showMessage(written.message);
}

}  // namespace ralvio
