// The speed profile and the altitude plot on the running program: opening
// from their icons, the blue profile and the red driven part, click-to-seek,
// a resize during playback, a stage without a profile, and the export.
#include <QFile>

#include "ViewsFixture.h"
#include "views/ProfileLayout.h"
#include "views/ProfileWindow.h"

namespace ralvio::test {
namespace {

using Icon = Pictures::Icon;

// Checks the speed and altitude windows by comparing grabbed pixels with the plot positions stored
// in the measured data records. Drawing a profile caches a pixel for the records of the stage, the
// red driven part is then drawn along those pixels, and a click turns its x back into a record
// index. A test therefore sets the stage and calls start() first, and opens a window before it
// reads cached points. In these stages the record number equals the trip distance, which lets the
// tests compare the two directly.
class ProfileWindows : public ViewsTest {
protected:
    ProfileWindow& speed() { return *windows().speedProfile; }
    ProfileWindow& altitude() { return *windows().altPlot; }
    // Fetches the record at each call, so after a resize it yields the new pixel and not the one
    // from before.
    QPoint cached(ProfileKind kind, int32_t i) const { return cachedProfilePoint(kind, record(i)); }
    ModalAnswer noDialog_ = ModalAnswer::none();
};

TEST_F(ProfileWindows, theIconsAndTheExportAreOfferedWithTheirHints) {
    setStage(viewStage());
    start();
    // A slot has two icons, one for data present and one for data missing; `available` picks which
    // of them is meant.
    struct Case {
        Icon slot;
        bool available;
        const char* hint;
    };
    for (const Case c : {Case{Icon::SpeedProfile, true, "Show speed profile"},
                         Case{Icon::SpeedProfile, false, "No speed profile available"},
                         Case{Icon::AltPlot, true, "View altitude plot of stage"},
                         Case{Icon::AltPlot, false, "No altitude plot of stage available"},
                         Case{Icon::StageMap, true, "Click to se a map for current stage"},
                         Case{Icon::StageMap, false, "No map available for this stage"}}) {
        // The icon for missing data is enabled too, since it takes clicks like the other one.
        EXPECT_TRUE(icon(c.slot, c.available)->isEnabled()) << c.hint;
        EXPECT_EQ(icon(c.slot, c.available)->toolTip(), c.hint);
    }
    for (const char* item : {"ExportAltitudeProfile", "AlignGPSplotToStageMap", "ResetAlignmentGPSmap"})
        EXPECT_TRUE(menuItem(item)->isEnabled()) << item;
    EXPECT_EQ(speed().windowTitle(), "FrmSpeedProfile");
    EXPECT_EQ(altitude().windowTitle(), "Altitude plot");
    EXPECT_EQ(speed().toolTip(), "Click to go to position");  // the stage's video is open
}

TEST_F(ProfileWindows, openingBeforePlayRebuildsTheTableAndDrawsTheWholeProfileInBlue) {
    StageRecord stage = viewStage();
    stage.tripAtStartOfStage = 40;
    setStage(stage);
    start();
    ASSERT_EQ(playCaption(), "&Play");
    // Something moved the record and the table went: opening reads the data afresh.
    state_.transport.dataIndex = 300;
    QFile::remove(QString::fromStdString(eventFile("tider.twr")));

    clickIcon(Icon::SpeedProfile);
    ASSERT_TRUE(speed().isVisible());
    // Before the first Play, opening puts the position back on the stage start, here record 40,
    // whatever the index was set to.
    EXPECT_EQ(index(), 40);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(eventFile("tider.twr"))));
    EXPECT_EQ(speed().windowTitle(), "Speed interval: 0 to 126 km/h.");  // 35 m/s at most
    EXPECT_EQ(icon(Icon::SpeedProfile)->toolTip(), "Hide speed profile");
    const QImage shown = speed().grab().toImage();
    EXPECT_GT(countColour(shown, kBlue), 500);
    EXPECT_EQ(countColour(shown, kRed), 0);  // nothing driven yet
    // The blue line runs through the cached pixels.
    for (int32_t i : {41, 200, 400, 549})
        EXPECT_TRUE(colourAt(shown, cached(ProfileKind::Speed, i), kBlue)) << i;

    clickIcon(Icon::SpeedProfile);
    EXPECT_FALSE(speed().isVisible());
    EXPECT_EQ(icon(Icon::SpeedProfile)->toolTip(), "View speed profile");
    clickIcon(Icon::AltPlot);
    EXPECT_TRUE(altitude().isVisible());
    EXPECT_EQ(altitude().windowTitle(), "Altitude interval: 120 to 180 m.");
    EXPECT_EQ(icon(Icon::AltPlot)->toolTip(), "Hide altitude plot of stage");
}

