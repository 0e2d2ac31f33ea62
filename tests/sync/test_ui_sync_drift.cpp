// The sync fitted from marks on a real stage whose video was cut 700 ms late
// and runs at 1.01 times the pace of its data: the user opens the sync tools,
// goes to three places, clicks the scroll bar until the record matches the
// picture and marks each; the fit then puts every record where the picture
// shows it, along the whole stage, still and playing.
#include <QAction>
#include <QRegularExpression>
#include <QScrollBar>
#include <cmath>

#include "SyncBarClicks.h"
#include "data/MeasuredDataFile.h"
#include "shell/PlayingStageFixture.h"

namespace ralvio::test {
namespace {

constexpr double kDriftFps = 25.0;
constexpr double kDriftSeconds = 24.0;
constexpr int32_t kDriftRecords = 580;  // 40 ms of data apart: 23.2 s, seen within the video
constexpr double kFrameMs = 1000.0 / kDriftFps;

// Where the video shows record i.
double seenAtMs(int32_t i) {
    return 700.0 + 40.0 * i / 1.01;
}
int frameOf(double ms) {
    return frameAtMs(static_cast<int64_t>(std::floor(ms)), kDriftFps);
}

class SyncDrift : public PlayingStageTest {
protected:
    void SetUp() override {
        VideoSpec counter;
        counter.format = VideoFormat::Xvid;
        counter.seconds = kDriftSeconds;
        counter.fps = kDriftFps;
        const std::string video = counterVideo(counter);
        ASSERT_TRUE(QFile::copy(QString::fromStdString(video), QString::fromStdString(eventFile("SS1.avi"))));
        StageRecord stage = simpleStage("SS1.avi");
        stage.stageFlags = "1110000000";  // no flag covers the picture
        writeStagesDef(env_.eventFolder(), {stage});
        touch(eventFile("SS1Map.BMP"));
        // As imported without a sync: the video time is the recording time.
        MeasuredDataBuilder data(kDriftRecords);
        data.videoTimeMs([](int32_t i) { return 40 * i; })
            .dataTimeMs([](int32_t i) { return 40 * i; })
            .speed([](int32_t) { return 25.0; })
            .throttleState([](int32_t) { return 1; });
        data.write(eventFile("SS1.twV"));
        startAndOpen();
        ASSERT_TRUE(player().isOpen()) << player().errorText();
        click("BtnPlay");
        click("BtnPlay");
        ASSERT_EQ(playCaption(), "&Resume");
    }

    QScrollBar* bar() { return find<QScrollBar>("ScrollBarSync"); }
    QAction* menuItem(const char* name) { return find<QAction>(name); }

    // "Go to pos" with the trip typed into its box.
    void goToPos(int32_t trip) {
        ModalAnswer box(ModalAnswer::input(QString::number(trip)));
        click("BtnGoToPos");
    }
    // The counter on the screen once the picture has settled on a frame.
    int settledFrame() {
        int frame = -1;
        waitUntil([&] {
            const int now = frameOnScreen();
            const bool same = now >= 0 && now == frame;
            frame = now;
            return same;
        });
        return frame;
    }

