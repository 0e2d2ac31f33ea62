// The trip meter window: switching and resetting the two trips with the
// pressed looks and hints, the dummy button, the frame toggle, stay on top and
// its placement.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <map>

#include "common/SettingsKeys.h"
#include "platform/ProfileFile.h"
#include "playback/Readouts.h"
#include "session/AppState.h"
#include "support/ModalAnswer.h"
#include "support/MouseClicks.h"
#include "support/RecordingDialogs.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"
#include "support/UiApplication.h"
#include "views/PlaybackPictures.h"
#include "views/TripMeterWindow.h"
#include "widgets/PictureControl.h"

namespace ralvio::test {
namespace {

// Drives a real trip meter window with simulated mouse clicks and checks what it shows against the
// trip state behind it. The fixture owns the state and the recorded dialogs, and the window works
// on those same objects, so a test can set a base beforehand and read the result afterwards.
// Playback is played by hand: a helper moves the record index, works out the reading and passes it
// to the window. A press and its release are separate steps, because the caption appears on the
// press and the new distance on the release.
class TripMeter : public ::testing::Test {
protected:
    // The application has to exist before make() builds a widget. With dx and unitFactor both 1,
    // the record index is the distance itself, so record 12345 reads "12.345" from a base of 0.
    TripMeter() {
        uiApplication();
        state_.stage.record.dx = 1.0;
        state_.stage.record.unitFactor = 1.0;
    }
    // The window, shown: a user's clicks reach only a window on the screen.
    std::unique_ptr<TripMeterWindow> make() {
        auto w = std::make_unique<TripMeterWindow>(state_, dialogs_);
        w->show();
        return w;
    }
    // Playback moves to record i and shows the trip.
    void at(TripMeterWindow& w, int32_t i) {
        // The index is stored even when no reading comes of it, because the window works from it
        // when a button is released. While a button is held updateTrip gives no text, so tripShown
        // is not called and the caption stays.
        state_.transport.dataIndex = i;
        if (auto text = updateTrip(state_.trip, i, state_.stage.record)) w.tripShown(*text);
    }
    static QString reading(TripMeterWindow& w) { return w.tripReading()->text(); }
    // Asks whether the widget is hidden within its parent, whatever the state of the window around
    // it. This tells the normal button from its pressed look.
    static bool shown(QWidget* w) { return w->isVisibleTo(w->parentWidget()); }