TEST_F(ProfileWindows, playingGrowsTheRedPartFromTheCachedPixels) {
    setStage(viewStage());
    start();
    clickIcon(Icon::SpeedProfile);
    clickIcon(Icon::AltPlot);
    play();
    // A tick advances about one record at this pace, so 100 of them leave record 50 well behind
    // and record 500 well ahead.
    for (int k = 0; k < 100; ++k) tick();
    ASSERT_GT(index(), 90);
    QCoreApplication::processEvents();
    for (ProfileWindow* w : {&speed(), &altitude()}) {
        SCOPED_TRACE(w->objectName().toStdString());
        const QImage shown = w->grab().toImage();
        EXPECT_TRUE(colourAt(shown, cached(w->kind(), index()), kRed));
        EXPECT_TRUE(colourAt(shown, cached(w->kind(), 50), kRed));
        EXPECT_TRUE(colourAt(shown, cached(w->kind(), 500), kBlue));  // not driven yet
    }
}

// Only the horizontal position decides the record; the y of 40 is arbitrary. Seeking reverses the
// drawing: record 300 is plotted at Round(300 * 834 / 550) = 455, and a click there gives
// Round(455 * 550 / 834) = 300 again.
TEST_F(ProfileWindows, aClickSeeksToTheDistanceUnderTheMouse) {
    setStage(viewStage());  // S = 0, E = 550
    start();
    clickIcon(Icon::SpeedProfile);
    const int w = speed().width();
    ASSERT_EQ(w, 834);
    // Record 550 is plotted at x = 834, one column beyond the last one that can be clicked, so the
    // right edge yields 549.
    clickAt(&speed(), QPoint(w - 1, 40));  // the right edge: Round(833 * 550 / 834)
    EXPECT_EQ(index(), 549);
    EXPECT_EQ(playCaption(), "&Resume");  // a click before the first Play pauses
    clickAt(&speed(), QPoint(0, 40));
    EXPECT_EQ(index(), 0);
    clickAt(&speed(), cached(ProfileKind::Speed, 300));
    EXPECT_EQ(index(), 300);
    // The jump redrew the profile with the driven part up to there.
    const QImage shown = speed().grab().toImage();
    EXPECT_TRUE(colourAt(shown, cached(ProfileKind::Speed, 200), kRed));
    EXPECT_TRUE(colourAt(shown, cached(ProfileKind::Speed, 400), kBlue));
}

TEST_F(ProfileWindows, withTheStageStartLaterTheProfileEndsShortAndAClickRightOfItStopsAtTheData) {
    StageRecord stage = viewStage();
    stage.tripAtStartOfStage = 100;
    stage.tripAtFF = 550;
    setStage(stage);
    start();
    clickIcon(Icon::AltPlot);
    const int w = altitude().width();
    // The axis covers 650 from the stage start while the profile ends after 450 of it. With a
    // width of 834, for example, the end is at Round(577.4) = 577, and a click there leads back to
    // 450 past the start, record 550.
    const int end = Round(double(w) * 450 / 650);
    EXPECT_EQ(cached(ProfileKind::Altitude, 550).x(), end);
    clickAt(&altitude(), QPoint(end, 40));
    EXPECT_EQ(index(), 550);
    clickAt(&altitude(), QPoint(w - 1, 40));  // would be record 748
    // The position is held at the last record of the data when the click points beyond it.
    EXPECT_EQ(index(), 599);
}

TEST_F(ProfileWindows, beforeTheStageStartTheRecordsHaveNoPixelAndTheRedLineWaitsForTheStart) {
    StageRecord stage = viewStage();
    stage.tripAtStartOfStage = 100;
    setStage(stage);
    start();
    clickIcon(Icon::SpeedProfile);
    play();
    program_->playback().goToRecord(20);
    // Records before the start at 100 keep x = 0, which means that no pixel is cached and must not
    // be taken for a point of the line.
    ASSERT_EQ(cached(ProfileKind::Speed, 40).x(), 0);
    for (int k = 0; k < 40; ++k) tick();
    ASSERT_LT(index(), 100);
    QCoreApplication::processEvents();
    // Some 40 records have been driven by now, but none of them lies in the stage, so there is
    // nothing to colour.
    EXPECT_EQ(countColour(speed().grab().toImage(), kRed), 0);
    // Past the start the line grows from the start of the profile.
    for (int k = 0; k < 70; ++k) tick();
    ASSERT_GT(index(), 120);
    QCoreApplication::processEvents();
    const QImage shown = speed().grab().toImage();
    EXPECT_TRUE(colourAt(shown, cached(ProfileKind::Speed, index()), kRed));
    EXPECT_TRUE(colourAt(shown, cached(ProfileKind::Speed, 110), kRed));
    // Red in the corner would show that the line had been started from a record without a pixel.
    EXPECT_FALSE(colourAt(shown, QPoint(0, 0), kRed));
}

