// A real stage in the whole program: it opens at its first picture after the
// start-up timer, plays, pauses and resumes through its button, and the
// instruments follow the video.
#include <QListWidget>

#include "playback/Readouts.h"
#include "shell/PlayingStageFixture.h"
#include "views/RoadAheadView.h"
#include "views/SecondCameraWindow.h"
#include "views/StageMapWindow.h"
#include "widgets/ReadinessLabel.h"
#include "widgets/VideoWidget.h"

namespace ralvio::test {
namespace {

constexpr int32_t kStartRecord = 20;  // tripAtStartOfStage 20 m with dx 1 m

StageRecord stageStartingAt20() {
    StageRecord s = simpleStage("SS1.avi");
    s.stageName = "Forest";
    s.tripAtStartOfStage = kStartRecord;
    return s;
}

class PlayingStage : public PlayingStageTest {
protected:
    int32_t videoTime(int32_t i) const { return i * 40; }
};

TEST_F(PlayingStage, opensAtItsFirstPictureAfterTheStartUpTimerAndThenCountsTheFirstStart) {
    setStages({stageStartingAt20()});
    touch(eventFile("SS1.TXT"), "Narrow gravel road\r\nJump at 2 km\r\n");
    startProgram();
    EXPECT_FALSE(player().isOpen());  // nothing opens during the start-up sequence
    // The first start as each of the timer's own ticks leaves it: the checks
    // below may outlast the timer's next second on a busy machine.
    std::vector<bool> firstStartAfterTick;
    QObject::connect(form().controls().openStageTimer, &QTimer::timeout,
                     [&] { firstStartAfterTick.push_back(Settings::read(Settings::kFirstStart)); });

    // The logo timer's first tick, about a second after the start.
    {
        ModalAnswer noDialog = ModalAnswer::none();
        ASSERT_TRUE(waitUntil([&] { return player().isOpen(); }));
    }
    ASSERT_FALSE(firstStartAfterTick.empty());
    EXPECT_TRUE(firstStartAfterTick.front());  // not counted by the tick that opens the stage
    EXPECT_TRUE(waitUntil([&] { return frameOnScreen() == kStartRecord; }));
    EXPECT_EQ(frameOnScreen(), kStartRecord);
    EXPECT_NE(player().mode(), PlayerMode::Playing);
    EXPECT_EQ(playCaption(), "&Play");
    EXPECT_FALSE(form().controls().tickTimer->isActive());
    EXPECT_EQ(index(), kStartRecord);
    EXPECT_TRUE(shown("Animate1"));
    EXPECT_FALSE(shown("ImgIntro"));
    for (const char* name : {"BtnMinus100", "BtnMinus10", "BtnPlus10", "BtnPlus100", "BtnGoToPos",
                             "BtnGoToStart", "GBEstimatedSpeedOfaWRC", "LblTotTime", "LblThrottle"})
        EXPECT_TRUE(shown(name)) << name;
    // The trip meter opens with the distance from the start of the stage.
    EXPECT_TRUE(tripMeter().isVisible());
    EXPECT_EQ(tripReading(), "0");
    // The description and the stage map's readiness come with the video.
    auto* list = find<QListWidget>("ListBox1");
    EXPECT_TRUE(shown("ListBox1"));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), "Jump at 2 km");
    EXPECT_EQ(program_->windows().stageMap->readinessLabel()->text(), "Running");
    EXPECT_TRUE(Settings::read(Settings::kFirstStart));

    // The next tick counts the first start, asks about the codec and ends the timer.
    {
        ModalAnswer prompt({ModalAnswer::ok(), ModalAnswer::no()});
        form().openStageTimerFired();
    }
    EXPECT_FALSE(Settings::read(Settings::kFirstStart));
    EXPECT_FALSE(form().controls().openStageTimer->isActive());
}

