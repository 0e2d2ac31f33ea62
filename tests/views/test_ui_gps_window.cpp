// The GPS coordinates window on the running program: opened and closed from
// its icon with the hints saying what comes next, the record's GPS text from
// the first tick after Play on, its text filling the window's height, and the
// message of the icon of a stage without GPS data.
#include <QLabel>

#include "ViewsFixture.h"
#include "views/GpsWindow.h"

namespace ralvio::test {
namespace {

using Icon = Pictures::Icon;

// Each record's text tells which record it is.
std::string gpsTextOf(int32_t i) {
    return "E 016." + std::to_string(1000 + i) + "  N 60.2" + std::to_string(i) + "  Alt " +
           std::to_string(150 + i % 30);
}

class GpsWindowTest : public ViewsTest {
protected:
    void setGpsStage() {
        setStage(viewStage(),
                 stageData().gpsText([](int32_t i) { return i == 250 ? std::string() : gpsTextOf(i); }));
    }
    GpsWindow& gps() { return *windows().gps; }
    QString text() { return gps().coordinates()->text(); }
    QString hint() { return icon(Icon::GPS)->toolTip(); }
    ModalAnswer noDialog_ = ModalAnswer::none();
};

TEST_F(GpsWindowTest, theIconOpensAndClosesTheWindowAndItsHintSaysWhatComesNext) {
    setGpsStage();
    start();
    EXPECT_TRUE(icon(Icon::GPS)->isEnabled());
    EXPECT_EQ(hint(), "View GPS data for current position");
    EXPECT_EQ(icon(Icon::GPS, false)->toolTip(), "No GPS data available for current position");
    EXPECT_EQ(gps().windowTitle(), "GPS coordinates for current position");

    clickIcon(Icon::GPS);
    ASSERT_TRUE(gps().isVisible());
    EXPECT_EQ(hint(), "Hide GPS data for current position");
    EXPECT_TRUE(main().isActiveWindow()) << "the focus returns to the main window";
    clickIcon(Icon::GPS);
    EXPECT_FALSE(gps().isVisible());
    EXPECT_EQ(hint(), "View GPS data for current position");

    // Closed by the user, or hidden by another stage: the next click opens it.
    clickIcon(Icon::GPS);
    gps().close();
    EXPECT_EQ(hint(), "View GPS data for current position");
    clickIcon(Icon::GPS);
    ASSERT_TRUE(gps().isVisible());
    EXPECT_EQ(state_.shell.shown.gps, true);
}

TEST_F(GpsWindowTest, showsNothingBeforePlayThenTheCurrentRecordsTextAtEveryTick) {
    setGpsStage();
    start();
    clickIcon(Icon::GPS);
    const QLabel* label = gps().coordinates();
    EXPECT_EQ(label->objectName(), "LblGPScoordinates");
    EXPECT_EQ(text(), "E/W  N/S  Alt");
    EXPECT_EQ(label->font().family(), "Tahoma");
    EXPECT_TRUE(label->font().bold());
    tick();  // ticks before Play come from the notes; the GPS text waits for Play
    EXPECT_EQ(text(), "E/W  N/S  Alt");

    play();
    for (int k = 0; k < 30; ++k) {
        tick();
        EXPECT_EQ(text().toStdString(), gpsTextOf(index())) << "tick " << k;
    }
    ASSERT_GT(index(), 20);
    // A jump runs a tick of its own.
    program_->playback().goToRecord(400);
    EXPECT_EQ(text().toStdString(), gpsTextOf(400));
    program_->playback().goToRecord(250);
    EXPECT_EQ(text(), "") << "a record without GPS text shows an empty window";

    // Closed, it is not refreshed; opened again, it shows the current record at once.
    clickIcon(Icon::GPS);
    program_->playback().goToRecord(100);
    EXPECT_EQ(text(), "");
    clickIcon(Icon::GPS);
    EXPECT_EQ(text().toStdString(), gpsTextOf(100));
}

TEST_F(GpsWindowTest, theTextFillsTheWindowsHeight) {
    setGpsStage();
    start();
    clickIcon(Icon::GPS);
    struct Case {
        int clientHeight, fontPixels, top;
    };
    for (const Case c : {Case{40, 32, 4}, Case{23, 18, 2}, Case{60, 48, 6}}) {
        gps().resize(430, c.clientHeight);
        QCoreApplication::processEvents();
        EXPECT_EQ(gps().height(), c.clientHeight);
        EXPECT_EQ(gps().coordinates()->font().pixelSize(), c.fontPixels) << c.clientHeight;
        EXPECT_EQ(gps().coordinates()->y(), c.top) << c.clientHeight;
    }
}

TEST_F(GpsWindowTest, aStageWithoutGpsDataSaysSoAndAnotherStageHidesTheWindow) {
    setGpsStage();
    start();
    clickIcon(Icon::GPS);
    state_.available.gps = false;
    main().showAvailability(state_.available);
    {
        ModalAnswer answer(ModalAnswer::ok());
        clickIcon(Icon::GPS, false);
        EXPECT_EQ(answer.last().text, "No GPS coordinates available");
    }
    program_->loader().stagePicked();
    EXPECT_FALSE(gps().isVisible());
    EXPECT_EQ(hint(), "View GPS data for current position");
}

}  // namespace
}  // namespace ralvio::test
