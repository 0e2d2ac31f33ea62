// The loop with the real libmpv player: a generated video played offscreen,
// ticked from a 20 ms timer in the event loop, checked after every tick.
#include <gtest/gtest.h>

#include <QFile>
#include <QTimer>
#include <clocale>
#include <cstdlib>

#include "platform/MpvPlayer.h"
#include "platform/ProfileFile.h"
#include "platform/TickCount.h"
#include "support/PaceClock.h"
#include "support/PlaybackRig.h"
#include "support/TestMedia.h"

using namespace ralvio;
using namespace ralvio::test;

namespace {

constexpr double kFps = 25.0;
constexpr double kSeconds = 4.0;
constexpr int32_t kN = 100;  // one record a frame, 40 ms apart

struct RealRig {
    IsolatedEnvironment env;
    AppState app;
    std::unique_ptr<MpvPlayer> player;
    RecordingView view;
    RecordingDialogs dialogs;
    Instruments instruments;
    std::unique_ptr<PlaybackController> controller;
    MeasuredDataBuilder data = MeasuredDataBuilder(kN);

    explicit RealRig(double speed) {
        ensureApplication();
        std::setlocale(LC_NUMERIC, "C");
        const std::string video = counterVideo(VideoFormat::Xvid, kSeconds, kFps);
        const std::string local = env.eventFolder() + "/SS1.avi";
        if (!QFile::copy(QString::fromStdString(video), QString::fromStdString(local)))
            throw std::runtime_error("cannot copy the test video");
        writeStagesDef(env.eventFolder(), {simpleStage()});
        app.selection.list(1);
        data.videoTimeMs([](int32_t i) { return i * 40; }).speed([speed](int32_t) { return speed; });
        data.write(env.eventFolder() + "/SS1.twV");
        MpvPlayerOptions options;
        options.audioOutput = "null";
        options.audioOutputFromEnvironment = false;
        player = std::make_unique<MpvPlayer>(options);
        controller = std::make_unique<PlaybackController>(app, *player, view, dialogs, instruments);
    }
    int32_t videoTime(int32_t i) const { return data.records()[i].videoTimeMs; }
    int32_t index() const { return app.transport.dataIndex; }

    // Ticks every 20 ms until `done` or the time limit; `check` runs after each tick.
    // `check` gets the player's position and the tick count from just before the tick.
    int runTicks(const std::function<void(int64_t position, uint32_t clock)>& check,
                 const std::function<bool()>& done, int limitMs = 8000) {
        int ticks = 0;
        QTimer timer;
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            const int64_t position = player->positionMs();
            const uint32_t clock = TickCount::now();
            controller->tickTimerFired();
            ++ticks;
            check(position, clock);
        });
        timer.start();
        waitUntil(done, limitMs);
        timer.stop();
        return ticks;
    }
};

}  // namespace

TEST(SyncRealVideo, recordCatchesUpWithThePlayerAfterEveryTick) {
    RealRig rig(25.0);
    rig.controller->startStageVideo();
    ASSERT_TRUE(rig.dialogs.messages.empty()) << rig.dialogs.messages[0];
    ASSERT_EQ(rig.index(), 0);
    rig.controller->playPauseResume();
    ASSERT_EQ(rig.player->mode(), PlayerMode::Playing);

    int32_t previous = rig.index();
    int moves = 0;
    const int ticks = rig.runTicks(
        [&](int64_t before, uint32_t) {
            const int32_t d = rig.index();
            const int64_t after = rig.player->positionMs();
            ASSERT_GE(d, previous);
            ASSERT_LT(d, kN);
            // The tick read the position somewhere between `before` and `after`.
            if (d < kN - 1) {
                EXPECT_GE(rig.videoTime(d), before) << "record " << d;
            }
            if (d > previous) {
                EXPECT_LT(rig.videoTime(d - 1), after) << "record " << d;
                ++moves;
            }
            previous = d;
        },
        [&] { return rig.index() == kN - 1; });

    EXPECT_EQ(rig.index(), kN - 1);
    EXPECT_GT(ticks, 50);
    EXPECT_GT(moves, 30);  // the record moved along with the picture, not in a few jumps
}

TEST(SyncRealVideo, wrcPaceMovesTheRecordByTheTimeTableAndTheVideoFollows) {
    // 50 m/s over 1 m records: 20 ms a record, twice the pace of the video.
    RealRig rig(50.0);
    ProfileFile::writeBool(kRalvioIni, "Video", "ImgWRCpace", true);
    rig.controller->startStageVideo();
    ASSERT_TRUE(rig.app.transport.wrcPaceOn);
    rig.controller->playPauseResume();

    int seekedTicks = 0;
    int32_t previous = rig.index();
    int64_t longestTick = 0;
    rig.runTicks(
        [&](int64_t, uint32_t clockBefore) {
            const int32_t d = rig.index();
            const int64_t before = static_cast<uint32_t>(clockBefore - rig.app.transport.tickOrigin);
            const int64_t after = static_cast<uint32_t>(TickCount::now() - rig.app.transport.tickOrigin);
            // Not behind the clock, and at most two records (the video's own
            // catch-up) ahead of it: the table leads, however late the tick.
            if (d < kN - 1) {
                EXPECT_GE(rig.app.stage.timeTable.entry(d), before) << "record " << d;
            }
            if (d >= 2) {
                EXPECT_LT(rig.app.stage.timeTable.entry(d - 2), after) << "record " << d;
            }
            // The picture follows where the clock has the car (the last frame
            // is the end of the file, where the player's position is not exact).
            if (d != previous && d < kN - 1) {
                ++seekedTicks;
                SCOPED_TRACE("record " + std::to_string(d));
                expectPictureFollowsPaceClock(rig.app.stage, rig.player->positionMs(), before, after,
                                              longestTick, 1000.0 / kFps);
            }
            longestTick = std::max(longestTick, after - before);
            previous = d;
        },
        [&] { return rig.index() == kN - 1; });

    EXPECT_EQ(rig.index(), kN - 1);
    EXPECT_GT(seekedTicks, 5);  // many more, unless a busy machine runs the ticks late
}
