// Jumps through the buttons and the "Go to pos" box, the start and
// flying-finish flags over the video, and the WRC-pace toggle, on a real stage.
#include "platform/TickCount.h"
#include "shell/PlayingStageFixture.h"
#include "support/PaceClock.h"

namespace ralvio::test {
namespace {

constexpr int32_t kStartRecord = 20;
constexpr int32_t kFlyingFinish = 60;

StageRecord stage(const std::string& flags = "1000000000") {
    StageRecord s = simpleStage("SS1.avi");
    s.tripAtStartOfStage = kStartRecord;
    s.tripAtFF = kFlyingFinish;
    s.stageFlags = flags;
    return s;
}

class JumpsAndFlags : public PlayingStageTest {
protected:
    void open(const std::string& flags = "1000000000") {
        setStages({stage(flags)});
        startAndOpen();
        ASSERT_TRUE(player().isOpen()) << player().errorText();
    }
    // "Go to pos" with this answer typed into the box (empty: cancelled).
    void goToPos(const QString& answer) {
        ModalAnswer box(answer.isNull() ? ModalAnswer::cancel() : ModalAnswer::input(answer));
        click("BtnGoToPos");
        const SeenDialog seen = box.last();
        EXPECT_EQ(seen.caption, "Go to position");
        EXPECT_EQ(seen.prompt, "Position (meter, no decimal)");
        EXPECT_EQ(seen.text, "0");
    }
    // Paused at record i, its picture on the screen.
    void pausedAt(int32_t i) {
        if (playCaption() == "&Play") {
            click("BtnPlay");
            click("BtnPlay");
        }
        goToPos(QString::number(i));
        ASSERT_EQ(index(), i);
        waitForFlagToEnd();
    }
    void waitForFlagToEnd() {
        EXPECT_TRUE(waitUntil([&] { return !form().controls().flagTimer->isActive(); }));
    }
    // The picture and the player stand at record i.
    void expectVideoAt(int32_t i) {
        // At the last frame, the end of the file, the player's position is not
        // exact; the picture is.
        if (i < kRecords - 1) {
            EXPECT_NEAR(double(player().positionMs()), i * 40.0, 1.0) << "record " << i;
        }
        EXPECT_TRUE(waitUntil([&] { return frameOnScreen() == i; }))
            << "record " << i << " shows " << frameOnScreen();
    }
};

TEST_F(JumpsAndFlags, jumpButtonsMoveTheRecordAndTheVideoWithinTheData) {
    open();
    struct Case {
        const char* button;
        int32_t from, to, afterFlag;
    };
    const Case cases[] = {
        {"BtnPlus10", 50, 60, 60},
        {"BtnMinus10", 50, 40, 40},
        {"BtnPlus100", 50, 50, 50},  // fewer than 100 records left: nothing moves
        {"BtnMinus100", 50, 0, 0},   // limited to the first record
        {"BtnPlus10", 89, 99, 99},   // onto the last record
        {"BtnPlus10", 90, 90, 90},   // beyond it: nothing moves
        // The start flag's timer repaints the paused picture 30 records on.
        {"BtnGoToStart", 50, kStartRecord, kStartRecord + 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.from));
        pausedAt(c.from);
        click(c.button);
        EXPECT_EQ(index(), c.to);
        EXPECT_EQ(playCaption(), "&Resume");
        // The trip meter reads the new place at once.
        EXPECT_EQ(tripReading(), QString::number(c.to));
        // A flag covers the picture until its timer moves on, which a busy
        // machine may reach before the picture of the jump is drawn.
        if (c.afterFlag == c.to) expectVideoAt(c.to);
        waitForFlagToEnd();
        EXPECT_EQ(index(), c.afterFlag);
        expectVideoAt(c.afterFlag);
    }
}

TEST_F(JumpsAndFlags, goToPosLandsOnTheTypedTripAndIgnoresAnswersOutsideTheData) {
    // Both flags hidden: no flag timer moves the record on between the answers.
    open("1110000000");
    pausedAt(50);
    struct Case {
        QString answer;
        int32_t to;
    };
    const Case cases[] = {
        {"30", 30},     {"7x5", 75},  // the digits only
        {"abc", 75},                  // no digits: 999999, beyond the data
        {"-5", 75},                   // before the data
        {QString(), 0},               // cancelled: the default 0
        {"99", 99},     {"100", 99},  // one past the last record
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        goToPos(c.answer);
        EXPECT_EQ(index(), c.to);
        expectVideoAt(c.to);
    }
}

TEST_F(JumpsAndFlags, goingToTheStartShowsTheStartFlagOverTheVideoUntilItsTimerEnds) {
    open();
    // Not before Play.
    click("BtnGoToStart");
    EXPECT_FALSE(shown("ImgStart"));

    pausedAt(50);
    goToPos(QString::number(kStartRecord));
    EXPECT_TRUE(shown("ImgStart"));
    EXPECT_FALSE(shown("Animate1"));
    EXPECT_TRUE(form().controls().flagTimer->isActive());
    // Centred on the video area.
    const QRect area = find("Animate1")->geometry();
    EXPECT_EQ(find("ImgStart")->geometry(), QRect((area.width() - 134) / 2 + area.left(),
                                                  (area.height() - 134) / 2 + area.top(), 134, 134));

    waitForFlagToEnd();
    EXPECT_FALSE(shown("ImgStart"));
    EXPECT_TRUE(shown("Animate1"));
    // While paused the picture is repainted by a move 30 records on.
    EXPECT_EQ(index(), kStartRecord + 30);
    expectVideoAt(kStartRecord + 30);

    click("BtnPlus10");
    click("BtnGoToStart");
    EXPECT_TRUE(shown("ImgStart"));
    waitForFlagToEnd();
}

TEST_F(JumpsAndFlags, flyingFinishFlagShowsWhenCrossedEachTime) {
    open();
    pausedAt(55);
    click("BtnPlus10");  // a jump across it
    EXPECT_TRUE(shown("ImgFF"));
    EXPECT_FALSE(shown("Animate1"));
    waitForFlagToEnd();
    EXPECT_FALSE(shown("ImgFF"));
    EXPECT_TRUE(shown("Animate1"));
    EXPECT_EQ(index(), 95);  // repainted 30 records on while paused

    pausedAt(55);  // back before it: no flag
    EXPECT_FALSE(shown("ImgFF"));
    EXPECT_EQ(index(), 55);

    // Playing past it shows it once.
    int shownTicks = 0;
    bool wasShown = false;
    int showings = 0;
    QObject::connect(form().controls().tickTimer, &QTimer::timeout, [&] {
        const bool now = shown("ImgFF");
        if (now) ++shownTicks;
        if (now && !wasShown) ++showings;
        wasShown = now;
    });
    click("BtnPlay");
    ASSERT_EQ(playCaption(), "P&ause");
    ASSERT_TRUE(waitUntil([&] { return index() >= 80; }));
    EXPECT_EQ(showings, 1);
    EXPECT_FALSE(shown("ImgFF"));
    EXPECT_TRUE(shown("Animate1"));
}

TEST_F(JumpsAndFlags, hiddenFlagsStayHidden) {
    open("1110000000");  // Hide Start flag, Hide FF flag
    pausedAt(55);
    click("BtnPlus10");
    EXPECT_FALSE(shown("ImgFF"));
    click("BtnGoToStart");
    EXPECT_FALSE(shown("ImgStart"));
    EXPECT_FALSE(form().controls().flagTimer->isActive());
    EXPECT_TRUE(shown("Animate1"));
}

TEST_F(JumpsAndFlags, totalTimeAndSpeedReadTheRecordJumpedTo) {
    // 1 m/s over 1 m records: a second a record from the start of the stage.
    MeasuredDataBuilder data = frameData();
    data.speed([](int32_t) { return 1.0; });
    setStages({stage()}, data);
    startAndOpen();
    struct Case {
        int32_t record;
        const char* total;
    };
    for (const Case& c : {Case{kStartRecord + 59, "59"}, Case{kStartRecord + 60, "1:00"},
                          Case{kStartRecord + 65, "1:05"}, Case{kStartRecord - 5, "0"}}) {
        goToPos(QString::number(c.record));
        EXPECT_EQ(text("LblTotTime"), c.total) << c.record;
    }
    EXPECT_EQ(text("LblSpeedEstimate"), "4 km/h");  // 3.6 km/h rounded
}

TEST_F(JumpsAndFlags, wrcPaceToggleRunsTheRecordByTheTimeTableAndTheVideoFollows) {
    // 50 m/s: 20 ms a record in the time table, twice the pace of the video.
    MeasuredDataBuilder data = frameData();
    data.speed([](int32_t) { return 50.0; });
    setStages({stage()}, data);
    startAndOpen();
    EXPECT_TRUE(shown("ImgWRCpaceOut"));
    EXPECT_FALSE(shown("ImgWRCpaceIn"));

    clickAt(find("ImgWRCpaceOut"));
    EXPECT_TRUE(shown("ImgWRCpaceIn"));
    EXPECT_FALSE(shown("ImgWRCpaceOut"));
    EXPECT_TRUE(Settings::read(Settings::kWrcPace));

    // After every tick the record is where the pace clock has the car, and the
    // picture follows it. The tick ran after the previous one was seen and
    // before this check, so it read the clock between the two.
    int moved = 0;
    int32_t previous = index();
    int64_t seenBefore = 0;
    int64_t longestTick = 0;
    const TimeTable& table = state_.stage.timeTable;
    const QMetaObject::Connection checks =
        QObject::connect(form().controls().tickTimer, &QTimer::timeout, [&] {
            const int64_t seen = static_cast<uint32_t>(TickCount::now() - state_.transport.tickOrigin);
            const int32_t d = index();
            if (d < kRecords - 1) {
                EXPECT_GE(table.entry(d), seenBefore) << "record " << d;
            }
            if (d >= 2) {
                EXPECT_LT(table.entry(d - 2), seen) << "record " << d;
            }
            if (d != previous && d < kRecords - 1) {
                ++moved;
                SCOPED_TRACE("record " + std::to_string(d));
                expectPictureFollowsPaceClock(state_.stage, player().positionMs(), seenBefore, seen,
                                              longestTick, 1000.0 / kFps);
            }
            longestTick = std::max(longestTick, seen - seenBefore);
            seenBefore = seen;
            previous = d;
        });
    click("BtnPlay");
    // 50 records: a second at WRC pace, where the video alone would take two.
    ASSERT_TRUE(waitUntil([&] { return index() >= 70; }));
    QObject::disconnect(checks);
    EXPECT_GT(moved, 3);  // many more, unless a busy machine runs the ticks late

    // Off again: the video leads.
    clickAt(find("ImgWRCpaceIn"));
    EXPECT_TRUE(shown("ImgWRCpaceOut"));
    EXPECT_FALSE(Settings::read(Settings::kWrcPace));
    EXPECT_EQ(player().mode(), PlayerMode::Playing);
}

}  // namespace
}  // namespace ralvio::test
