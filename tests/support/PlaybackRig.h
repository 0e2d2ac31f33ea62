#pragma once
// A playback controller and stage loader wired to scripted players, a recording
// main window, scripted dialogs and recording instruments, with a clock the
// test moves, in an isolated event folder (the current folder).
#include <cstdint>
#include <string>
#include <vector>

#include "playback/Instruments.h"
#include "playback/PlaybackController.h"
#include "playback/StageLoader.h"
#include "session/AppState.h"
#include "support/MeasuredDataBuilder.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingFollower.h"
#include "support/RecordingInstrument.h"
#include "support/RecordingView.h"
#include "support/ScriptedPlayer.h"
#include "support/StageFixture.h"
#include "support/TestSupport.h"

namespace ralvio::test {

struct PlaybackRig {
    PlaybackRig();

    IsolatedEnvironment env;
    AppState app;
    ScriptedPlayer player;
    ScriptedPlayer camera2;
    RecordingFollower follower{camera2};
    RecordingView view;
    RecordingDialogs dialogs;
    // Every instrument hook, in order; `meter` and `map` are the registered instruments.
    std::vector<std::string> log;
    RecordingInstrument meter{"meter", log};
    RecordingInstrument map{"map", log};
    Instruments instruments;
    uint32_t clock = 5000;
    PlaybackController controller{app, player, view, dialogs, instruments, [this] { return clock; }};
    StageLoader loader{app, controller, view, dialogs, instruments};

    std::string file(const std::string& name) const { return env.eventFolder() + "/" + name; }

    // Stages.def with these stages; a stand-in video for each; `data` as the
    // measured data file of stages[0] when it has records.
    void setStages(const std::vector<StageRecord>& stages,
                   const MeasuredDataBuilder& data = MeasuredDataBuilder());
    // One stage with its video and data, selected.
    void setStage(const StageRecord& stage, const MeasuredDataBuilder& data) { setStages({stage}, data); }

    // startStageVideo, then Play.
    void startAndPlay();
    // ms of play: the video and the clock advance by `step`, then the timer ticks.
    void run(int ms, int step = 20);
    // One timer tick after the video and the clock moved by ms.
    void tick(int ms = 20);

    // The lines of the log that start with `prefix` ("map ticked"), then clears the log.
    std::vector<std::string> take(const std::string& prefix = "");
    int logged(const std::string& line) const;

    int32_t index() const { return app.transport.dataIndex; }
    const std::string& caption() const { return view.playCaption; }
    const std::string& tripReading() const { return meter.tripReading; }
};

// N records, dx 1 m: videoTimeMs = videoStart + 40 * i, speed 25 m/s.
MeasuredDataBuilder evenData(int32_t n, int32_t videoStart = 1000);

}  // namespace ralvio::test
