/*
 * Turns clicks on the profile and map icons and three menu items into calls on the two profile
 * windows and the stage map. The constructor does the wiring: it gives the windows the transport,
 * the dialogs and callbacks into this object, then binds handlers to the host's icons and menu
 * items. Both profiles share one open-or-close path that works from the application state, while
 * the map window decides for itself and reaches back through its callbacks.
 */
#include "views/ViewsCommands.h"

#include <QString>

#include "catalogue/StageFile.h"
#include "commands/IconBar.h"
#include "common/EventFiles.h"
#include "platform/UserDialogs.h"
#include "playback/MainWindowView.h"
#include "playback/StageOpening.h"
#include "session/AppState.h"
#include "views/AltitudeExport.h"
#include "views/ProfileWindow.h"
#include "views/StageMapWindow.h"

namespace ralvio {

namespace {

struct ProfileHints {
    Pictures::Icon icon;
    const char* opened;
    const char* closed;
};

// The altitude plot's closed hint is read from the icon's own slot, so closing the plot brings
// back the text the icon bar defines.
ProfileHints hintsOf(const ProfileWindow& profile) {
    return profile.kind() == ProfileKind::Speed
               ? ProfileHints{Pictures::Icon::SpeedProfile, "Hide speed profile", "View speed profile"}
               : ProfileHints{Pictures::Icon::AltPlot, "Hide altitude plot of stage",
                              iconSlot(Pictures::Icon::AltPlot).hint};
}

constexpr BarIcon kStageMap{Pictures::Icon::StageMap};

}  // namespace

ViewsCommands::ViewsCommands(CommandHost& host, Transport& transport, ProfileWindow& speedProfile,
                             ProfileWindow& altPlot, StageMapWindow& stageMap)
    : host_(host),
      state_(host.state()),
      dialogs_(host.dialogs()),
      speedProfile_(speedProfile),
      altPlot_(altPlot),
      stageMap_(stageMap) {
    // The callbacks given to the windows and the host capture this object, so it must still exist
    // whenever one of them runs.
    speedProfile.bind(transport, dialogs_, [this] { showAvailability(); });
    altPlot.bind(transport, dialogs_, [this] { showAvailability(); });
    StageMapWindow::Binding map;
    map.transport = &transport;
    map.dialogs = &dialogs_;
    map.storeStageRecord = [this] { storeStageRecord(); };
    map.setIconHint = [this](const QString& hint) { host_.setHint(kStageMap, hint.toStdString()); };
    stageMap.bind(std::move(map));

    // Both pictures of a profile's slot open and close it; the map's second one says why it cannot.
    using P = IconPicture;
    host.bind({Pictures::Icon::SpeedProfile, P::Available}, [this] { speedProfileClicked(); });
    host.bind({Pictures::Icon::SpeedProfile, P::NotAvailable}, [this] { speedProfileClicked(); });
    host.bind({Pictures::Icon::AltPlot, P::Available}, [this] { altPlotClicked(); });
    host.bind({Pictures::Icon::AltPlot, P::NotAvailable}, [this] { altPlotClicked(); });
    host.bind(kStageMap, [this] { stageMapClicked(); });
    host.bind({Pictures::Icon::StageMap, P::NotAvailable}, [this] { stageMapNoClicked(); });

    host.bind(MenuItem::AlignGpsPlotToStageMap, [this] { alignGpsPlotToStageMap(); });
    host.bind(MenuItem::ResetGpsMapAlignment, [this] { resetAlignmentGpsMap(); });
    host.bind(MenuItem::ExportAltitudeProfile, [this] { exportAltitudeProfile(); });
}

void ViewsCommands::showAvailability() {
    host_.view().showAvailability(state_.available);
}

// The folder comes from the current stage but the index from the selection, so both must mean the
// same stage when the map window calls this.
void ViewsCommands::storeStageRecord() {
    const StageFile::Result stored =
        StageFile::saveStageRecord(state_.stage.eventFolder, state_.selection.index, state_.stage.record);
    // A refused save leaves the values in the current stage only; the window goes on.
    if (!stored.ok) dialogs_.showMessage(stored.message);
}

void ViewsCommands::openOrCloseProfile(ProfileWindow& profile) {
    const ProfileHints hints = hintsOf(profile);
    const BarIcon icon{hints.icon};
    const bool open =
        profile.kind() == ProfileKind::Speed ? state_.shell.shown.speedProfile : state_.shell.shown.altPlot;
    // Closing needs no stage data, so it is settled before the data is asked for.
    if (open) {
        profile.hide();
        host_.setHint(icon, hints.closed);
        return;
    }
    // When this fails, nothing has changed yet: the window stays closed and its hint still offers
    // to open it.
    if (!openStageDataBeforePlay(state_, dialogs_)) return;
    host_.setHint(icon, hints.opened);
    profile.scaleProfile();
    profile.show();
    profile.drawProfile();
    // Brings a profile opened in mid-stage up to the current record, after the whole profile has
    // been drawn.
    profile.drawProfileProgress(state_.transport.dataIndex);
}

void ViewsCommands::speedProfileClicked() {
    openOrCloseProfile(speedProfile_);
}

void ViewsCommands::altPlotClicked() {
    openOrCloseProfile(altPlot_);
    // Runs after closing as well as after opening, unlike for the speed profile.
    host_.view().takeFocus();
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
    // Written as a negated comparison so that a NaN dx is refused along with zero and negative
    // ones; dx > 0.0 is false for NaN.
    if (!stage.data.isOpen() || !(stage.record.dx > 0.0)) {
        dialogs_.showMessage(kNothingToExportMessage);
        return;
    }
    // An existing file is written under its own name.
    const std::string path = EventFiles::path(stage.eventFolder, EventFiles::kAltData);
    const IoResult written = writeAltitudeProfile(path, stage.data, stage.record, stage.timeTable.count());
    if (!written) dialogs_.showMessage(written.message);
}

}  // namespace ralvio
