/*
 * Brings the program onto the selected stage: it clears what the previous stage left on screen,
 * reads the stage record, then looks for the stage's companion files and turns what it finds into
 * the flags of app_.available, which showIcons() paints. Picking a stage, starting up and
 * reopening run the same steps in different selections. The record comes first, because the later
 * steps build their file names from app_.stage. The measured data check comes before the stage map
 * step, which reads the altPlot flag that check may clear.
 */
#include "playback/StageLoader.h"

#include "common/CompanionFiles.h"
#include "common/EventFiles.h"
#include "common/FileCopy.h"
#include "common/SettingsKeys.h"
#include "common/TextLines.h"
#include "data/TripRules.h"
#include "platform/UserDialogs.h"
#include "playback/Instruments.h"
#include "playback/MainWindowView.h"
#include "playback/PlaybackController.h"
#include "playback/StageOpening.h"
#include "session/AppState.h"

namespace ralvio {

namespace {

// The windows whose first-start placement is written, in this order; the values
// are those of the placement table.
using W = Settings::WindowSection;
constexpr W kFirstStartOrder[] = {W::Main,     W::RoadBook, W::Notes,        W::Gps,      W::OverView,
                                  W::StageMap, W::AltPlot,  W::SpeedProfile, W::TripMeter};

}  // namespace

StageLoader::StageLoader(AppState& app, PlaybackController& playback, MainWindowView& view,
                         UserDialogs& dialogs, Instruments& instruments)
    : app_(app), playback_(playback), view_(view), dialogs_(dialogs), instruments_(instruments) {}

// An empty result is how the callers here tell that the stage does not have the file.
std::string StageLoader::existing(const std::string& name) const {
    return locateStageFile(app_.stage, name);
}

std::string StageLoader::companion(const char* extension) const {
    return existing(Companion::companionFile(app_.stage.record.videoFile, extension));
}

void StageLoader::showIcons() {
    view_.showAvailability(app_.available);
}

// The callback is optional. The icons are painted after it, so a change it makes to the flags
// shows at once.
void StageLoader::checkSoundLibrary() {
    if (checkSoundLibrary_) checkSoundLibrary_();
    showIcons();
}

// At start-up the library is checked whether or not the stage has notes; with
// notes updateNotesIcons has just checked it (and logged what is missing once).
void StageLoader::checkSoundLibraryUnlessChecked() {
    if (companion(Companion::kNotes).empty()) checkSoundLibrary();
}

void StageLoader::stagePicked() {
    resetStageView();
    // The sync tools and their marks belong to the stage they were opened on.
    app_.sync.stageChanged();
    instruments_.stagePicked();
    view_.hideSyncTools();
    // Stored before the record is read, so the choice is kept even when reading it fails.
    Settings::write(Settings::kItemIndex, app_.selection.index);
    loadStageRecord();
    updateNotesIcons();
    updatePrintedNotesIcon();
    checkMeasuredDataFile();
    updateStageMapIcon();
    updateOverViewIcon();
    playback_.startStageVideo();
    loadStageDescription();
}

// On a failed read it returns before any icon flag is touched. It neither opens the video nor
// loads the description.
bool StageLoader::loadSelectedStageAtStartUp() {
    if (!loadStageRecord()) return false;
    updateNotesIcons();
    checkSoundLibraryUnlessChecked();
    updatePrintedNotesIcon();
    checkMeasuredDataFile();
    updateStageMapIcon();
    return true;
}

// Reads the record and looks for the files again without stopping playback or opening the video;
// reopenStage() adds both around it.
void StageLoader::reloadStage() {
    loadStageRecord();
    updateNotesIcons();
    updatePrintedNotesIcon();
    loadStageDescription();
    checkMeasuredDataFile();
    updateStageMapIcon();
}

void StageLoader::reopenStage() {
    resetStageView();
    reloadStage();
    playback_.startStageVideo();
    // Opening the video hides the description list; it shows again as after a pick.
    loadStageDescription();
}

// Must run before the new record is read, since stageClosed() still needs the previous stage.
// Playback stops first, so no timer tick runs on half-cleared state.
void StageLoader::resetStageView() {
    playback_.stopForStageChange();
    app_.trip.trip1Base = 0;
    app_.trip.trip2Base = 0;
    view_.showWrcPaceToggle(std::nullopt);
    view_.showDataControls(false);
    view_.showThrottleLamp(std::nullopt);
    view_.showAdvanceBar(std::nullopt);
    // The trip meter reads the (previous) stage start; the other windows hide.
    instruments_.stageClosed();
    // The stored offset and the displayed one are reset together so that they agree.
    app_.transport.syncOffsetMs = 0;
    view_.showSyncOffset(0);
    view_.showPlayButton(true);
    view_.focusPlayButton();
}

// On failure it returns early, leaving the Google flags, the flying finish index and the last tick
// index as they were.
bool StageLoader::loadStageRecord() {
    if (!playback_.readSelectedStage()) return false;
    const bool kml = !companion(Companion::kGoogleEarth).empty();
    app_.available.google = kml;
    app_.available.goToGoogle = kml;
    showIcons();
    app_.transport.flyingFinishIndex = FlyingFinishIndex(app_.stage.record);
    app_.transport.lastTickIndex = 0;
    return true;
}

void StageLoader::updateNotesIcons() {
    StageAvailability& a = app_.available;
    if (!companion(Companion::kNotes).empty()) {
        a.showNotes = true;
        // Sound that was on goes; a sound icon that was offered stays until the check.
        if (a.noteSound == NoteSound::On) a.noteSound = NoteSound::NotPresent;
        showIcons();
        checkSoundLibrary();
    } else {
        a.showNotes = false;
        a.noteSound = NoteSound::NotPresent;
        showIcons();
    }
}

void StageLoader::updatePrintedNotesIcon() {
    app_.available.printedNotes = !companion(Companion::kPrintedNotes).empty();
    showIcons();
}

// Runs only while kFirstStart reads true and the stage has measured data. Windows without a
// first-start placement are skipped.
void StageLoader::writeFirstStartPlacements() {
    for (const W window : kFirstStartOrder) {
        const Settings::PlacementDefaults& p = Settings::placementDefaults(window);
        if (!p.firstStart) continue;
        Settings::writePlacement(window, *p.firstStart);
        if (!p.sizeStored) Settings::write(Settings::kTripStayOnTop, true);
    }
}

// With measured data, only the road book flag is set here. Without it, nothing changes unless a
// start is pending; then a stage other than the first gives way to the first (index 4 becomes 0),
// and the first stage itself loses its data icons and brings up the message.
void StageLoader::checkMeasuredDataFile() {
    StageAvailability& a = app_.available;
    if (!companion(Companion::kMeasuredData).empty()) {
        a.roadBook = !companion(Companion::kRoadBook).empty();
        showIcons();
        if (Settings::read(Settings::kFirstStart)) writeFirstStartPlacements();
        return;
    }
    if (!app_.transport.startPending) return;
    if (app_.selection.index != 0) {
        // The first stage's measured data is not looked for again.
        app_.selection.select(0);
        view_.showSelectedStage(app_.selection.index);
        Settings::write(Settings::kItemIndex, 0);
        loadStageRecord();
        updateNotesIcons();
        checkSoundLibraryUnlessChecked();
        updatePrintedNotesIcon();
        return;
    }
    a.gps = false;
    a.goToGoogle = false;
    a.altPlot = false;
    a.speedProfile = false;
    a.roadBook = false;
    showIcons();
    dialogs_.showMessage(kNoDataMessage);
}

// The stage's own picture is enough for the icon. Failing that, a stage with the altPlot flag gets
// the event folder's default map copied under the picture name; without the flag, or with no name
// to copy to, the icon goes off.
void StageLoader::updateStageMapIcon() {
    StageAvailability& a = app_.available;
    const std::string picture = Companion::stageMapPicture(app_.stage.record.videoFile);
    if (!existing(picture).empty()) {
        a.stageMap = true;
        showIcons();
        return;
    }
    if (picture.empty() || !a.altPlot) {
        a.stageMap = false;
        showIcons();
        return;
    }
    a.stageMap = true;
    showIcons();
    const std::string& folder = app_.stage.eventFolder;
    const IoResult copied = CopyWholeFile(EventFiles::path(folder, EventFiles::kDefaultMap),
                                          Companion::localPath(picture, folder));
    if (!copied) dialogs_.showMessage(copied.message);
}

// A null pointer tells the view there is no description file, as opposed to a file without lines.
// Inserting a description is enabled only in the null case.
void StageLoader::loadStageDescription() {
    const std::string path = companion(Companion::kDescription);
    if (!path.empty()) {
        std::vector<std::string> lines;
        const IoResult read = TextLines::readFile(path, lines);
        if (!read) dialogs_.showMessage(read.message);
        view_.showDescription(&lines);
        view_.enableInsertDescription(false);
    } else {
        view_.showDescription(nullptr);
        view_.enableInsertDescription(true);
    }
}

void StageLoader::updateOverViewIcon() {
    app_.available.overView = !existing(Companion::overviewPicture(app_.stage.record.videoFile)).empty();
    showIcons();
}

}  // namespace ralvio
