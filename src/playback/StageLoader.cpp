#include "playback/StageLoader.h"

#include "common/CompanionFiles.h"
#include "common/EventFiles.h"
#include "common/FileCopy.h"
#include "common/SettingsKeys.h"
#include "common/TextLines.h"
#include "data/TripRules.h"
#include "platform/ProfileFile.h"
#include "playback/PlaybackController.h"

namespace ralvio {

namespace {

// The windows whose first-start placement is written, in this order; the values
// are those of the placement table.
constexpr const char* kFirstStartOrder[] = {"Form1",      "FrmRoadBook",     "FrmNotes",
                                            "FrmGPS",     "FrmOverView",     "FrmStageMap",
                                            "FrmAltPlot", "FrmSpeedProfile", "FrmTrip1"};

}  // namespace

StageLoader::StageLoader(AppState& app, PlaybackController& playback, StageView& view)
    : app_(app), playback_(playback), display_(playback.display()), view_(view) {}

std::string StageLoader::existing(const std::string& name) const {
    return name.empty() ? std::string() : Companion::locate(name, playback_.eventFolder());
}

std::string StageLoader::companion(const char* extension) const {
    return existing(Companion::companionFile(app_.stage.videoFile, extension));
}

void StageLoader::comboBox1Change() {
    resetStageView();
    display_.setWindowHints("");
    for (Control c : {Control::ScrollBarSync, Control::BtnSetOffset, Control::BtnSetLinearize})
        display_.setShown(c, false);
    view_.setSyncTimeCaption("0");
    display_.setShown(Control::LblSyncTime, false);
    app_.playback.roadBookNextTrip = PlaybackState::kNothingFurther;
    ProfileFile::writeInt(kRalvioIni, "Video", "ItemIndex", display_.selectedStageIndex());
    loadStageRecord();
    updateNotesIcons();
    updatePrintedNotesIcon();
    checkMeasuredDataFile();
    updateStageMapIcon();
    updateOverViewIcon();
    playback_.startStageVideo();
    loadStageDescription();
}

bool StageLoader::loadSelectedStageAtStartUp() {
    if (!loadStageRecord()) return false;
    updateNotesIcons();
    view_.checkSoundLibrary();
    updatePrintedNotesIcon();
    checkMeasuredDataFile();
    updateStageMapIcon();
    return true;
}

void StageLoader::reloadStage() {
    loadStageRecord();
    updateNotesIcons();
    updatePrintedNotesIcon();
    loadStageDescription();
    checkMeasuredDataFile();
    updateStageMapIcon();
}

void StageLoader::resetStageView() {
    playback_.resetForStageChange();
    // Still the previous stage's value when a new stage is being picked.
    display_.setTripReading(std::to_string(app_.stage.tripAtStartOfStage));
    app_.playback.trip1Base = 0;
    app_.playback.trip2Base = 0;
    for (Control c :
         {Control::ImgWRCpaceOut, Control::ImgWRCpaceIn, Control::BtnPlus10, Control::BtnPlus100,
          Control::BtnMinus10, Control::BtnMinus100, Control::BtnGoToPos, Control::BtnGoToStart,
          Control::GBEstimatedSpeedOfaWRC, Control::LblSpeedEstimate, Control::LblThrottle,
          Control::LblTotTime1, Control::LblTotTime, Control::ImgThrottleYellow, Control::ImgTrottleRed,
          Control::ImgThrottleGreen, Control::LblAdvanceNoteCall, Control::ImgAdvance})
        display_.setShown(c, false);
    view_.repaintMainWindow();
    for (Window w : {Window::FrmStageMap, Window::FrmAltPlot, Window::FrmSpeedProfile, Window::FrmNotes,
                     Window::FrmGPS, Window::FrmRoadBook})
        display_.hideWindow(w);
    view_.setSyncPosition(0);
    display_.setShown(Control::BtnPlay, true);
    view_.focusPlayButton();
}

bool StageLoader::loadStageRecord() {
    if (!playback_.readSelectedStage()) return false;
    const bool kml = !companion("kml").empty();
    display_.setShown(Control::ImgGoogle, kml);
    display_.setShown(Control::ImgGoToGoogle, kml);
    app_.playback.flyingFinishIndex = FlyingFinishIndex(app_.stage);
    app_.playback.lastTickIndex = 0;
    return true;
}

void StageLoader::updateNotesIcons() {
    if (!companion("twn").empty()) {
        display_.setShown(Control::ImgShowNotes, true);
        display_.setShown(Control::ImgNotesSoundNo, false);
        view_.checkSoundLibrary();
    } else {
        display_.setShown(Control::ImgShowNotes, false);
        display_.setShown(Control::ImgNotesSound, false);
        display_.setShown(Control::ImgNotesSoundNo, false);
    }
}

void StageLoader::updatePrintedNotesIcon() {
    display_.setShown(Control::ImgShowPrintedNotes, !companion("PDF").empty());
}

void StageLoader::writeFirstStartPlacements() {
    for (const char* section : kFirstStartOrder) {
        const Settings::PlacementDefaults* p = Settings::placementDefaults(section);
        if (p == nullptr || !p->firstStart) continue;
        Settings::writePlacement(section, *p->firstStart, p->sizeStored);
        if (!p->sizeStored) ProfileFile::writeBool(kRalvioIni, section, "StayOnTop", true);
    }
}

void StageLoader::checkMeasuredDataFile() {
    if (!companion("twV").empty()) {
        display_.setShown(Control::ImgRoadBook, !companion("RBK").empty());
        if (ProfileFile::readBool(kRalvioIni, "Common", "first_start", true)) writeFirstStartPlacements();
        return;
    }
    if (!app_.playback.startPending) return;
    if (display_.selectedStageIndex() != 0) {
        // The first stage's measured data is not looked for again.
        view_.selectStage(0);
        ProfileFile::writeInt(kRalvioIni, "Video", "ItemIndex", 0);
        loadStageRecord();
        updateNotesIcons();
        view_.checkSoundLibrary();
        updatePrintedNotesIcon();
        return;
    }
    for (Control c : {Control::ImgGPS, Control::ImgGoToGoogle, Control::ImgAltplot, Control::ImgSpeedProfile,
                      Control::ImgRoadBook})
        display_.setShown(c, false);
    display_.showMessage(kNoDataMessage);
}

void StageLoader::updateStageMapIcon() {
    const std::string picture = Companion::stageMapPicture(app_.stage.videoFile);
    if (!existing(picture).empty()) {
        display_.setShown(Control::ImgStageMap, true);
        return;
    }
    if (picture.empty() || !display_.isShown(Control::ImgAltplot)) {
        display_.setShown(Control::ImgStageMap, false);
        return;
    }
    display_.setShown(Control::ImgStageMap, true);
    const std::string& folder = playback_.eventFolder();
    const std::string source = EventFiles::path(folder, kDefaultMapName);
    const IoResult copied = CopyWholeFile(source, Companion::localPath(picture, folder));
    if (!copied) display_.showMessage(copied.message);
}

void StageLoader::loadStageDescription() {
    const std::string path = companion("TXT");
    std::vector<std::string> lines;
    if (!path.empty()) {
        const IoResult read = TextLines::readFile(path, lines);
        if (!read) display_.showMessage(read.message);
        view_.setDescriptionLines(lines);
        display_.setShown(Control::ListBox1, true);
        view_.setInsertDescriptionEnabled(false);
    } else {
        display_.setShown(Control::ListBox1, false);
        view_.setInsertDescriptionEnabled(true);
    }
}

void StageLoader::updateOverViewIcon() {
    display_.setShown(Control::ImgOverView,
                      !existing(Companion::overviewPicture(app_.stage.videoFile)).empty());
}

}  // namespace ralvio