    // Declared first, so it is set up before the state and the dialogs and torn down after them.
    IsolatedEnvironment env_;
    AppState state_;
    RecordingDialogs dialogs_;
};

// Trip 2 is the one selected at the start. The hints already name the newly chosen trip on the
// press, while the distance waits for the release.
TEST_F(TripMeter, switchNamesTheOtherTripWhileHeldAndShowsItOnRelease) {
    auto w = make();
    state_.trip.trip1Base = 345;
    at(*w, 12345);
    EXPECT_EQ(reading(*w), "12.345");  // Trip 2, from 0
    EXPECT_EQ(w->nextButton()->toolTip(), "Click to select TRIP 1");
    EXPECT_EQ(w->tripReading()->toolTip(), "Trip 2 showing");

    pressAt(w->nextButton());
    EXPECT_EQ(reading(*w), "Trip 1");
    EXPECT_FALSE(shown(w->nextButton()));
    EXPECT_TRUE(shown(w->nextButtonHeld()));
    EXPECT_EQ(w->nextButton()->toolTip(), "Click to select TRIP 2");
    EXPECT_EQ(w->tripReading()->toolTip(), "Trip 1 showing");
    EXPECT_EQ(w->resetButton()->toolTip(), "Click to reset Trip 1");
    // Playback moves on but leaves the reading (and the trip) alone while held.
    at(*w, 12400);
    EXPECT_EQ(reading(*w), "Trip 1");
    EXPECT_EQ(state_.trip.currentTrip, 12345);

    releaseAt(w->nextButtonHeld());  // the pressed look lies where the mouse is
    EXPECT_FALSE(state_.trip.trip2Selected);
    EXPECT_FALSE(state_.trip.tripLabelHeld);
    EXPECT_TRUE(shown(w->nextButton()));
    EXPECT_FALSE(shown(w->nextButtonHeld()));
    // The release reads the record reached during the hold, less Trip 1's base: 12400 - 345 =
    // 12055. Counting from the trip kept at the press would give 12.000.
    EXPECT_EQ(reading(*w), "12.055");

    pressAt(w->nextButton());
    EXPECT_EQ(reading(*w), "Trip 2");
    EXPECT_EQ(w->nextButton()->toolTip(), "Click to select TRIP 1");
    EXPECT_EQ(w->tripReading()->toolTip(), "Trip 2 showing");
    EXPECT_EQ(w->resetButton()->toolTip(), "Click to reset Trip 2");
    // This time the release goes to the normal button, hidden at that moment. It ends the press
    // just as the pressed look did above.
    releaseAt(w->nextButton());
    EXPECT_TRUE(state_.trip.trip2Selected);
    EXPECT_EQ(reading(*w), "12.400");

    // A release without a press (the mouse came from elsewhere) changes nothing.
    releaseAt(w->nextButton());
    EXPECT_TRUE(state_.trip.trip2Selected);
}

// A reset stores the present distance as the base of the shown trip, and the reading is distance
// less base. With a base of 12345, record 12845 gives 500 and record 12000 gives -345, so a
// reading may be negative.
TEST_F(TripMeter, resetMakesTheShownTripReadZeroWhileTheOtherCountsFromItsOwnBase) {
    auto w = make();
    at(*w, 12345);
    pressAt(w->resetButton());
    EXPECT_EQ(reading(*w), "Reset");
    EXPECT_TRUE(shown(w->resetButtonHeld()));
    EXPECT_FALSE(shown(w->resetButton()));
    releaseAt(w->resetButton());
    EXPECT_EQ(state_.trip.trip2Base, 12345);
    EXPECT_EQ(state_.trip.trip1Base, 0);
    EXPECT_TRUE(shown(w->resetButton()));
    EXPECT_FALSE(shown(w->resetButtonHeld()));
    EXPECT_EQ(reading(*w), "0");

    at(*w, 12845);
    EXPECT_EQ(reading(*w), "500");
    clickAt(w->nextButton());  // Trip 1 never reset
    EXPECT_EQ(reading(*w), "12.845");
    clickAt(w->nextButton());
    at(*w, 12000);  // a jump back before the reset
    EXPECT_EQ(reading(*w), "-345");
}

TEST_F(TripMeter, everyClickOfNextAndResetSwitchesAndResets) {
    auto w = make();
    at(*w, 2000);
    for (int i = 0; i < 10; ++i) {
        // Taken before the click, so the check is that the selection flips, whichever trip was
        // shown.
        const bool trip2 = state_.trip.trip2Selected;
        clickAt(w->nextButton());
        EXPECT_NE(state_.trip.trip2Selected, trip2) << "click " << i;
        EXPECT_FALSE(state_.trip.tripLabelHeld) << "click " << i;
        EXPECT_TRUE(shown(w->nextButton()));
        at(*w, 2000 + 10 * i);
        EXPECT_NE(reading(*w), "Trip 1");
        EXPECT_NE(reading(*w), "Trip 2");
    }
    // Reset acts on the trip shown, and on that one alone.
    for (const bool trip2 : {true, false}) {
        SCOPED_TRACE(trip2 ? "Trip 2" : "Trip 1");
        // Ten clicks have brought the selection back to Trip 2, so the first pass needs no click
        // here and the second needs one.
        if (state_.trip.trip2Selected != trip2) clickAt(w->nextButton());
        ASSERT_EQ(state_.trip.trip2Selected, trip2);
        // Kept before the resets and compared after them. In the second pass it is Trip 2's last
        // base, 3900, so a reset that wrongly cleared the other trip would show.
        const int32_t otherBase = trip2 ? state_.trip.trip1Base : state_.trip.trip2Base;
        for (int i = 0; i < 10; ++i) {
            at(*w, 3000 + 100 * i);
            clickAt(w->resetButton());
            EXPECT_EQ(reading(*w), "0") << "reset " << i;
            // Fifty past the base just set: in the last round the base is 3900 and the record
            // 3950.
            at(*w, 3050 + 100 * i);
            EXPECT_EQ(reading(*w), "50") << "reset " << i;
        }
        EXPECT_EQ(trip2 ? state_.trip.trip1Base : state_.trip.trip2Base, otherBase);
    }
}

// Playback stopped for another stage: the meter reads the start of the stage
// being left until the next one opens with its own first reading.
TEST_F(TripMeter, closingAStageShowsItsStart) {
    struct Case {
        int32_t tripAtStartOfStage;
        double unitFactor;
        const char* reading;
    };
    // The last two cases differ in the unit factor alone and expect the same text: the start value
    // is shown unconverted, and without the dot that playback readings have from 1000 on.
    for (const Case& c : {Case{0, 1.0, "0"}, Case{2500, 1.0, "2500"}, Case{2500, 1.6093, "2500"}}) {
        SCOPED_TRACE(c.reading);
        state_.stage.record.tripAtStartOfStage = c.tripAtStartOfStage;
        state_.stage.record.unitFactor = c.unitFactor;
        auto w = make();
        at(*w, 4321);
        // Makes sure the reading differs beforehand, so that the check after stageClosed() cannot
        // pass by itself.
        ASSERT_NE(reading(*w), c.reading);
        w->stageClosed();
        EXPECT_EQ(reading(*w), c.reading);
    }
}

TEST_F(TripMeter, dummyButtonHasNoFunction) {
    auto w = make();
    clickAt(w->setHaltButton());
    EXPECT_EQ(dialogs_.messages, std::vector<std::string>{"No function"});
}

// The menu item is there only with the frame, and choosing it hides it again although the frame
// stays. A click on the picture or on the reading toggles the frame alike.
TEST_F(TripMeter, clickingThePictureOrTheReadingTogglesTheFrameAndTheStayOnTopItem) {
    auto w = make();
    w->show();
    EXPECT_FALSE(w->hasFrame());
    EXPECT_FALSE(w->stayOnTopItem()->isVisible());
    EXPECT_EQ(w->size(), QSize(174, 104));
    EXPECT_EQ(w->stayOnTopItem()->text(), "Toggle \"Stay on top\"");

    clickAt(w->meterPicture());
    EXPECT_TRUE(w->hasFrame());
    EXPECT_TRUE(state_.trip.framed);
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::FramelessWindowHint));  // the window shows it
    // Qt hides a window when its flags change, so it has to be shown again after the frame is
    // switched. The same holds below for stay on top.
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->stayOnTopItem()->isVisible());
    EXPECT_TRUE(w->menu()->isVisible());
    // The menu takes its own strip at the top and pushes the picture down by its height instead of
    // covering it.
    EXPECT_EQ(w->meterPicture()->mapTo(w.get(), QPoint(0, 0)).y(), w->menu()->height());

    EXPECT_TRUE(w->staysOnTop());
    w->stayOnTopItem()->trigger();
    EXPECT_FALSE(w->staysOnTop());
    EXPECT_FALSE(state_.trip.staysOnTop);
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(w->stayOnTopItem()->isVisible());
    EXPECT_TRUE(w->isVisible());

    clickAt(w->tripReading());
    EXPECT_FALSE(w->hasFrame());
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(w->stayOnTopItem()->isVisible());
    // The size without a frame comes back exactly, with no room left over from the menu.
    EXPECT_EQ(w->size(), QSize(174, 104));
    // Twice: framed and back to none.
    clickAt(w->tripReading());
    clickAt(w->tripReading());
    EXPECT_FALSE(w->hasFrame());
    EXPECT_FALSE(w->stayOnTopItem()->isVisible());
}

