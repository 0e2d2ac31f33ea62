#pragma once
// The playback loop: plays the stage video and keeps the measured data in step
// with it, record by record, or (WRC-pace mode) moves the record on by the time
// table and makes the video follow. Owns the play button's states, the jumps,
// the flags and the readouts; shows everything through PlaybackDisplay.
//
// All of it runs on the UI thread. The display calls timerTick() when
// TimerUpdateRate fires and flagTimerFired() when TimerStartFF fires.
#include <cstdint>
#include <functional>
#include <string>

#include "data/MeasuredDataRecord.h"
#include "playback/AppState.h"
#include "playback/PlaybackDisplay.h"

namespace ralvio {

class MediaPlayer;

class PlaybackController {
public:
    using Clock = std::function<uint32_t()>;  // milliseconds, 32 bits, wrapping

    static constexpr const char* kNoVideoMessage = "No video recording present";
    static constexpr const char* kIllegalStartLocationMessage = "Illegal start location on video. Set to 0";
    static constexpr const char* kGoToPositionHint = "Click to go to position";
    static constexpr int kFlagTimerMs = 100;
    static constexpr int kFlagReplayRecords = 30;

    // camera2 may be null: the stage then never shows a second video.
    // An empty clock means TickCount::now.
    PlaybackController(AppState& app, MediaPlayer& mainPlayer, MediaPlayer* camera2, PlaybackDisplay& display,
                       Clock clock = {});

    // Folder of Stages.def and of relative video paths; "" is the current folder.
    void setEventFolder(const std::string& folder) { eventFolder_ = folder; }
    const std::string& eventFolder() const { return eventFolder_; }

    // Opens the selected stage's video and files and shows the first picture, paused,
    // caption "&Play". A pending Video/Position is applied (caption "&Resume") and consumed.
    void startStageVideo();
    // BtnPlayClick: start ("&Play"), pause ("P&ause") or resume ("&Resume").
    void playClicked();
    // TimerUpdateRateTimer: the timer is off during the tick, so ticks never overlap.
    void timerTick();
    // One update of the loop (also run by goToRecord while paused).
    void playbackTick();
    // Makes record i current and shows it everywhere. i is limited to the data.
    void goToRecord(int32_t i);

    void showTrip();
    void showTableTime();
    void showFlyingFinishFlag();
    void showStartFlag();
    // TimerStartFFTimer: ends the flag; while paused, moves 30 records on (limited
    // to the last record) to repaint the picture.
    void flagTimerFired();

    void minus100Clicked();
    void minus10Clicked();
    void plus10Clicked();
    void plus100Clicked();
    void goToStartClicked();
    void goToPosClicked();

    void wrcPaceOutClicked();  // turns the WRC-pace mode on
    void wrcPaceInClicked();   // turns it off

    static void setVideoVolume(MediaPlayer& player, int volume);

    // ResetStageView's playback part: timers off, players closed, caption "&Play".
    void resetForStageChange();
    // ReadStageRecord of the stage list's selection (captions refreshed). False when
    // Stages.def could not be read; the message is shown.
    bool readSelectedStage();

    // The profile and map windows set "&Resume" before their goToRecord while "&Play".
    void setPlayState(PlayState state);
    PlayState playState() const { return app_.playback.playState; }

    int32_t recordCount() const;
    // The record of the last read, normally that of dataIndex.
    const MeasuredDataRecord& record() const { return record_; }
    // The stage's video as a path to open here ("" when it has none).
    std::string videoPath() const;
    PlaybackDisplay& display() { return display_; }
    MediaPlayer& mainPlayer() { return main_; }
    uint32_t now() const { return clock_(); }

private:
    bool camera2Shown() const;
    bool noteSoundOn() const;
    bool readRecord(int32_t i);
    void readTableTime(int32_t i);
    void restartPaceClock();
    void openMeasuredData();
    void openNotes(bool atStart);
    void openMainVideo();
    void openCamera2Video();
    void setStartPosition();
    void applyPendingPosition(bool dataOpened);
    void showCamera2Caption();
    void showWrcPaceMode(bool on);
    void showDataControls();
    void showThrottle(int32_t throttleState);
    void seekPlayers(int32_t videoTimeMs);
    void playPlayers();
    void jumpBack(int32_t k);
    void jumpForward(int32_t k);
    bool hasData() const;

    AppState& app_;
    MediaPlayer& main_;
    MediaPlayer* camera2_;
    PlaybackDisplay& display_;
    Clock clock_;
    std::string eventFolder_;
    MeasuredDataRecord record_{};
};

// Animate1's place in the main window: left 180, top 30, reaching below the
// client area by the hidden share of the picture (hideLowerPercent limited to 0..90).
Rect videoAreaFor(Size client, int32_t hideLowerPercent);

}  // namespace ralvio
