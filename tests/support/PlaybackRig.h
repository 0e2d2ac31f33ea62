#pragma once
// A playback controller wired to scripted players, a recording display and a
// clock the test moves, in an isolated event folder (the current folder).
#include <cstdint>
#include <string>
#include <vector>

#include "playback/AppState.h"
#include "playback/PlaybackController.h"
#include "support/MeasuredDataBuilder.h"
#include "support/RecordingDisplay.h"
#include "support/ScriptedPlayer.h"
#include "support/StageFixture.h"
#include "support/TestSupport.h"

namespace ralvio::test {

struct PlaybackRig {
    IsolatedEnvironment env;
    AppState app;
    ScriptedPlayer player;
    ScriptedPlayer camera2;
    RecordingDisplay display;
    uint32_t clock = 5000;
    PlaybackController controller{app, player, &camera2, display, [this] { return clock; }};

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

    int32_t index() const { return app.playback.dataIndex; }
    const std::string& caption() const { return display.playCaption; }
};

// N records, dx 1 m: videoTimeMs = videoStart + 40 * i, speed 25 m/s.
MeasuredDataBuilder evenData(int32_t n, int32_t videoStart = 1000);

}  // namespace ralvio::test