// A new trip at every record: the reading repaints alone (its own opaque
// background, nothing beneath it), in its box, and asks its face for no new
// layout.
TEST_F(TripMeter, aNewTripRepaintsTheReadingAloneInItsBox) {
    auto w = make();
    ASSERT_TRUE(waitUntil([&] { return w->isVisible(); }));
    at(*w, 1234);
    // Delivers what the first reading left pending, so that its repaint is not counted below.
    QCoreApplication::sendPostedEvents();
    const QRect box = w->tripReading()->geometry();
    struct Events : QObject {
        std::map<const QObject*, int> paints;
        int layoutRequests = 0;
        // Installed on the application, it sees the events of all widgets. Returning false lets
        // them go on to their receivers, so counting changes nothing.
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++paints[o];
            if (e->type() == QEvent::LayoutRequest) ++layoutRequests;
            return false;
        }
    } events;
    qApp->installEventFilter(&events);
    // Four readings without a return to the event loop in between, so their updates merge into one
    // paint. The step from 99.999 to 100.000 makes the text longer, which must not move or resize
    // the box.
    for (int32_t i : {1235, 1236, 99999, 100000}) at(*w, i);
    QCoreApplication::sendPostedEvents();
    qApp->removeEventFilter(&events);
    EXPECT_EQ(reading(*w), "100.000");
    EXPECT_EQ(events.layoutRequests, 0);
    // Has to come before the lookup below, since operator[] on the map would add an entry for a
    // reading that was never painted.
    EXPECT_EQ(events.paints.size(), 1u);
    EXPECT_EQ(events.paints[w->tripReading()], 1);
    EXPECT_EQ(w->tripReading()->geometry(), box);
    EXPECT_EQ(box.size(), kTripReadingRect.size());
}

TEST_F(TripMeter, placementAndStayOnTopComeFromTheSettingsAndGoBackOnClose) {
    {
        auto w = make();  // defaults
        EXPECT_EQ(w->pos(), QPoint(667, 78));
        EXPECT_TRUE(w->staysOnTop());
        EXPECT_EQ(w->tripReading()->geometry(), QRect(16, 24, 100, 26));
        EXPECT_EQ(w->tripReading()->text(), "0");
    }
    // The first window is gone by now, so these values can be seen only in a window made
    // afterwards, and that one must not take over the earlier stay on top from the shared state.
    ASSERT_TRUE(Settings::write(Settings::kTripStayOnTop, false));
    ASSERT_TRUE(ProfileFile::writeInt(kRalvioIni, "FrmTrip1", "Left", 120));
    ASSERT_TRUE(ProfileFile::writeInt(kRalvioIni, "FrmTrip1", "Top", 240));
    auto w = make();
    EXPECT_EQ(w->pos(), QPoint(120, 240));
    EXPECT_FALSE(w->staysOnTop());
    w->show();
    // The place and the stay on top set here differ from the stored ones, and 300 and 310 from the
    // fallback 0, so the checks below pass only if the new values were written.
    w->move(300, 310);
    w->setStaysOnTop(true);
    w->close();
    EXPECT_EQ(ProfileFile::readInt(kRalvioIni, "FrmTrip1", "Left", 0), 300);
    EXPECT_EQ(ProfileFile::readInt(kRalvioIni, "FrmTrip1", "Top", 0), 310);
    EXPECT_TRUE(Settings::read(Settings::kTripStayOnTop));
}

}  // namespace
}  // namespace ralvio::test
