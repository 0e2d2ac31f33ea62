#pragma once
// The playback loop: plays the stage video and keeps the measured data in step
// with it, record by record, or (WRC-pace mode) moves the record on by the time
// table and makes the video follow. It is the Transport: the play button's
// states, the jumps, the flags and the WRC-pace toggle. It shows the main
// window's readouts through MainWindowView and everything else through the
// registered instruments.
//
// All of it runs on the UI thread. The main window calls tickTimerFired() when
// TimerUpdateRate fires and flagTimerFired() when TimerStartFF fires.
#include <cstdint>
#include <functional>
#include <string>

#include "data/MeasuredDataRecord.h"
#include "playback/Instrument.h"
#include "playback/PaceFollower.h"
#include "playback/Transport.h"
#include "session/TransportState.h"

namespace ralvio {

struct AppState;

enum class Flag;
class FollowingVideo;
class Instruments;
class MainWindowView;
class MediaPlayer;
class StageOpening;
class UserDialogs;

class PlaybackController : public Transport {
public:
    using Clock = std::function<uint32_t()>;  // milliseconds, 32 bits, wrapping

    static constexpr const char* kNoVideoMessage = "No video recording present";
    static constexpr const char* kIllegalStartLocationMessage = "Illegal start location on video. Set to 0";
    static constexpr int kFlagReplayRecords = 30;

    // An empty clock means TickCount::now.
    PlaybackController(AppState& app, MediaPlayer& video, MainWindowView& view, UserDialogs& dialogs,
                       Instruments& instruments, Clock clock = {});

    // The second camera, or none.
    void setFollowingVideo(FollowingVideo* video) { follower_ = video; }

    // Transport
    void playPauseResume() override;
    void goToRecord(int32_t i) override;
    void seekFromView(int32_t i) override;
    void jump(int32_t k) override;
    void goToStart() override;
    void goToPosition(int32_t position) override;
    void setWrcPace(bool on) override;
    void matchRecordToVideo(int32_t offsetMs) override;
    void recordsRewritten() override;

    // "Go to pos": asks for a trip and goes there (cancel goes to 0).
    void askForPosition();

    // Opens the selected stage's video and files and shows the first picture, paused,
    // caption "&Play". A pending Video/Position is applied (caption "&Resume") and
    // consumed. Also how a tool that changed the stage's files opens it again.
    void startStageVideo();
    // TimerUpdateRate: the timer is off during the tick, so ticks never overlap.
    void tickTimerFired();
    // One update of the loop; goToRecord runs one after every jump, playing or not.
    void playbackTick();
    // TimerStartFF: ends the flag; while paused, moves 30 records on (limited to the
    // last record) and jumps to the record reached once more, so the picture repaints.
    void flagTimerFired();

    // currentTrip from the record, and the trip meter's reading.
    void showTrip();
    // Stage change: timers off, players closed, caption "&Play".
    void stopForStageChange();
    // Reads the selected stage (StageSelection) into the current stage (captions refreshed).
    // False when Stages.def could not be read; the message is shown.
    bool readSelectedStage();

    static void setVideoVolume(MediaPlayer& player, int volume);

    int32_t recordCount() const;
    // The record of the last read, normally that of dataIndex.
    const MeasuredDataRecord& record() const { return record_; }

private:
    bool followerShown() const;
    bool readRecord(int32_t i);
    void readTableTime(int32_t i);
    void restartPaceClock();
    PlaybackPosition position() const;
    void setPlayState(PlayState state);
    void showWrcPace(bool on);
    void openStage(StageOpening& opening, bool atPlay);
    void openMeasuredData(StageOpening& opening);
    void openNotes(StageOpening& opening, bool atPlay);
    void openMainVideo(const std::string& path);
    void setStartPosition();
    void applyPendingPosition(bool dataOpened);
    void seekPlayers(int32_t videoTimeMs);
    void playPlayers();
    void setPlayersSpeed(double speed);
    int64_t followPace(uint32_t clock, int64_t shownMs, bool moved);
    void showTableTime();
    // The record of dataIndex matched to the video; true when it moved.
    bool stepToVideo(int32_t offsetMs);
    void showRecordReadings();
    void showFlag(Flag flag);

    AppState& app_;
    MediaPlayer& video_;
    MainWindowView& view_;
    UserDialogs& dialogs_;
    Instruments& instruments_;
    FollowingVideo* follower_ = nullptr;
    Clock clock_;
    MeasuredDataRecord record_{};
    // Which record record_ holds, and the file's change count then: a tick
    // asks for the same record several times.
    int32_t recordIndex_ = -1;
    uint64_t recordChanges_ = 0;

    // WRC pace: the video follows the clock by its speed, seeked only when off.
    struct PaceSpan {
        int32_t index = -1;  // the record it was read for
        uint64_t dataChanges = 0;
        int32_t tablePrev = 0;  // table time of the record before
        int32_t videoPrev = 0;  // video time of the record before
        double rate = 1.0;
    };
    PaceFollower pace_;
    PaceSpan paceSpan_;
    bool playersRunning_ = false;  // played since the last seek or stop
};

}  // namespace ralvio
