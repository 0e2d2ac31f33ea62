#include "playback/PlaybackController.h"

#include <algorithm>

#include "catalogue/StageFile.h"
#include "common/CompanionFiles.h"
#include "common/EventFiles.h"
#include "common/Numbers.h"
#include "data/TripRules.h"
#include "platform/MediaPlayer.h"
#include "platform/ProfileFile.h"
#include "platform/TickCount.h"
#include "playback/Readouts.h"

namespace ralvio {

namespace {

constexpr const char* kVideo = "Video";
constexpr const char* kWrcPaceKey = "ImgWRCpace";
constexpr const char* kPositionKey = "Position";
constexpr const char* kShowSecondCameraKey = "Show second camera if available";
constexpr int32_t kNoPosition = 99999;

// Position p of the stage flags holds '0' (the flag is shown).
bool flagShown(const StageRecord& stage, std::size_t p) {
    return stage.stageFlags.size() > p && stage.stageFlags[p] == '0';
}

// A player that was just started is paused again; one standing still stays so.
void pauseIfPlaying(MediaPlayer& player) {
    if (player.mode() == PlayerMode::Playing) player.pauseToggle();
}

// A negative position would count from the end of the file on the engine.
int64_t videoPosition(int32_t videoTimeMs) {
    return videoTimeMs < 0 ? 0 : videoTimeMs;
}

}  // namespace

Rect videoAreaFor(Size client, int32_t hideLowerPercent) {
    const double hidden = std::clamp(hideLowerPercent, 0, 90) / 100.0;
    Rect area;
    area.left = 180;
    area.top = 30;
    area.width = std::max(0, client.width - 180 - 5);
    area.height = std::max(0, Round((client.height - 30 - 5) / (1.0 - hidden)));
    return area;
}

PlaybackController::PlaybackController(AppState& app, MediaPlayer& mainPlayer, MediaPlayer* camera2,
                                       PlaybackDisplay& display, Clock clock)
    : app_(app),
      main_(mainPlayer),
      camera2_(camera2),
      display_(display),
      clock_(clock ? std::move(clock) : Clock(&TickCount::now)) {}

// --- Helpers -----------------------------------------------------------------

int32_t PlaybackController::recordCount() const {
    return app_.data.isOpen() ? app_.data.count() : 0;
}

bool PlaybackController::hasData() const {
    return app_.playback.dataIndex >= 0;
}

bool PlaybackController::camera2Shown() const {
    return camera2_ != nullptr && display_.isWindowShown(Window::FrmCamera2);
}

bool PlaybackController::noteSoundOn() const {
    return display_.isShown(Control::ImgNotesSoundNo) && !display_.isShown(Control::ImgNotesSound);
}

bool PlaybackController::readRecord(int32_t i) {
    return app_.data.read(i, record_);
}

void PlaybackController::readTableTime(int32_t i) {
    app_.playback.tableTimeMs = app_.timeTable.entry(i);
}

// The WRC-pace clock continues from the current record's table time.
void PlaybackController::restartPaceClock() {
    readTableTime(app_.playback.dataIndex);
    app_.playback.tickOrigin = clock_() - static_cast<uint32_t>(app_.playback.tableTimeMs);
}

std::string PlaybackController::videoPath() const {
    return Companion::locate(app_.stage.videoFile, eventFolder_);
}

void PlaybackController::setPlayState(PlayState state) {
    app_.playback.playState = state;
    display_.setPlayCaption(state);
}

void PlaybackController::setVideoVolume(MediaPlayer& player, int volume) {
    player.setVolume(volume);
}

bool PlaybackController::readSelectedStage() {
    const StageFile::Result result =
        StageFile::readStageRecord(eventFolder_, display_.selectedStageIndex(), app_.stage);
    if (!result.ok) {
        display_.showMessage(result.message);
        return false;
    }
    display_.refreshCaptionsAndStageList();
    return true;
}

void PlaybackController::showWrcPaceMode(bool on) {
    app_.playback.wrcPace = on;
    display_.setShown(Control::ImgWRCpaceIn, on);
    display_.setShown(Control::ImgWRCpaceOut, !on);
}

void PlaybackController::showDataControls() {
    for (Control c : {Control::LblTotTime1, Control::LblTotTime, Control::BtnMinus100, Control::BtnMinus10,
                      Control::BtnPlus10, Control::BtnPlus100, Control::BtnGoToStart, Control::BtnGoToPos,
                      Control::GBEstimatedSpeedOfaWRC, Control::LblSpeedEstimate, Control::LblThrottle})
        display_.setShown(c, true);
}

void PlaybackController::showThrottle(int32_t throttleState) {
    const std::optional<ThrottleLamp> lamp = throttleLampFor(throttleState);
    if (!lamp) return;
    display_.setShown(Control::ImgThrottleGreen, *lamp == ThrottleLamp::Green);
    display_.setShown(Control::ImgThrottleYellow, *lamp == ThrottleLamp::Yellow);
    display_.setShown(Control::ImgTrottleRed, *lamp == ThrottleLamp::Red);
}

void PlaybackController::seekPlayers(int32_t videoTimeMs) {
    main_.seekMs(videoPosition(videoTimeMs));
    if (camera2Shown()) camera2_->seekMs(videoPosition(videoTimeMs));
}

void PlaybackController::playPlayers() {
    main_.play();
    if (camera2Shown()) camera2_->play();
}

void PlaybackController::showCamera2Caption() {
    const int64_t second = camera2_ ? camera2_->positionMs() : 0;
    display_.setCamera2Caption("MP1: " + std::to_string(main_.positionMs()) +
                               "  MP2: " + std::to_string(second));
}

// --- Opening a stage -----------------------------------------------------------

void PlaybackController::openMeasuredData() {
    PlaybackState& s = app_.playback;
    record_ = MeasuredDataRecord{};
    const std::string path =
        Companion::locate(Companion::companionFile(app_.stage.videoFile, "twV"), eventFolder_);
    std::string error;
    if (path.empty() || !app_.data.open(path, &error)) {
        if (!path.empty()) display_.showMessage(error);
        app_.data.close();
        ProfileFile::writeBool(kRalvioIni, kVideo, kWrcPaceKey, false);
        s.dataIndex = PlaybackState::kNoData;
        return;
    }
    showWrcPaceMode(ProfileFile::readBool(kRalvioIni, kVideo, kWrcPaceKey, false));
    showDataControls();

    const std::string tablePath = EventFiles::path(eventFolder_, TimeTable::kFileName);
    if (!app_.timeTable.build(
            app_.data, app_.stage, tablePath, [this](const std::string& text) { display_.showMessage(text); },
            &error))
        display_.showMessage(error);

    s.dataIndex = StageStartIndex(app_.stage, app_.timeTable.count());
    showTrip();
    if (display_.isWindowShown(Window::FrmStageMap)) {
        display_.showWindow(Window::FrmStageMap);
        display_.drawTrace();
    }
    readTableTime(s.dataIndex);
    display_.setTripReading(std::to_string(tripMeterFirstReading(s.dataIndex, app_.stage)));
    display_.showWindow(Window::FrmTrip1);
    readRecord(s.dataIndex);
}

void PlaybackController::openNotes(bool atPlay) {
    const std::string path =
        Companion::locate(Companion::companionFile(app_.stage.videoFile, "twn"), eventFolder_);
    if (path.empty()) return;
    display_.openNotesFile(path);
    display_.resyncNoteCursors();
    if (!atPlay) return;
    const int32_t trip = app_.playback.currentTrip + 1;
    if (display_.isWindowShown(Window::FrmNotes)) {
        display_.showDueNotes(trip);
        display_.repaintNotes();
    }
    if (app_.stage.raceModeNotes() && noteSoundOn()) display_.callDueNotes(trip, true);
}

void PlaybackController::openMainVideo() {
    if (!main_.open(videoPath())) display_.showMessage(main_.errorText());
    const Rect area = videoAreaFor(display_.mainClientSize(), app_.stage.hideLowerPercent);
    display_.placeVideoArea(area);
    main_.setDisplayRect(0, 0, area.width, area.height);
}

// The second video in its window (the caller has checked that it is wanted and exists).
void PlaybackController::openCamera2Video() {
    const std::string path =
        Companion::locate(Companion::secondCameraVideo(app_.stage.videoFile), eventFolder_);
    display_.showWindow(Window::FrmCamera2);
    if (!camera2_->open(path)) display_.showMessage(camera2_->errorText());
    const Size client = display_.camera2ClientSize();
    const Rect area{1, 1, std::max(0, client.width - 5), std::max(0, client.height - 5)};
    display_.placeCamera2VideoArea(area);
    camera2_->setDisplayRect(0, 0, area.width, area.height);
}

void PlaybackController::setStartPosition() {
    if (hasData() && record_.videoTimeMs >= 0) {
        if (camera2Shown()) camera2_->seekMs(record_.videoTimeMs);
        main_.seekMs(record_.videoTimeMs);
        return;
    }
    if (hasData()) display_.showMessage(kIllegalStartLocationMessage);
    if (camera2Shown()) camera2_->seekMs(0);
    main_.seekMs(0);
}

void PlaybackController::applyPendingPosition(bool dataOpened) {
    const int32_t position = ProfileFile::readInt(kRalvioIni, kVideo, kPositionKey, kNoPosition);
    if (position != kNoPosition) {
        const int32_t i = RecordOfDisplayPosition(position, app_.stage);
        if (dataOpened && i >= 0 && i < recordCount()) {
            main_.play();
            goToRecord(i);
            pauseIfPlaying(main_);
            setPlayState(PlayState::Resume);
        }
    }
    ProfileFile::writeInt(kRalvioIni, kVideo, kPositionKey, kNoPosition);
}

void PlaybackController::startStageVideo() {
    setPlayState(PlayState::Play);
    display_.setShown(Control::BtnPlay, true);
    if (!readSelectedStage()) return;
    display_.setShown(Control::ListBox1, false);

    bool dataOpened = false;
    const std::string video = videoPath();
    if (video.empty()) {
        display_.setShown(Control::BtnPlay, false);
        display_.showMessage(kNoVideoMessage);
        // Nothing of another stage's data may be played on with this stage.
        app_.playback.dataIndex = PlaybackState::kNoData;
    } else {
        display_.setWindowHints(kGoToPositionHint);
        openMeasuredData();
        dataOpened = hasData();
        openNotes(false);
        openMainVideo();
        const bool showSecond = ProfileFile::readBool(kRalvioIni, kVideo, kShowSecondCameraKey, false);
        if (camera2_ && showSecond &&
            !Companion::locate(Companion::secondCameraVideo(app_.stage.videoFile), eventFolder_).empty())
            openCamera2Video();
        else
            display_.hideWindow(Window::FrmCamera2);
        setVideoVolume(main_, 0);
        setStartPosition();

        // The first picture, paused.
        display_.setShown(Control::Animate1, false);
        main_.play();
        display_.setShown(Control::Animate1, true);
        display_.setShown(Control::ImgIntro, false);
        pauseIfPlaying(main_);
        if (camera2Shown()) {
            display_.setCamera2VideoShown(false);
            camera2_->play();
            display_.setCamera2VideoShown(true);
            pauseIfPlaying(*camera2_);
        }
    }
    showCamera2Caption();
    applyPendingPosition(dataOpened);
}

// --- The play button -------------------------------------------------------------

void PlaybackController::playClicked() {
    PlaybackState& s = app_.playback;
    switch (s.playState) {
        case PlayState::Pause:
            setPlayState(PlayState::Resume);
            main_.stop();
            if (camera2Shown()) camera2_->stop();
            display_.setTimerEnabled(Timer::TimerUpdateRate, false);
            break;

        case PlayState::Resume:
            setPlayState(PlayState::Pause);
            if (display_.isShown(Control::ImgSpeedProfile)) restartPaceClock();
            if (camera2Shown()) camera2_->play();
            main_.play();
            display_.setTimerEnabled(Timer::TimerUpdateRate, true);
            display_.setTimerEnabled(Timer::TimerPlaceTorvaLogga, true);
            display_.placeAndShowLogo();
            break;

        case PlayState::Play: {
            s.trip2Selected = true;
            s.tripLabelHeld = false;
            s.trip1Base = 0;
            s.trip2Base = 0;
            display_.setTimerEnabled(Timer::TimerPlaceTorvaLogga, true);
            setPlayState(PlayState::Pause);
            if (!readSelectedStage()) {
                setPlayState(PlayState::Play);
                break;
            }
            display_.setShown(Control::ListBox1, false);
            display_.setWindowHints(kGoToPositionHint);
            openMeasuredData();
            openNotes(true);
            openMainVideo();
            const bool showSecond = ProfileFile::readBool(kRalvioIni, kVideo, kShowSecondCameraKey, false);
            if (camera2_ && showSecond &&
                !Companion::locate(Companion::secondCameraVideo(app_.stage.videoFile), eventFolder_).empty())
                openCamera2Video();
            setVideoVolume(main_, 0);
            setStartPosition();
            s.tickOrigin = clock_();
            playPlayers();
            display_.placeAndShowLogo();
            display_.setTimerEnabled(Timer::TimerUpdateRate, true);
            display_.setShown(Control::Animate1, true);
            display_.setShown(Control::ImgIntro, false);
            break;
        }
    }
    display_.focusMainWindow();
}

void PlaybackController::resetForStageChange() {
    display_.setTimerEnabled(Timer::TimerUpdateRate, false);
    display_.setTimerEnabled(Timer::TimerPlaceTorvaLogga, false);
    main_.close();
    if (camera2Shown()) camera2_->close();
    setPlayState(PlayState::Play);
}

// --- The loop ---------------------------------------------------------------------

void PlaybackController::timerTick() {
    display_.setTimerEnabled(Timer::TimerUpdateRate, false);
    if (app_.playback.dataIndex >= 0) playbackTick();
    display_.setTimerEnabled(Timer::TimerUpdateRate, true);
}

void PlaybackController::playbackTick() {
    PlaybackState& s = app_.playback;
    const int32_t n = recordCount();
    showCamera2Caption();

    // WRC pace: the time table leads and the video follows the record.
    if (s.wrcPace && s.playState != PlayState::Resume) {
        bool moved = false;
        const uint32_t clock = clock_() - s.tickOrigin;  // wraps with the tick count
        while (s.dataIndex + 1 < n && static_cast<int64_t>(s.tableTimeMs) < static_cast<int64_t>(clock)) {
            s.dataIndex += 1;
            readTableTime(s.dataIndex);
            moved = true;
        }
        readRecord(s.dataIndex);
        if (moved) {
            if (camera2Shown()) {
                camera2_->seekMs(videoPosition(record_.videoTimeMs));
                camera2_->play();
            }
            main_.seekMs(videoPosition(record_.videoTimeMs));
            main_.play();
        }
    }
    showTableTime();
    if (s.dataIndex >= n - 1) return;

    readRecord(s.dataIndex);
    showTrip();

    // The video leads: catch up with its position. The last record is never
    // read here; the buffer then keeps record N - 2.
    const int64_t position = main_.positionMs();
    const int64_t offset = display_.syncOffsetMs();
    while (position > static_cast<int64_t>(record_.videoTimeMs) + offset) {
        s.dataIndex += 1;
        if (s.dataIndex < n - 1)
            readRecord(s.dataIndex);
        else
            break;
    }

    if (s.lastTickIndex <= s.flyingFinishIndex && s.flyingFinishIndex < s.dataIndex &&
        flagShown(app_.stage, 2))
        showFlyingFinishFlag();
    s.lastTickIndex = s.dataIndex;

    display_.setSpeedEstimate(speedText(record_.speed, app_.stage.unitFactor));
    showThrottle(record_.throttleState);
    display_.drawRoadAhead();

    if (display_.isWindowShown(Window::FrmStageMap)) {
        readRecord(s.dataIndex);
        display_.extendStageMapTrail(record_.mapX, record_.mapY);
    }
    if (display_.isWindowShown(Window::FrmAltPlot)) {
        readRecord(s.dataIndex);
        if (record_.altPlotX > 0)
            display_.extendProfileTrail(Profile::AltPlot, record_.altPlotX, record_.altPlotY);
    }
    if (display_.isWindowShown(Window::FrmSpeedProfile)) {
        readRecord(s.dataIndex);
        if (record_.speedPlotX > 0)
            display_.extendProfileTrail(Profile::SpeedProfile, record_.speedPlotX, record_.speedPlotY);
    }
    if (display_.isWindowShown(Window::FrmGPS)) {
        readRecord(s.dataIndex);
        display_.updateGps(s.dataIndex, record_);
    }
    if (display_.isWindowShown(Window::FrmNotes)) display_.showDueNotes(s.currentTrip);
    if (app_.stage.raceModeNotes() && noteSoundOn()) display_.callDueNotes(s.currentTrip, false);
    if (display_.isWindowShown(Window::FrmRoadBook)) display_.roadBookAdvance();
    readRecord(s.dataIndex);
}

void PlaybackController::goToRecord(int32_t i) {
    PlaybackState& s = app_.playback;
    const int32_t n = recordCount();
    if (n <= 0) return;
    i = std::clamp(i, 0, n - 1);
    readRecord(i);
    s.dataIndex = i;
    restartPaceClock();
    seekPlayers(record_.videoTimeMs);
    showTrip();

    if (display_.isWindowShown(Window::FrmStageMap)) {
        display_.showWindow(Window::FrmStageMap);
        display_.drawTrace();
        display_.drawTraceProgress(s.dataIndex);
    }
    const std::pair<Window, Profile> profiles[] = {{Window::FrmAltPlot, Profile::AltPlot},
                                                   {Window::FrmSpeedProfile, Profile::SpeedProfile}};
    for (const auto& [window, profile] : profiles) {
        if (!display_.isWindowShown(window)) continue;
        display_.showWindow(window);
        display_.drawProfile(profile);
        display_.drawProfileProgress(profile, s.dataIndex);
    }
    // Seeking stopped the players; in WRC pace the next tick restarts them.
    if (!s.wrcPace && s.playState == PlayState::Pause) playPlayers();

    if (!Companion::locate(Companion::companionFile(app_.stage.videoFile, "twn"), eventFolder_).empty()) {
        display_.resyncNoteCursors();
        if (display_.isWindowShown(Window::FrmNotes)) display_.showDueNotes(s.currentTrip + 1);
        if (app_.stage.raceModeNotes() && noteSoundOn()) display_.callDueNotes(s.currentTrip + 1, true);
    }
    if (display_.isWindowShown(Window::FrmRoadBook)) display_.roadBookRestart();
    playbackTick();
    display_.focusMainWindow();
}

// --- Readouts and flags ---------------------------------------------------------------

void PlaybackController::showTrip() {
    if (const std::optional<std::string> text = updateTrip(app_.playback, app_.stage))
        display_.setTripReading(*text);
}

void PlaybackController::showTableTime() {
    readTableTime(app_.playback.dataIndex);
    display_.setTotalTime(formatTableTime(app_.playback.tableTimeMs));
}

void PlaybackController::showFlyingFinishFlag() {
    display_.setShown(Control::ImgFF, true);
    display_.setTimerEnabled(Timer::TimerStartFF, true);
    display_.setShown(Control::Animate1, false);
}

void PlaybackController::showStartFlag() {
    display_.setShown(Control::ImgStart, true);
    display_.setTimerEnabled(Timer::TimerStartFF, true);
    display_.setShown(Control::Animate1, false);
}

void PlaybackController::flagTimerFired() {
    display_.setTimerEnabled(Timer::TimerStartFF, false);
    display_.setShown(Control::ImgStart, false);
    display_.setShown(Control::ImgFF, false);
    display_.setShown(Control::Animate1, true);
    if (app_.playback.playState != PlayState::Resume || !hasData() || recordCount() <= 0) return;
    // A paused picture is only repainted by moving: 30 records on (limited to the
    // last record), then once more at the record reached.
    goToRecord(static_cast<int32_t>(std::min<int64_t>(
        static_cast<int64_t>(app_.playback.dataIndex) + kFlagReplayRecords, recordCount() - 1)));
    goToRecord(app_.playback.dataIndex);
}

// --- Jumps -------------------------------------------------------------------------------

void PlaybackController::jumpBack(int32_t k) {
    if (!hasData() || recordCount() <= 0) return;
    const int64_t target = static_cast<int64_t>(app_.playback.dataIndex) - JumpRecords(k, app_.stage);
    app_.playback.dataIndex = static_cast<int32_t>(std::max<int64_t>(0, target));
    goToRecord(app_.playback.dataIndex);
}

void PlaybackController::jumpForward(int32_t k) {
    if (!hasData()) return;
    const int64_t target = static_cast<int64_t>(app_.playback.dataIndex) + JumpRecords(k, app_.stage);
    if (target >= 0 && target < recordCount()) goToRecord(static_cast<int32_t>(target));
}

void PlaybackController::minus100Clicked() {
    jumpBack(100);
}
void PlaybackController::minus10Clicked() {
    jumpBack(10);
}
void PlaybackController::plus10Clicked() {
    jumpForward(10);
}
void PlaybackController::plus100Clicked() {
    jumpForward(100);
}

void PlaybackController::goToStartClicked() {
    if (recordCount() <= 0) return;
    goToRecord(StageStartIndex(app_.stage, app_.timeTable.count()));
    if (app_.playback.playState != PlayState::Play && flagShown(app_.stage, 1)) showStartFlag();
}

void PlaybackController::goToPosClicked() {
    const std::string answer = display_.inputBox("Go to position", "Position (meter, no decimal)", "0");
    const int32_t position = DigitsToInt(answer);
    const int32_t i = RecordOfDisplayPosition(position, app_.stage);
    if (i >= 0 && i < recordCount()) goToRecord(i);
    if (app_.stage.tripAtStartOfStage == Round(TripOfRecord(i, app_.stage)) && flagShown(app_.stage, 1))
        showStartFlag();
}

// --- WRC pace ------------------------------------------------------------------------------

void PlaybackController::wrcPaceOutClicked() {
    showWrcPaceMode(true);
    display_.setShown(Control::LblTotTime, true);
    display_.setShown(Control::LblTotTime1, true);
    ProfileFile::writeBool(kRalvioIni, kVideo, kWrcPaceKey, true);
    restartPaceClock();
}

void PlaybackController::wrcPaceInClicked() {
    showWrcPaceMode(false);
    display_.setShown(Control::LblTotTime, false);
    display_.setShown(Control::LblTotTime1, false);
    ProfileFile::writeBool(kRalvioIni, kVideo, kWrcPaceKey, false);
    restartPaceClock();
    if (app_.playback.playState == PlayState::Pause) playPlayers();
}

}  // namespace ralvio
