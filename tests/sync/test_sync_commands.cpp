// The sync tools' commands on a scripted player: the live offset, Set offset,
// Linearize, Reset sync and the fit from marks, checked in the records of the
// measured data file on disk and in what the playback and the instruments show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "support/PlaybackRig.h"
#include "support/RecordingHost.h"
#include "sync/SyncCommands.h"
#include "sync/SyncTexts.h"

namespace ralvio {
namespace {

using test::MeasuredDataBuilder;

constexpr int32_t kRecords = 101;

// Records 1 m and `stepMs` of video apart from `firstMs`, recorded 350 ms
// before the video shows them (the camera delay) and stretched by 2 %.
MeasuredDataBuilder stageData(int32_t stepMs, int32_t firstMs = 0) {
    MeasuredDataBuilder data(kRecords);
    data.videoTimeMs([=](int32_t i) { return firstMs + stepMs * i; })
        .dataTimeMs(
            [=](int32_t i) { return static_cast<int32_t>(std::lround((firstMs + stepMs * i) / 1.02)) - 350; })
        .speed([](int32_t i) { return 20.0 + i % 7; });
    return data;
}

class SyncCommandsTest : public ::testing::Test {
protected:
    // One stage with `data`, its first picture shown, the sync commands bound.
    void open(const MeasuredDataBuilder& data) {
        rig.setStage(test::simpleStage(), data);
        test::touch(rig.file("SS1Map.BMP"));  // no DefaultMap.BMP is copied at a reload
        rig.controller.startStageVideo();
        ASSERT_TRUE(rig.dialogs.messages.empty()) << rig.dialogs.messages[0];
        if (!registered_) rig.instruments.add(sync);
        registered_ = true;
        rig.log.clear();
    }
    void openTools() { host.choose(MenuItem::SyncDataToVideo); }
    // The video stands at ms, as paused there.
    void standAt(int64_t ms) { rig.player.setPositionMs(ms); }
    void moveBar(int ms) { host.moveSyncBar(ms); }

    std::vector<MeasuredDataRecord> onDisk() const {
        const std::string bytes = rig.env.root().read("event/SS1.twV");
        std::vector<MeasuredDataRecord> records(bytes.size() / MeasuredDataRecord::kSize);
        std::memcpy(records.data(), bytes.data(), records.size() * MeasuredDataRecord::kSize);
        return records;
    }
    std::vector<int32_t> videoTimesOnDisk() const {
        std::vector<int32_t> times;
        for (const MeasuredDataRecord& r : onDisk()) times.push_back(r.videoTimeMs);
        return times;
    }
    std::string fileBytes() const { return rig.env.root().read("event/SS1.twV"); }
    const std::vector<std::string>& messages() const { return host.recordedDialogs.messages; }
    int32_t index() const { return rig.index(); }
    // How often the stage video was opened since the calls were cleared.
    int opened() const {
        return static_cast<int>(std::count_if(rig.player.calls().begin(), rig.player.calls().end(),
                                              [](const std::string& c) { return c.rfind("open ", 0) == 0; }));
    }

