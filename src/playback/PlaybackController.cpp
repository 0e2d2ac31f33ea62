#include "playback/PlaybackController.h"

#include <algorithm>

#include "catalogue/StageFile.h"
#include "common/Numbers.h"
#include "common/SettingsKeys.h"
#include "data/TripRules.h"
#include "platform/MediaPlayer.h"
#include "platform/TickCount.h"
#include "platform/UserDialogs.h"
#include "playback/FollowingVideo.h"
#include "playback/Instruments.h"
#include "playback/MainWindowView.h"
#include "playback/Readouts.h"
#include "playback/StageOpening.h"
#include "playback/VideoArea.h"
#include "session/AppState.h"

namespace ralvio {

namespace {

// Position p of the stage flags holds '0' (the flag is shown).
bool flagShown(const StageRecord& stage, std::size_t p) {
    // Positions count from 0 and a string too short for p means not shown: "110" shows the flag at
    // position 2, "11" does not.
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

// An empty clock falls back to the system tick count; passing one lets the caller supply the time.
PlaybackController::PlaybackController(AppState& app, MediaPlayer& video, MainWindowView& view,
                                       UserDialogs& dialogs, Instruments& instruments, Clock clock)
    : app_(app),
      video_(video),
      view_(view),
      dialogs_(dialogs),
      instruments_(instruments),
      clock_(clock ? std::move(clock) : Clock(&TickCount::now)) {}

// --- Helpers -----------------------------------------------------------------

int32_t PlaybackController::recordCount() const {
    // Closed data counts as 0 records, so range checks against this refuse any index.
    return app_.stage.data.isOpen() ? app_.stage.data.count() : 0;
}

bool PlaybackController::followerShown() const {
    return follower_ != nullptr && follower_->following();
}

// Skips the read while the buffer already holds record i and the data's change count is the same,
// so repeated calls within a tick are cheap. A changed count forces a fresh read of the same
// index.
bool PlaybackController::readRecord(int32_t i) {
    const uint64_t changes = app_.stage.data.changeCount();
    if (i == recordIndex_ && changes == recordChanges_) return true;
    if (!app_.stage.data.read(i, record_)) return false;
    recordIndex_ = i;
    recordChanges_ = changes;
    return true;
}

void PlaybackController::readTableTime(int32_t i) {
    app_.transport.tableTimeMs = app_.stage.timeTable.entry(i);
}

// The WRC-pace clock continues from the current record's table time.
void PlaybackController::restartPaceClock() {
    readTableTime(app_.transport.dataIndex);
    // Example: at tick 10000 with a table time of 4000 the origin becomes 6000, so the next tick's
    // clock_() - tickOrigin starts at 4000 and runs on from there.
    app_.transport.tickOrigin = clock_() - static_cast<uint32_t>(app_.transport.tableTimeMs);
}

// The result refers to record_ itself and does not copy it: a later readRecord changes what it
// shows, so it is meant for use during the call it is passed to.
PlaybackPosition PlaybackController::position() const {
    return {app_.transport.dataIndex, app_.trip.currentTrip, record_};
}

void PlaybackController::setPlayState(PlayState state) {
    app_.transport.playState = state;
    view_.showPlayState(state);
}

void PlaybackController::setVideoVolume(MediaPlayer& player, int volume) {
    player.setVolume(volume);
}

bool PlaybackController::readSelectedStage() {
    const StageFile::Result result =
        StageFile::readStageRecord(app_.stage.eventFolder, app_.selection.index, app_.stage.record);
    if (!result.ok) {
        dialogs_.showMessage(result.message);
        return false;
    }
    view_.showStageCaptions();
    return true;
}

// Sets the mode and its toggle but does not save it; setWrcPace does the saving, while
// openMeasuredData uses this to apply the saved choice.
void PlaybackController::showWrcPace(bool on) {
    app_.transport.wrcPaceOn = on;
    view_.showWrcPaceToggle(on);
}

// Leaves playersRunning_ false, which followPace takes to mean that the picture stands at the
// target of a jump. Whoever wants the video to run on must call playPlayers afterwards.
void PlaybackController::seekPlayers(int32_t videoTimeMs) {
    video_.seekMs(videoPosition(videoTimeMs));
    if (followerShown()) follower_->seekVideo(videoPosition(videoTimeMs));
    playersRunning_ = false;
}

void PlaybackController::playPlayers() {
    video_.play();
    if (followerShown()) follower_->playVideo();
    playersRunning_ = true;
}

void PlaybackController::setPlayersSpeed(double speed) {
    video_.setSpeed(speed);
    if (followerShown()) follower_->setVideoSpeed(speed);
}

// --- Opening a stage -----------------------------------------------------------

void PlaybackController::openMeasuredData(StageOpening& opening) {
    TransportState& t = app_.transport;
    StageSession& stage = app_.stage;
    record_ = MeasuredDataRecord{};
    recordIndex_ = -1;
    const FileOpening data = opening.openMeasuredData();
    if (!data.opened) {
        // A stage without data plays its video alone; one whose data cannot be read says so.
        if (data.found) dialogs_.showMessage(data.error);
        Settings::write(Settings::kWrcPace, false);
        t.wrcPaceOn = false;
        instruments_.dataOpened(nullptr);
        return;
    }
    showWrcPace(Settings::read(Settings::kWrcPace));
    view_.showDataControls(true);
    opening.rebuildTimeTable();

    showTrip();
    readTableTime(t.dataIndex);
    readRecord(t.dataIndex);
    // This stage's own readings from its first record, not the last stage's.
    view_.showSpeed(speedText(record_.speed, stage.record.unitFactor));
    view_.showThrottleLamp(throttleLampFor(record_.throttleState));
    view_.showTotalTimeValue(formatTableTime(t.tableTimeMs));
    const PlaybackPosition atStart = position();
    instruments_.dataOpened(&atStart);
}

void PlaybackController::openNotes(StageOpening& opening, bool atPlay) {
    const FileOpening notes = opening.openNotes();
    if (!notes.found) return;
    if (!notes.opened) {
        dialogs_.showMessage(notes.error);
        return;
    }
    instruments_.notesOpened(app_.trip.currentTrip, atPlay);
}

void PlaybackController::openMainVideo(const std::string& path) {
    if (!video_.open(path)) dialogs_.showMessage(video_.errorText());
    video_.setSpeed(1.0);
    pace_.reset();
    const QRect area = videoAreaFor(view_.clientSize(), app_.stage.record.hideLowerPercent);
    view_.placeVideoArea(area);
    video_.setDisplayRect(0, 0, area.width(), area.height());
}

// The files, the video and the second camera's; the players at the stage's first record.
void PlaybackController::openStage(StageOpening& opening, bool atPlay) {
    instruments_.stageOpening();
    openMeasuredData(opening);
    openNotes(opening, atPlay);
    openMainVideo(opening.files().video);
    if (follower_ && follower_->available(app_.stage.record.videoFile))
        follower_->openVideo(app_.stage.record.videoFile);
    else if (follower_ && !atPlay)
        follower_->hideWindow();
    setVideoVolume(video_, 0);
    setStartPosition();
}

// Relies on record_ holding the stage start, so openMeasuredData and openMainVideo come first. A
// negative video time is reported and the video starts at 0; a stage without data starts at 0
// silently.
void PlaybackController::setStartPosition() {
    if (app_.transport.hasData() && record_.videoTimeMs >= 0) {
        if (followerShown()) follower_->seekVideo(record_.videoTimeMs);
        video_.seekMs(record_.videoTimeMs);
        return;
    }
    if (app_.transport.hasData()) dialogs_.showMessage(kIllegalStartLocationMessage);
    if (followerShown()) follower_->seekVideo(0);
    video_.seekMs(0);
}

void PlaybackController::applyPendingPosition(bool dataOpened) {
    const int32_t position = Settings::read(Settings::kPosition);
    if (position != Settings::kNoPosition) {
        const int32_t i = RecordOfDisplayPosition(position, app_.stage.record);
        if (dataOpened && i >= 0 && i < recordCount()) {
            video_.play();
            goToRecord(i);
            pauseIfPlaying(video_);
            // With Resume the next press of the button continues from this position; with Play it
            // would open the stage again from its start.
            setPlayState(PlayState::Resume);
        }
    }
    // Cleared whether or not the jump took place, so a position that did not fit this stage is not
    // tried on the next one.
    Settings::write(Settings::kPosition, Settings::kNoPosition);
}

void PlaybackController::startStageVideo() {
    setPlayState(PlayState::Play);
    view_.showPlayButton(true);
    if (!readSelectedStage()) return;
    view_.showDescription(nullptr);

    StageOpening opening(app_, dialogs_);
    bool dataOpened = false;
    if (opening.files().video.empty()) {
        view_.showPlayButton(false);
        dialogs_.showMessage(kNoVideoMessage);
        // Nothing of another stage's data may be played on with this stage.
        app_.transport.dataIndex = TransportState::kNoData;
        instruments_.dataOpened(nullptr);
    } else {
        openStage(opening, false);
        dataOpened = app_.transport.hasData();

        // The first picture, paused.
        video_.play();
        view_.showVideoPicture();
        pauseIfPlaying(video_);
        if (followerShown()) follower_->showFirstPicture();
    }
    instruments_.videoPositionShown(video_.positionMs());
    applyPendingPosition(dataOpened);
}

// --- The play button -------------------------------------------------------------

void PlaybackController::playPauseResume() {
    TransportState& t = app_.transport;
    switch (t.playState) {
        case PlayState::Pause:
            setPlayState(PlayState::Resume);
            video_.stop();
            if (followerShown()) follower_->stopVideo();
            playersRunning_ = false;
            view_.runTickTimer(false);
            // A tick shows the trip it started at; standing still, the meter reads
            // where the record is, so the next jump moves it by just its length.
            if (app_.transport.hasData()) showTrip();
            break;

        case PlayState::Resume:
            setPlayState(PlayState::Pause);
            if (app_.available.speedProfile) restartPaceClock();
            if (followerShown()) follower_->playVideo();
            video_.play();
            playersRunning_ = true;
            view_.runTickTimer(true);
            view_.runLogoTimer(true);
            view_.showLogo();
            break;

        case PlayState::Play: {
            app_.trip.trip2Selected = true;
            app_.trip.tripLabelHeld = false;
            app_.trip.trip1Base = 0;
            app_.trip.trip2Base = 0;
            view_.runLogoTimer(true);
            setPlayState(PlayState::Pause);
            if (!readSelectedStage()) {
                setPlayState(PlayState::Play);
                break;
            }
            view_.showDescription(nullptr);
            StageOpening opening(app_, dialogs_);
            openStage(opening, true);
            t.tickOrigin = clock_();
            playPlayers();
            view_.showLogo();
            view_.runTickTimer(true);
            view_.showVideoPicture();
            break;
        }
    }
    view_.takeFocus();
}

void PlaybackController::stopForStageChange() {
    view_.runTickTimer(false);
    view_.runLogoTimer(false);
    video_.close();
    if (followerShown()) follower_->closeVideo();
    // The next press of the button then goes through the full opening of a stage instead of
    // resuming the closed video.
    setPlayState(PlayState::Play);
}

// --- The loop ---------------------------------------------------------------------

void PlaybackController::tickTimerFired() {
    // The timer is off while the tick works, so a slow tick cannot be overtaken by the next one.
    view_.runTickTimer(false);
    if (app_.transport.hasData()) playbackTick();
    view_.runTickTimer(true);
}

void PlaybackController::playbackTick() {
    TransportState& t = app_.transport;
    const int32_t n = recordCount();
    int64_t videoMs = video_.positionMs();
    instruments_.videoPositionShown(videoMs);

    // WRC pace: the time table leads and the video follows the record.
    if (t.wrcPaceOn && t.playState != PlayState::Resume) {
        bool moved = false;
        const uint32_t clock = clock_() - t.tickOrigin;  // wraps with the tick count
        while (t.dataIndex + 1 < n && static_cast<int64_t>(t.tableTimeMs) < static_cast<int64_t>(clock)) {
            t.dataIndex += 1;
            readTableTime(t.dataIndex);
            moved = true;
        }
        readRecord(t.dataIndex);
        // The catch-up below then goes by where the clock has the car, which the
        // picture follows within a frame, so it leaves the record to the clock.
        videoMs = followPace(clock, videoMs, moved);
    }
    showTableTime();
    if (t.dataIndex >= n - 1) return;

    readRecord(t.dataIndex);
    showTrip();

    // The video leads: catch up with its position. The last record is never
    // read here; the buffer then keeps record N - 2.
    const int64_t offset = t.syncOffsetMs;
    while (videoMs > static_cast<int64_t>(record_.videoTimeMs) + offset) {
        t.dataIndex += 1;
        if (t.dataIndex < n - 1)
            readRecord(t.dataIndex);
        else
            break;
    }

    if (t.lastTickIndex <= t.flyingFinishIndex && t.flyingFinishIndex < t.dataIndex &&
        flagShown(app_.stage.record, 2))
        showFlag(Flag::FlyingFinish);
    t.lastTickIndex = t.dataIndex;

    showRecordReadings();

    // Road ahead, trails, GPS, notes, calls and road book see the current record.
    readRecord(t.dataIndex);
    instruments_.ticked(position());
}

// Every jump ends here. The index is set before restartPaceClock, showTrip and position(), which
// all read it; setting it later would restart the clock at the old record.
void PlaybackController::goToRecord(int32_t i) {
    TransportState& t = app_.transport;
    const int32_t n = recordCount();
    if (n <= 0) return;
    i = std::clamp(i, 0, n - 1);
    readRecord(i);
    t.dataIndex = i;
    restartPaceClock();
    seekPlayers(record_.videoTimeMs);
    showTrip();
    instruments_.jumped(position());
    // Seeking stopped the players; in WRC pace the next tick restarts them.
    if (!t.wrcPaceOn && t.playState == PlayState::Pause) playPlayers();
    instruments_.cursorsRestarted(position());
    // Refreshes the readouts at once, as the tick timer may be off. In WRC pace the clock was just
    // set to this record's table time, so the picture stands until the clock passes it.
    playbackTick();
    view_.takeFocus();
}

void PlaybackController::seekFromView(int32_t i) {
    // A stage not yet started counts as paused from here on, so the play button continues at the
    // picked place instead of opening the stage from its start.
    if (app_.transport.playState == PlayState::Play) setPlayState(PlayState::Resume);
    goToRecord(i);
}

// --- Readouts and flags ---------------------------------------------------------------

void PlaybackController::showTrip() {
    // No text from updateTrip means the meter keeps its present reading.
    if (const std::optional<std::string> text =
            updateTrip(app_.trip, app_.transport.dataIndex, app_.stage.record))
        instruments_.tripShown(*text);
}

void PlaybackController::showTableTime() {
    readTableTime(app_.transport.dataIndex);
    view_.showTotalTimeValue(formatTableTime(app_.transport.tableTimeMs));
}

void PlaybackController::showFlag(Flag flag) {
    view_.showFlag(flag);
    view_.runFlagTimer(true);
}

void PlaybackController::flagTimerFired() {
    view_.runFlagTimer(false);
    view_.showFlag(std::nullopt);
    // Only a paused video needs the repaint below; a running one draws its next picture by itself.
    if (app_.transport.playState != PlayState::Resume || !app_.transport.hasData() || recordCount() <= 0)
        return;
    // A paused picture is only repainted by moving: 30 records on (limited to the
    // last record), then once more at the record reached.
    goToRecord(static_cast<int32_t>(std::min<int64_t>(
        static_cast<int64_t>(app_.transport.dataIndex) + kFlagReplayRecords, recordCount() - 1)));
    goToRecord(app_.transport.dataIndex);
}

// --- Jumps -------------------------------------------------------------------------------

void PlaybackController::jump(int32_t k) {
    TransportState& t = app_.transport;
    if (!t.hasData() || recordCount() <= 0) return;
    // The length is worked out from the size of k, so both directions use the same rule. The ends
    // differ: 50 records back from record 20 lands on 0, while 50 on from record 980 of 1000 does
    // nothing.
    const int64_t records = JumpRecords(k < 0 ? -k : k, app_.stage.record);
    if (k < 0) {
        t.dataIndex = static_cast<int32_t>(std::max<int64_t>(0, t.dataIndex - records));
        goToRecord(t.dataIndex);
        return;
    }
    const int64_t target = t.dataIndex + records;
    if (target >= 0 && target < recordCount()) goToRecord(static_cast<int32_t>(target));
}

void PlaybackController::goToStart() {
    if (recordCount() <= 0) return;
    goToRecord(StageStartIndex(app_.stage.record, app_.stage.timeTable.count()));
    // The flag is left out while the stage has not been started, although the jump itself is made.
    if (app_.transport.playState != PlayState::Play && flagShown(app_.stage.record, 1)) showFlag(Flag::Start);
}

void PlaybackController::askForPosition() {
    const std::string answer = dialogs_.inputBox("Go to position", "Position (meter, no decimal)", "0");
    goToPosition(DigitsToInt(answer));
}

void PlaybackController::goToPosition(int32_t position) {
    const StageRecord& stage = app_.stage.record;
    const int32_t i = RecordOfDisplayPosition(position, stage);
    if (i >= 0 && i < recordCount()) goToRecord(i);
    // The flag goes by the rounded trip, not by the record index: with a stage start at 1200, a
    // record at 1199.7 shows it too.
    if (stage.tripAtStartOfStage == Round(TripOfRecord(i, stage)) && flagShown(stage, 1))
        showFlag(Flag::Start);
}

// --- WRC pace ------------------------------------------------------------------------------

void PlaybackController::setWrcPace(bool on) {
    showWrcPace(on);
    view_.showTotalTime(on);
    // Saved so that the next stage opened starts in the same mode.
    Settings::write(Settings::kWrcPace, on);
    // The clock takes over from the record the video has reached; an old origin would make the
    // record leap.
    restartPaceClock();
    if (!on) {
        setPlayersSpeed(1.0);
        pace_.reset();
    }
    // After a jump in WRC pace the players may be standing, waiting for a tick to start them. With
    // the mode off no tick does so, so they are started here.
    if (!on && app_.transport.playState == PlayState::Pause) playPlayers();
}

// --- The sync tools ---------------------------------------------------------------------

// Steps back while the video stands before the record's corrected time, then on
// while it stands after it; a record that cannot be read is not stepped onto.
bool PlaybackController::stepToVideo(int32_t offsetMs) {
    TransportState& t = app_.transport;
    const int32_t n = recordCount();
    if (!t.hasData() || n <= 0 || !video_.isOpen()) return false;
    t.dataIndex = std::min(t.dataIndex, n - 1);
    const int32_t from = t.dataIndex;
    if (!readRecord(t.dataIndex)) return false;
    const int64_t videoMs = video_.positionMs();
    const int64_t offset = offsetMs;
    while (videoMs < record_.videoTimeMs + offset && t.dataIndex > 0 && readRecord(t.dataIndex - 1))
        t.dataIndex -= 1;
    while (videoMs > record_.videoTimeMs + offset && t.dataIndex < n - 1 && readRecord(t.dataIndex + 1))
        t.dataIndex += 1;
    return t.dataIndex != from;
}

void PlaybackController::showRecordReadings() {
    view_.showSpeed(speedText(record_.speed, app_.stage.record.unitFactor));
    if (const std::optional<ThrottleLamp> lamp = throttleLampFor(record_.throttleState))
        view_.showThrottleLamp(lamp);
}

void PlaybackController::matchRecordToVideo(int32_t offsetMs) {
    if (!stepToVideo(offsetMs)) return;
    // Set as a jump sets it: the WRC-pace clock goes on from here.
    restartPaceClock();
    showTrip();
    showRecordReadings();
    instruments_.recordMatched(position());
}

void PlaybackController::recordsRewritten() {
    TransportState& t = app_.transport;
    const int32_t n = recordCount();
    if (!t.hasData() || n <= 0) return;
    stepToVideo(t.syncOffsetMs);
    t.dataIndex = std::min(t.dataIndex, n - 1);
    readRecord(t.dataIndex);
    restartPaceClock();
    showTrip();
    showRecordReadings();
    instruments_.recordsRewritten(position());
}

// The video where the clock has the car, by its speed: seeked only when its
// picture is more than a frame off. After a jump it stands until the clock
// moves the record on. Returns where the clock has the car in the video.
int64_t PlaybackController::followPace(uint32_t clock, int64_t shownMs, bool moved) {
    if (!moved && !playersRunning_) return shownMs;
    const int32_t i = app_.transport.dataIndex;
    const int32_t n = recordCount();
    const TimeTable& table = app_.stage.timeTable;
    // Finding the neighbours and the rate takes several record reads, so they are kept until the
    // record or the data changes; ticks within one record reuse them.
    if (paceSpan_.index != i || paceSpan_.dataChanges != app_.stage.data.changeCount()) {
        // The record before this one, and the rate up to about half a second of table time on.
        constexpr int32_t kRateSpanMs = 500, kRateRecords = 64;
        PaceSpan span;
        span.index = i;
        span.dataChanges = app_.stage.data.changeCount();
        // A buffer of its own, because record_ must go on holding record i, whose video time is
        // used below.
        MeasuredDataRecord r;
        const bool before = i > 0 && app_.stage.data.read(i - 1, r);
        // At the first record both ends of the span are the same, and PaceTargetAt then returns
        // the record's own video time.
        span.tablePrev = before ? table.entry(i - 1) : table.entry(i);
        span.videoPrev = before ? r.videoTimeMs : record_.videoTimeMs;
        // Example: with the record before at 900 and records every 100 ms from 1000, j stops at
        // the one at 1400, 500 ms on. If the video moves 550 ms over that span, the rate is 1.1.
        // At the last record j stays at i and the rate keeps its initial value.
        int32_t j = i;
        while (j + 1 < n && j - i < kRateRecords && table.entry(j) - span.tablePrev < kRateSpanMs) ++j;
        if (j > i && app_.stage.data.read(j, r))
            span.rate = PaceRate(span.videoPrev, r.videoTimeMs, span.tablePrev, table.entry(j));
        paceSpan_ = span;
    }
    const PaceTarget target = PaceTargetAt(clock, paceSpan_.tablePrev, app_.transport.tableTimeMs,
                                           paceSpan_.videoPrev, record_.videoTimeMs, paceSpan_.rate);
    // Example with 40 ms frames and rate 1.0: target 1000 and picture 1060 is within two frames,
    // so the gap counts as -40 and the speed drops to 0.6. At 1100 it would be seeked back
    // instead.
    const PaceStep step = pace_.follow(target, shownMs, video_.frameMs());
    if (step.speed) setPlayersSpeed(*step.speed);
    if (step.seekToMs) {
        // The measured time is added to the aim of the next seek: after one of 120 ms at rate 1.0,
        // the next goes 120 ms past its target.
        const uint32_t before = clock_();
        seekPlayers(static_cast<int32_t>(std::clamp<int64_t>(*step.seekToMs, 0, INT32_MAX)));
        playPlayers();
        pace_.seekTook(clock_() - before);
        return target.videoMs;
    }
    // Reached when the record has moved on after a jump and the picture is close enough to start
    // without a seek.
    if (!playersRunning_) playPlayers();
    return target.videoMs;
}

}  // namespace ralvio