TEST_F(PlayingStage, playsPausesAndResumesThroughItsButtonWhileTheInstrumentsFollowTheVideo) {
    setStages({stageStartingAt20()});
    startAndOpen();
    ASSERT_TRUE(player().isOpen()) << player().errorText();

    // After every tick the record is the one seen in the picture: the tick read
    // the player's position between the last check and this one, and the
    // record caught up with it, however late a busy machine ran the tick.
    int ticks = 0;
    int32_t previous = index();
    int32_t lastTickFrom = index();  // the trip and the total time show the record a tick starts at
    int64_t seenPosition = player().positionMs();
    QObject::connect(form().controls().tickTimer, &QTimer::timeout, [&] {
        ++ticks;
        lastTickFrom = previous;
        const int32_t d = index();
        const int64_t position = player().positionMs();
        EXPECT_GE(d, previous);
        if (d < kRecords - 1) {
            EXPECT_GE(videoTime(d), seenPosition) << "record " << d;
        }
        if (d > previous) {
            EXPECT_LT(videoTime(d - 1), position) << "record " << d;
        }
        seenPosition = position;
        previous = d;
    });

    click("BtnPlay");
    EXPECT_EQ(playCaption(), "P&ause");
    EXPECT_EQ(player().mode(), PlayerMode::Playing);
    EXPECT_TRUE(form().controls().tickTimer->isActive());
    EXPECT_TRUE(program_->windows().logo->isVisible());
    ASSERT_TRUE(waitUntil([&] { return index() >= 45; }));
    EXPECT_GT(ticks, 2);  // many more, unless a busy machine runs the ticks late

    // Pause: the picture, the record and the readings stand still.
    click("BtnPlay");
    EXPECT_EQ(playCaption(), "&Resume");
    EXPECT_FALSE(form().controls().tickTimer->isActive());
    // The last picture may still be on its way from the player.
    waitUntil([&] { return frameOnScreen() == frameAtMs(player().positionMs(), kFps); }, 2000);
    const int32_t paused = index();
    const int frame = frameOnScreen();
    const QString reading = tripReading();
    runFor(300);
    EXPECT_NE(player().mode(), PlayerMode::Playing);
    EXPECT_EQ(index(), paused);
    EXPECT_EQ(frameOnScreen(), frame);
    EXPECT_EQ(tripReading(), reading);

    // The readings belong to the current record.
    EXPECT_EQ(text("LblSpeedEstimate"), "90 km/h");
    EXPECT_TRUE(shown("ImgThrottleGreen"));
    EXPECT_FALSE(shown("ImgThrottleYellow"));
    EXPECT_FALSE(shown("ImgTrottleRed"));
    // Trip 2 from 0 at Play: the trip of the record it stands at, in metres.
    EXPECT_EQ(tripReading().toStdString(), formatTrip(index()));
    // 25 m/s over 1 m records: 40 ms a record from the start of the stage.
    EXPECT_EQ(text("LblTotTime").toStdString(), formatTableTime((lastTickFrom - kStartRecord) * 40));

    // Resume: on from where it stood.
    click("BtnPlay");
    EXPECT_EQ(playCaption(), "P&ause");
    EXPECT_EQ(player().mode(), PlayerMode::Playing);
    EXPECT_TRUE(waitUntil([&] { return index() > paused + 5; }));
}

TEST_F(PlayingStage, roadAheadIsDrawnFromTheCarEveryTick) {
    // A straight road: one vertical line up from the car to just past the
    // bottom of the "Total time" value.
    setStages({stageStartingAt20()}, frameData(400));
    startAndOpen();
    click("BtnPlay");
    ASSERT_TRUE(waitUntil([&] { return index() > kStartRecord; }));
    click("BtnPlay");

    const RoadAheadView* view = program_->roadAhead();
    ASSERT_TRUE(view->hasDrawing());
    const LayoutGeometry& s = state_.layout;
    EXPECT_EQ(view->curveOriginX(), s.curveOriginX);
    EXPECT_EQ(view->curveOriginY(), s.curveOriginY);
    const QLabel* total = form().controls().totalTimeValue;
    const int limit = total->y() + total->height() - s.curveOriginY;
    EXPECT_EQ(view->limitY(), limit);
    const std::vector<QPoint>& road = view->drawing().road;
    ASSERT_GE(road.size(), 2u);
    EXPECT_EQ(road.front(), QPoint(s.curveOriginX, s.curveOriginY));
    for (const QPoint& p : road) EXPECT_EQ(p.x(), s.curveOriginX);
    EXPECT_EQ(road.back().y(), s.curveOriginY + limit - 1);
    // Its origin lies between the jump buttons, above the hidden reverse button.
    EXPECT_EQ(s.curveOriginY, form().controls().reverseButton->y() - 6);

    // Picking a stage erases it until the next tick.
    form().controls().stageList->activated(0);
    EXPECT_FALSE(view->hasDrawing());
}