    // At trip `trip`, the bar moved until the record is the one the picture
    // shows, then marked with the key.
    void markAt(int32_t trip) {
        goToPos(trip);
        const int frame = settledFrame();
        ASSERT_GE(frame, 0);
        // The record the user recognises in this picture.
        const auto seen = static_cast<int32_t>(std::lround((frame * kFrameMs - 700.0) * 1.01 / 40.0));
        clickSyncBarTo(bar(), static_cast<int>(player().positionMs()) - 40 * seen);
        EXPECT_EQ(index(), seen) << "at trip " << trip;
        EXPECT_EQ(text("LblSyncTime"), QString::number(bar()->value()));
        QTest::keyClick(windowOf(&form()), Qt::Key_M, Qt::ControlModifier);
    }
};

TEST_F(SyncDrift, threeMarksFitTheDriftAndThePictureAndTheRecordAgreeAlongTheStage) {
    menuItem("SyncDataToVideo")->trigger();
    ASSERT_TRUE(shown("ScrollBarSync"));
    EXPECT_TRUE(shown("BtnSetOffset"));
    EXPECT_TRUE(shown("BtnSetLinearize"));
    EXPECT_EQ(text("LblSyncTime"), "0");

    for (int32_t trip : {60, 300, 560}) markAt(trip);
    EXPECT_EQ(menuItem("FitSyncToMarks")->text(), "Fit sync to marks (3)");

    ModalAnswer yes(ModalAnswer::yes());
    menuItem("FitSyncToMarks")->trigger();
    const QString asked = yes.last().text;
    // Each mark's residual, before anything was written: within one frame.
    const QRegularExpression line("Mark \\d, record (\\d+): ([+-]?\\d+) ms");
    int residuals = 0;
    for (auto m = line.globalMatch(asked); m.hasNext(); ++residuals) {
        const QRegularExpressionMatch r = m.next();
        EXPECT_LE(std::abs(r.captured(2).toInt()), kFrameMs) << r.captured(0).toStdString();
    }
    EXPECT_EQ(residuals, 3) << asked.toStdString();
    EXPECT_EQ(bar()->value(), 0);
    EXPECT_EQ(text("LblSyncTime"), "0");

    // The file: every record within a frame of where the video shows it.
    MeasuredDataFile data;
    ASSERT_TRUE(data.open(eventFile("SS1.twV")));
    ASSERT_EQ(data.count(), kDriftRecords);
    for (int32_t i = 0; i < kDriftRecords; ++i) {
        MeasuredDataRecord r;
        ASSERT_TRUE(data.read(i, r));
        ASSERT_NEAR(r.videoTimeMs, seenAtMs(i), kFrameMs) << "record " << i;
    }

    // Still: a jump to a record shows the picture it is seen in.
    for (int32_t trip = 20; trip < kDriftRecords; trip += 45) {
        goToPos(trip);
        ASSERT_EQ(index(), trip);
        const int expected = frameOf(seenAtMs(trip));
        EXPECT_TRUE(waitUntil([&] { return std::abs(frameOnScreen() - expected) <= 1; }))
            << "record " << trip << " shows frame " << frameOnScreen() << ", seen in " << expected;
    }

    // Playing: the record follows the picture within a frame or two.
    goToPos(150);
    click("BtnPlay");
    ASSERT_EQ(playCaption(), "P&ause");
    int samples = 0;
    for (int32_t last = index(); samples < 20 && index() < kDriftRecords - 30; ++samples) {
        ASSERT_TRUE(waitUntil([&] { return index() >= last + 10; })) << "stuck at " << index();
        last = index();
        const int frame = frameOnScreen();
        EXPECT_LE(std::abs(frame - frameOf(seenAtMs(last))), 2)
            << "record " << last << " with frame " << frame;
    }
    EXPECT_EQ(samples, 20);
    click("BtnPlay");
}

// The stored offset, Linearize and Reset sync through the window's buttons and menu.
TEST_F(SyncDrift, setOffsetLinearizeAndResetSyncRewriteTheFileAndResetReopensTheStage) {
    const std::string original = env_.root().read("event/SS1.twV");
    auto videoTimes = [&] {
        MeasuredDataFile data;
        EXPECT_TRUE(data.open(eventFile("SS1.twV")));
        std::vector<int32_t> times(static_cast<std::size_t>(data.count()));
        for (int32_t i = 0; i < data.count(); ++i) {
            MeasuredDataRecord r;
            EXPECT_TRUE(data.read(i, r));
            times[static_cast<std::size_t>(i)] = r.videoTimeMs;
        }
        return times;
    };
    menuItem("SyncDataToVideo")->trigger();
    goToPos(100);
    clickSyncBarTo(bar(), 200);
    ASSERT_EQ(index(), 95);  // 4000 ms stands before record 100's 4000 + 200

    click("BtnSetOffset");
    std::vector<int32_t> times = videoTimes();
    for (int32_t i = 0; i < kDriftRecords; ++i) ASSERT_EQ(times[i], 40 * i + 200) << i;
    EXPECT_EQ(index(), 95);
    EXPECT_EQ(bar()->value(), 0);
    EXPECT_EQ(text("LblSyncTime"), "0");

    // Further on the picture runs 400 ms ahead: the anchor at 4000 ms (record 95),
    // the record seen at 18000 ms is 455 (18400 ms).
    goToPos(445);  // 17800 + 200
    clickSyncBarTo(bar(), -400);
    ASSERT_EQ(index(), 455);
    click("BtnSetLinearize");
    times = videoTimes();
    EXPECT_EQ(times[95], 4000);
    EXPECT_EQ(times[455], 18400 - 400);
    EXPECT_EQ(times[0], 306);      // 200 + Round(-400 / 14400 * (200 - 4000))
    EXPECT_EQ(times[300], 11972);  // 12200 + Round(-400 / 14400 * (12200 - 4000))
    EXPECT_EQ(bar()->value(), 0);

    ModalAnswer noDialog = ModalAnswer::none();
    menuItem("ResetSync")->trigger();
    EXPECT_EQ(env_.root().read("event/SS1.twV"), original);
    EXPECT_EQ(playCaption(), "&Play");
    EXPECT_EQ(index(), 0);
    EXPECT_TRUE(waitUntil([&] { return frameOnScreen() == 0; })) << frameOnScreen();
    EXPECT_TRUE(shown("ScrollBarSync"));  // the tools stay until another stage is picked
}

}  // namespace
}  // namespace ralvio::test