    test::PlaybackRig rig;
    test::RecordingHost host{rig.app};
    SyncCommands sync{host, rig.controller, rig.loader};
    bool registered_ = false;
};

TEST_F(SyncCommandsTest, offersItsMenuItemsButtonsAndTheBar) {
    for (MenuItem item :
         {MenuItem::SyncDataToVideo, MenuItem::ResetSync, MenuItem::MarkSyncPoint, MenuItem::FitSyncToMarks})
        EXPECT_TRUE(host.runs(item)) << static_cast<int>(item);
    EXPECT_TRUE(host.recordedView.syncBarMoved);
}

TEST_F(SyncCommandsTest, openingTheToolsShowsThemAtZeroAndStartsAfresh) {
    open(stageData(40, 1000));
    rig.controller.goToRecord(50);
    openTools();
    moveBar(200);
    host.click(SyncToolButton::SetOffset);
    host.choose(MenuItem::MarkSyncPoint);
    ASSERT_NE(rig.app.sync.offsetAnchorMs, 0);
    ASSERT_EQ(host.captions[MenuItem::FitSyncToMarks], "Fit sync to marks (1)");

    openTools();
    EXPECT_TRUE(host.recordedView.syncToolsShown);
    EXPECT_EQ(host.recordedView.syncTime, 0);
    EXPECT_EQ(rig.app.sync.offsetAnchorMs, 0);
    EXPECT_TRUE(rig.app.sync.marks.empty());
    EXPECT_EQ(host.captions[MenuItem::FitSyncToMarks], "Fit sync to marks");
    EXPECT_TRUE(messages().empty());
}

TEST_F(SyncCommandsTest, theLiveOffsetStepsTheRecordToTheStandingVideoWithinTheData) {
    open(stageData(40, 1000));  // record i at 1000 + 40 i
    const std::string before = fileBytes();
    openTools();
    struct Case {
        int offset;
        int32_t record;
    };
    // The video stands at record 50 (3000 ms): the record is the first whose
    // video time plus the offset is not before it.
    const Case cases[] = {
        {200, 45}, {-200, 55}, {0, 50}, {10, 50}, {39, 50}, {40, 49}, {-10000, kRecords - 1}, {10000, 0}};
    for (const Case& c : cases) {
        rig.controller.goToRecord(50);
        rig.log.clear();
        moveBar(c.offset);
        EXPECT_EQ(index(), c.record) << c.offset;
        EXPECT_EQ(rig.app.transport.syncOffsetMs, c.offset);
        EXPECT_EQ(host.recordedView.syncTime, c.offset);
        // The trip and the views follow at once; a record that stays is not redrawn.
        if (c.record != 50) {
            EXPECT_EQ(rig.logged("map recordMatched " + std::to_string(c.record)), 1) << c.offset;
            EXPECT_EQ(rig.tripReading(), std::to_string(c.record)) << c.offset;
        } else {
            EXPECT_TRUE(rig.take("map recordMatched").empty()) << c.offset;
        }
        moveBar(0);
    }
    EXPECT_EQ(rig.player.count("seek 3000"), static_cast<int>(std::size(cases)));  // the jumps only
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(SyncCommandsTest, theBarMovesNoRecordWhileTheToolsAreClosed) {
    open(stageData(40, 1000));
    rig.controller.goToRecord(50);
    moveBar(2000);
    EXPECT_EQ(index(), 50);
    EXPECT_EQ(rig.app.transport.syncOffsetMs, 2000);  // the tick's catch-up still takes it
}

TEST_F(SyncCommandsTest, setOffsetAddsItToEveryRecordAndKeepsTheCurrentRecord) {
    const MeasuredDataBuilder data = stageData(40, 1000);
    open(data);
    rig.controller.goToRecord(50);
    openTools();
    moveBar(200);
    ASSERT_EQ(index(), 45);
    rig.log.clear();

    host.click(SyncToolButton::SetOffset);

    MeasuredDataBuilder expected = data;
    expected.videoTimeMs([](int32_t i) { return 1200 + 40 * i; });
    EXPECT_EQ(fileBytes(), expected.bytes());
    EXPECT_EQ(index(), 45);
    EXPECT_EQ(rig.app.sync.offsetAnchorMs, 1000 + 40 * 45 + 200);
    EXPECT_EQ(rig.app.transport.syncOffsetMs, 0);
    EXPECT_EQ(host.recordedView.syncOffset, 0);
    EXPECT_EQ(host.recordedView.syncTime, 0);
    EXPECT_EQ(rig.logged("map recordsRewritten 45"), 1);
    // What the playback holds is what the file holds now.
    EXPECT_EQ(rig.controller.record().videoTimeMs, 1200 + 40 * 45);
    EXPECT_TRUE(messages().empty());
}

TEST_F(SyncCommandsTest, linearizeCorrectsBothSidesOfTheAnchor) {
    open(stageData(1000));  // record i at 1000 i ms
    openTools();
    // The anchor at 10000 ms: Set offset at record 10 with the bar at 0.
    rig.controller.goToRecord(10);
    host.click(SyncToolButton::SetOffset);
    ASSERT_EQ(rig.app.sync.offsetAnchorMs, 10000);
    // Further down the stage the picture runs 600 ms behind: record 70 (70000 ms) shows at 70600.
    rig.controller.goToRecord(70);
    standAt(70600);
    moveBar(600);
    ASSERT_EQ(index(), 70);
    host.recordedView.tickTimer = false;

    host.click(SyncToolButton::Linearize);

    const std::vector<int32_t> times = videoTimesOnDisk();
    EXPECT_EQ(times[40], 40300);
    EXPECT_EQ(times[100], 100900);
    EXPECT_EQ(times[10], 10000);
    EXPECT_EQ(times[0], -100);
    EXPECT_EQ(times[70], 70600);
    EXPECT_EQ(index(), 70);
    EXPECT_EQ(host.recordedView.syncOffset, 0);
    EXPECT_TRUE(host.recordedView.tickTimer);  // on again, though paused
    EXPECT_EQ(rig.app.sync.offsetAnchorMs, 10000);
}

TEST_F(SyncCommandsTest, linearizeRightAfterOpeningTheToolsUsesAnchorZero) {
    open(stageData(1000));
    openTools();
    rig.controller.goToRecord(50);
    standAt(49750);
    moveBar(-250);
    ASSERT_EQ(index(), 50);

    host.click(SyncToolButton::Linearize);

    // v + Round(-250 * v / 50000).
    const std::vector<int32_t> times = videoTimesOnDisk();
    EXPECT_EQ(times[0], 0);
    EXPECT_EQ(times[20], 19900);
    EXPECT_EQ(times[50], 49750);
    EXPECT_EQ(times[100], 99500);
}

TEST_F(SyncCommandsTest, linearizeOnTheAnchorRewritesNothingButPutsTheBarBack) {
    open(stageData(40, 1000));
    openTools();
    rig.controller.goToRecord(50);
    host.click(SyncToolButton::SetOffset);  // anchor: record 50's time
    const std::string before = fileBytes();
    standAt(rig.app.sync.offsetAnchorMs + 300);
    moveBar(300);
    ASSERT_EQ(index(), 50);

    host.click(SyncToolButton::Linearize);

    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(host.recordedView.syncOffset, 0);
    EXPECT_EQ(rig.app.transport.syncOffsetMs, 0);
    // Without the offset the record follows the video on.
    EXPECT_GT(index(), 50);
}

TEST_F(SyncCommandsTest, resetSyncGoesBackToTheRecordingTimesAndReopensTheStage) {
    // Once with the stage's data file open, once with it closed (the tool opens it itself).
    for (bool dataOpen : {true, false}) {
        SCOPED_TRACE(dataOpen ? "data open" : "data closed");
        const MeasuredDataBuilder data = stageData(40, 1000);
        open(data);
        openTools();
        rig.controller.goToRecord(50);
        moveBar(200);
        host.click(SyncToolButton::SetOffset);
        moveBar(-100);
        host.click(SyncToolButton::Linearize);
        ASSERT_NE(videoTimesOnDisk(), [&] {
            std::vector<int32_t> t;
            for (const MeasuredDataRecord& r : data.records()) t.push_back(r.videoTimeMs);
            return t;
        }());
        rig.controller.playPauseResume();
        if (!dataOpen) rig.app.stage.data.close();
        rig.player.clearCalls();

        host.choose(MenuItem::ResetSync);

        MeasuredDataBuilder expected = data;
        expected.each([](int32_t, MeasuredDataRecord& r) { r.videoTimeMs = r.dataTimeMs; });
        EXPECT_EQ(fileBytes(), expected.bytes());
        EXPECT_TRUE(messages().empty());
        // Back at its first picture, ready for Play, with the times as recorded.
        EXPECT_EQ(rig.caption(), "&Play");
        EXPECT_EQ(rig.player.count("close"), 1);
        EXPECT_EQ(opened(), 1);
        EXPECT_EQ(index(), 0);
        EXPECT_EQ(rig.controller.record().videoTimeMs, expected.records()[0].videoTimeMs);
        EXPECT_EQ(host.recordedView.syncOffset, 0);
        EXPECT_TRUE(rig.app.sync.shown);
    }
}

TEST_F(SyncCommandsTest, resetSyncWithoutADataFileSaysSoAndReloadsTheStage) {
    rig.setStage(test::simpleStage(), MeasuredDataBuilder());
    rig.controller.startStageVideo();
    rig.player.clearCalls();

    host.choose(MenuItem::ResetSync);

    EXPECT_EQ(messages(), std::vector<std::string>{kVideoFileMissingMessage});
    EXPECT_EQ(rig.caption(), "&Play");
    EXPECT_EQ(opened(), 1);
    EXPECT_FALSE(rig.env.root().exists("event/SS1.twV"));
}

TEST_F(SyncCommandsTest, everyCommandOnAStageWithoutDataSaysSoAndChangesNothing) {
    rig.setStage(test::simpleStage(), MeasuredDataBuilder());
    rig.controller.startStageVideo();
    ASSERT_FALSE(rig.app.transport.hasData());
    struct Case {
        const char* name;
        std::function<void()> run;
        const char* message;
    };
    const Case cases[] = {
        {"Sync data to video", [&] { openTools(); }, kNoSyncDataMessage},
        {"Set offset", [&] { host.click(SyncToolButton::SetOffset); }, kNoSyncDataMessage},
        {"Linearize", [&] { host.click(SyncToolButton::Linearize); }, kNoSyncDataMessage},
        {"Mark sync point", [&] { host.choose(MenuItem::MarkSyncPoint); }, kSyncToolsClosedMessage},
        {"Fit sync to marks", [&] { host.choose(MenuItem::FitSyncToMarks); }, kSyncToolsClosedMessage},
    };
    for (const Case& c : cases) {
        host.recordedDialogs.messages.clear();
        c.run();
        EXPECT_EQ(messages(), std::vector<std::string>{c.message}) << c.name;
    }
    EXPECT_FALSE(host.recordedView.syncToolsShown);
    EXPECT_FALSE(rig.app.sync.shown);
    EXPECT_TRUE(host.recordedDialogs.confirmations.empty());
    EXPECT_FALSE(rig.env.root().exists("event/SS1.twV"));
}

TEST_F(SyncCommandsTest, aDataFileThatCannotBeWrittenGivesTheSystemsMessage) {
    const MeasuredDataBuilder data = stageData(40, 1000);
    open(data);
    openTools();
    // The file open for reading only, as a copy on a read-only medium is.
    MeasuredDataFile readOnly;
    ASSERT_TRUE(readOnly.openDuplicateOf(rig.app.stage.data));
    ASSERT_TRUE(rig.app.stage.data.openDuplicateOf(readOnly));
    rig.controller.goToRecord(50);
    moveBar(200);

    host.click(SyncToolButton::SetOffset);

    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].rfind("Cannot write file \"" + rig.app.stage.data.path() + "\": ", 0), 0u)
        << messages()[0];
    EXPECT_EQ(fileBytes(), data.bytes());
    EXPECT_EQ(rig.app.sync.offsetAnchorMs, 0);
    EXPECT_EQ(rig.app.transport.syncOffsetMs, 200);  // the offset is still there to try
}

// The fit. The video was cut 700 ms late and runs 1 % fast: record i (40 i ms
// in the data) is seen at 700 + 40 i / 1.01 ms.
double seenAt(int32_t i) {
    return 700.0 + 40.0 * i / 1.01;
}

class SyncFitCommands : public SyncCommandsTest {
protected:
    void SetUp() override {
        MeasuredDataBuilder data(kStage);
        data.videoTimeMs([](int32_t i) { return 40 * i; }).dataTimeMs([](int32_t i) { return 40 * i; });
        open(data);
        openTools();
    }
    // As the user does: the picture paused where record i is seen, the bar
    // moved until the data shows record i, marked.
    void markWhereSeen(int32_t i) {
        rig.controller.goToRecord(i);
        standAt(std::lround(seenAt(i)));
        MeasuredDataRecord r;
        ASSERT_TRUE(rig.app.stage.data.read(i, r));
        moveBar(static_cast<int>(std::lround(seenAt(i))) - r.videoTimeMs);
        ASSERT_EQ(index(), i);
        host.choose(MenuItem::MarkSyncPoint);
    }