TEST_F(PlayingStage, pendingStartPositionOpensThereReadyToResumeAndIsConsumed) {
    setStages({stageStartingAt20()});
    startProgram({"1", "70"});
    EXPECT_EQ(Settings::read(Settings::kPosition), 70);
    openStage();
    EXPECT_EQ(index(), 70);
    EXPECT_EQ(playCaption(), "&Resume");
    EXPECT_TRUE(waitUntil([&] { return frameOnScreen() == 70; })) << "shows " << frameOnScreen();
    EXPECT_EQ(Settings::read(Settings::kPosition), Settings::kNoPosition);
    click("BtnPlay");
    EXPECT_EQ(playCaption(), "P&ause");
    EXPECT_TRUE(waitUntil([&] { return index() > 75; }));
}

TEST_F(PlayingStage, secondCameraOpensInItsWindowAndPlaysAlongWhenTicked) {
    setStages({stageStartingAt20()});
    addVideo("SS1Sec.avi");
    ASSERT_TRUE(Settings::write(Settings::kShowSecondCamera, true));
    startAndOpen();
    SecondCameraWindow& window = *program_->windows().camera2;
    MpvPlayer& second = program_->camera2Player();
    EXPECT_TRUE(window.isVisible());
    ASSERT_TRUE(second.isOpen()) << second.errorText();
    EXPECT_TRUE(
        waitUntil([&] { return decodeFrameCounter(window.videoArea()->grab().toImage()) == kStartRecord; }));
    EXPECT_TRUE(window.windowTitle().startsWith("MP1: ")) << window.windowTitle().toStdString();
    EXPECT_NE(second.mode(), PlayerMode::Playing);

    click("BtnPlay");
    EXPECT_EQ(second.mode(), PlayerMode::Playing);
    EXPECT_TRUE(waitUntil([&] { return index() > 30; }));
    EXPECT_TRUE(window.windowTitle().contains("  MP2: "));
    click("BtnPlay");
    EXPECT_NE(second.mode(), PlayerMode::Playing);
    click("BtnPlus10");
    EXPECT_NEAR(double(second.positionMs()), index() * 40.0, 1.0);

    // Hidden, the caption is not kept; shown again, it has the last tick's positions.
    window.hide();
    click("BtnPlus10");
    program_->playback().tickTimerFired();
    window.show();
    EXPECT_TRUE(window.windowTitle().startsWith(
        "MP1: " + QString::number(program_->mpvStageVideo().positionMs()) + "  MP2: "))
        << window.windowTitle().toStdString();

    // Not ticked: the window goes when the stage is opened again.
    ASSERT_TRUE(Settings::write(Settings::kShowSecondCamera, false));
    form().controls().stageList->activated(0);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(PlayingStage, aMissingSecondVideoLeavesItsWindowHiddenAndThePlaybackGoesOn) {
    setStages({stageStartingAt20()});
    addVideo("SS1Sec.avi");
    ASSERT_TRUE(Settings::write(Settings::kShowSecondCamera, true));
    startAndOpen();
    SecondCameraWindow& window = *program_->windows().camera2;
    ASSERT_TRUE(window.isVisible());

    // The second video goes; the stage opened again plays without it, and nothing is asked.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(eventFile("SS1Sec.avi"))));
    ModalAnswer noDialog = ModalAnswer::none();
    form().controls().stageList->activated(0);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(program_->camera2Player().isOpen());
    click("BtnPlay");
    EXPECT_TRUE(waitUntil([&] { return index() > kStartRecord + 10; }));
    click("BtnPlay");
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace ralvio::test