// With no speed above zero there is nothing to scale the plot by. Opening then marks the profile
// as unavailable, which swaps the icons, and leaves the caption and the records as they were.
TEST_F(ProfileWindows, everySpeedZeroLeavesTheNoProfileIconAndTheCaption) {
    MeasuredDataBuilder still = stageData();
    still.speed([](int32_t) { return 0.0; });
    setStage(viewStage(), still);
    start();
    clickIcon(Icon::SpeedProfile);
    EXPECT_FALSE(state_.available.speedProfile);
    EXPECT_FALSE(icon(Icon::SpeedProfile)->isVisibleTo(&main()));
    EXPECT_TRUE(icon(Icon::SpeedProfile, false)->isVisibleTo(&main()));
    EXPECT_EQ(speed().windowTitle(), "FrmSpeedProfile");
    EXPECT_EQ(record(100).speedPlotX, 0);  // nothing cached
    // The icon beneath has the same click: it closes the window again.
    clickIcon(Icon::SpeedProfile, false);
    EXPECT_FALSE(speed().isVisible());
}

// The cached pixels hold for one window size only. A resize has to recompute them for the whole
// profile, or the next ticks would continue the red line at positions of the old scale.
TEST_F(ProfileWindows, resizingDuringPlaybackCachesNewPixelsAndTheTrailGoesOnFromThere) {
    setStage(viewStage());
    start();
    clickIcon(Icon::SpeedProfile);
    play();
    for (int k = 0; k < 50; ++k) tick();
    EXPECT_EQ(cached(ProfileKind::Speed, 550).x(), 834);
    // Cached points are whole pixels, so 77.5 may be stored as 77 or 78; the tolerance of 0.5
    // accepts both.
    EXPECT_NEAR(cached(ProfileKind::Speed, 301).y(), 77.5, 0.5);  // the stop, 2.5 pixels above the bottom
    speed().resize(600, 150);
    QCoreApplication::processEvents();
    EXPECT_EQ(cached(ProfileKind::Speed, 550).x(), 600);
    EXPECT_NEAR(cached(ProfileKind::Speed, 301).y(), 147.5, 0.5);
    EXPECT_NEAR(cached(ProfileKind::Speed, 300).y(), 2.5, 0.5);  // the fastest, 2.5 below the top
    for (int k = 0; k < 20; ++k) tick();
    QCoreApplication::processEvents();
    const QImage shown = speed().grab().toImage();
    EXPECT_EQ(shown.size(), QSize(600, 150));
    EXPECT_TRUE(colourAt(shown, cached(ProfileKind::Speed, index()), kRed));
    // Record 20 was driven before the resize, so red at its new pixel shows that the earlier part
    // was redrawn as well.
    EXPECT_TRUE(colourAt(shown, cached(ProfileKind::Speed, 20), kRed));
}

// Without a distance per record neither a plot position nor a record under the mouse can be worked
// out. The window still opens, nothing is cached, and a click leaves the index where it is.
TEST_F(ProfileWindows, aStageWithoutDxDrawsNothingAndDoesNotFail) {
    StageRecord stage = viewStage();
    stage.dx = 0.0;
    setStage(stage);
    start();
    clickIcon(Icon::SpeedProfile);
    EXPECT_TRUE(speed().isVisible());
    EXPECT_EQ(speed().windowTitle(), "FrmSpeedProfile");
    EXPECT_EQ(record(10).speedPlotX, 0);
    clickAt(&speed(), QPoint(400, 40));
    EXPECT_EQ(index(), 0);
}

TEST_F(ProfileWindows, exportAltitudeProfileWritesAltDataXls) {
    MeasuredDataBuilder data = stageData();
    // The altitude steps once, at record 300, and the expected file has one row for each level: 0
    // with 100 m and 300 with 102.5 m.
    data.altitude([](int32_t i) { return i < 300 ? 100.0 : 102.5; });
    StageRecord stage = viewStage();
    stage.stageName = "SS1 Granberget";
    setStage(stage, data);
    start();
    menuItem("ExportAltitudeProfile")->trigger();
    // Rows are tab-separated and end in CR LF. A number has a leading blank, 14 decimals and a
    // four-digit exponent, so 102.5 reads 1.02500000000000E+0002.
    EXPECT_EQ(
        env_.root().read("event/AltData.xls"),
        "\tAltitude (m) SS1 Granberget\r\n0\t 1.00000000000000E+0002\r\n300\t 1.02500000000000E+0002\r\n");
}

TEST_F(ProfileWindows, exportWithoutDataSaysThereIsNothing) {
    setStage(viewStage());
    start();
    // Closed after start(), so the menu item is still there to trigger and the export itself has
    // to notice that the data is gone.
    state_.stage.data.close();
    // Must exist before the trigger, because the message appears and is answered within that call.
    ModalAnswer answer(ModalAnswer::ok());
    menuItem("ExportAltitudeProfile")->trigger();
    EXPECT_EQ(answer.last().text, "No altitude plot of stage available. Nothing exported");
    EXPECT_FALSE(env_.root().exists("event/AltData.xls"));
}

}  // namespace
}  // namespace ralvio::test