    static constexpr int32_t kStage = 10000;
};

TEST_F(SyncFitCommands, threeMarksFitTheDriftAndEveryRecordLandsWhereItIsSeen) {
    markWhereSeen(500);
    markWhereSeen(4000);
    markWhereSeen(9000);
    EXPECT_EQ(host.captions[MenuItem::FitSyncToMarks], "Fit sync to marks (3)");
    host.recordedDialogs.confirmAnswers = {true};

    host.choose(MenuItem::FitSyncToMarks);

    ASSERT_EQ(host.recordedDialogs.confirmations.size(), 1u);
    const std::string& asked = host.recordedDialogs.confirmations[0];
    EXPECT_NE(asked.find("Sync fitted to 3 marks: offset +700 ms, drift -594 ms a minute."),
              std::string::npos)
        << asked;
    for (const char* mark : {"Mark 1, record 500: ", "Mark 2, record 4000: ", "Mark 3, record 9000: "})
        EXPECT_NE(asked.find(mark), std::string::npos) << mark;
    const std::vector<int32_t> times = videoTimesOnDisk();
    ASSERT_EQ(times.size(), static_cast<std::size_t>(kStage));
    int worst = 0;
    for (int32_t i = 0; i < kStage; ++i)
        worst = std::max(worst, int(std::lround(std::abs(times[i] - seenAt(i)))));
    EXPECT_LE(worst, 1);
    EXPECT_EQ(host.recordedView.syncOffset, 0);
    EXPECT_EQ(rig.app.transport.syncOffsetMs, 0);
    EXPECT_EQ(rig.take("map recordsRewritten").size(), 1u);
    EXPECT_TRUE(messages().empty());
}

TEST_F(SyncFitCommands, answeringNoWritesNothing) {
    markWhereSeen(500);
    markWhereSeen(9000);
    const std::string before = fileBytes();
    host.recordedDialogs.confirmAnswers = {false};

    host.choose(MenuItem::FitSyncToMarks);

    EXPECT_EQ(host.recordedDialogs.confirmations.size(), 1u);
    EXPECT_EQ(fileBytes(), before);
    EXPECT_NE(rig.app.transport.syncOffsetMs, 0);  // the last mark's offset stays to try
}

TEST_F(SyncFitCommands, fewerThanTwoMarksAtDifferentRecordsFitNothing) {
    const std::string before = fileBytes();
    host.choose(MenuItem::FitSyncToMarks);
    markWhereSeen(500);
    host.choose(MenuItem::FitSyncToMarks);
    // Marked again at the same record: the second look replaces the first.
    markWhereSeen(500);
    EXPECT_EQ(host.captions[MenuItem::FitSyncToMarks], "Fit sync to marks (1)");
    host.choose(MenuItem::FitSyncToMarks);

    const std::string tooFew = fitRefusalMessage(SyncFitRefusal::TooFewMarks);
    EXPECT_EQ(messages(), (std::vector<std::string>{tooFew, tooFew, tooFew}));
    EXPECT_TRUE(host.recordedDialogs.confirmations.empty());
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(SyncFitCommands, marksStayTrueWhenTheTimesAreRewrittenBetweenThem) {
    markWhereSeen(500);
    host.click(SyncToolButton::SetOffset);  // the first point stored, as a user might
    markWhereSeen(9000);
    host.recordedDialogs.confirmAnswers = {true};

    host.choose(MenuItem::FitSyncToMarks);

    const std::vector<int32_t> times = videoTimesOnDisk();
    for (int32_t i : {0, 500, 4000, 9000, kStage - 1}) EXPECT_NEAR(times[i], seenAt(i), 1.0) << i;
}

TEST_F(SyncFitCommands, aStagePickTakesTheToolsAndTheMarksAway) {
    markWhereSeen(500);
    markWhereSeen(9000);
    rig.loader.stagePicked();
    EXPECT_FALSE(rig.app.sync.shown);
    EXPECT_TRUE(rig.app.sync.marks.empty());
    EXPECT_EQ(host.captions[MenuItem::FitSyncToMarks], "Fit sync to marks");

    host.recordedDialogs.messages.clear();
    host.choose(MenuItem::FitSyncToMarks);
    EXPECT_EQ(messages(), std::vector<std::string>{kSyncToolsClosedMessage});
}

TEST_F(SyncFitCommands, resetSyncUndoesTheFit) {
    const std::string before = fileBytes();
    markWhereSeen(500);
    markWhereSeen(9000);
    host.recordedDialogs.confirmAnswers = {true};
    host.choose(MenuItem::FitSyncToMarks);
    ASSERT_NE(fileBytes(), before);

    host.choose(MenuItem::ResetSync);

    EXPECT_EQ(fileBytes(), before);
}

}  // namespace
}  // namespace ralvio
