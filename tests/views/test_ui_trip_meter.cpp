// The trip meter window: switching and resetting the two trips with the
// pressed looks and hints, the dummy button, the frame toggle, stay on top and
// its placement.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>

#include "common/SettingsKeys.h"
#include "platform/ProfileFile.h"
#include "playback/AppState.h"
#include "playback/Readouts.h"
#include "shell/ImageControl.h"
#include "support/ModalAnswer.h"
#include "support/MouseClicks.h"
#include "support/TestSupport.h"
#include "support/UiApplication.h"
#include "views/Trip1Window.h"

namespace ralvio::test {
namespace {

class TripMeter : public ::testing::Test {
protected:
    TripMeter() {
        uiApplication();
        state_.stage.dx = 1.0;
        state_.stage.unitFactor = 1.0;
    }
    // The window wired to the playback's ShowTrip, as the main window does it.
    std::unique_ptr<TFrmTrip1> make() {
        auto w = std::make_unique<TFrmTrip1>(state_);
        TFrmTrip1* window = w.get();
        w->setShowTrip([this, window] {
            if (auto text = updateTrip(state_.playback, state_.stage))
                window->lblTrip()->setText(QString::fromStdString(*text));
        });
        return w;
    }
    // Playback moves to record i and shows the trip.
    void at(TFrmTrip1& w, int32_t i) {
        state_.playback.dataIndex = i;
        if (auto text = updateTrip(state_.playback, state_.stage))
            w.lblTrip()->setText(QString::fromStdString(*text));
    }
    static QString reading(TFrmTrip1& w) { return w.lblTrip()->text(); }
    static bool shown(QWidget* w) { return w->isVisibleTo(w->parentWidget()); }

    IsolatedEnvironment env_;
    AppState state_;
};

TEST_F(TripMeter, switchNamesTheOtherTripWhileHeldAndShowsItOnRelease) {
    auto w = make();
    state_.playback.trip1Base = 345;
    at(*w, 12345);
    EXPECT_EQ(reading(*w), "12.345");  // Trip 2, from 0
    EXPECT_EQ(w->imgNext()->toolTip(), "Click to select TRIP 1");
    EXPECT_EQ(w->lblTrip()->toolTip(), "Trip 2 showing");

    pressOn(w->imgNext());
    EXPECT_EQ(reading(*w), "Trip 1");
    EXPECT_FALSE(shown(w->imgNext()));
    EXPECT_TRUE(shown(w->imgNextActive()));
    EXPECT_EQ(w->imgNext()->toolTip(), "Click to select TRIP 2");
    EXPECT_EQ(w->lblTrip()->toolTip(), "Trip 1 showing");
    EXPECT_EQ(w->imgReset()->toolTip(), "Click to reset Trip 1");
    // Playback moves on but leaves the reading (and the trip) alone while held.
    at(*w, 12400);
    EXPECT_EQ(reading(*w), "Trip 1");
    EXPECT_EQ(state_.playback.currentTrip, 12345);

    releaseOn(w->imgNextActive());  // the pressed look lies under the mouse now
    EXPECT_FALSE(state_.playback.trip2Selected);
    EXPECT_FALSE(state_.playback.tripLabelHeld);
    EXPECT_TRUE(shown(w->imgNext()));
    EXPECT_FALSE(shown(w->imgNextActive()));
    EXPECT_EQ(reading(*w), "12.055");

    pressOn(w->imgNext());
    EXPECT_EQ(reading(*w), "Trip 2");
    EXPECT_EQ(w->imgNext()->toolTip(), "Click to select TRIP 1");
    EXPECT_EQ(w->lblTrip()->toolTip(), "Trip 2 showing");
    EXPECT_EQ(w->imgReset()->toolTip(), "Click to reset Trip 2");
    releaseOn(w->imgNext());
    EXPECT_TRUE(state_.playback.trip2Selected);
    EXPECT_EQ(reading(*w), "12.400");

    // A release without a press (the mouse came from elsewhere) changes nothing.
    releaseOn(w->imgNext());
    EXPECT_TRUE(state_.playback.trip2Selected);
}

TEST_F(TripMeter, resetMakesTheShownTripReadZeroWhileTheOtherCountsFromItsOwnBase) {
    auto w = make();
    at(*w, 12345);
    pressOn(w->imgReset());
    EXPECT_EQ(reading(*w), "Reset");
    EXPECT_TRUE(shown(w->imgResetActive()));
    EXPECT_FALSE(shown(w->imgReset()));
    releaseOn(w->imgReset());
    EXPECT_EQ(state_.playback.trip2Base, 12345);
    EXPECT_EQ(state_.playback.trip1Base, 0);
    EXPECT_TRUE(shown(w->imgReset()));
    EXPECT_FALSE(shown(w->imgResetActive()));
    EXPECT_EQ(reading(*w), "0");

    at(*w, 12845);
    EXPECT_EQ(reading(*w), "500");
    clickOn(w->imgNext());  // Trip 1 never reset
    EXPECT_EQ(reading(*w), "12.845");
    clickOn(w->imgNext());
    at(*w, 12000);  // a jump back before the reset
    EXPECT_EQ(reading(*w), "-345");
}

TEST_F(TripMeter, dummyButtonHasNoFunction) {
    auto w = make();
    ModalAnswer box(ModalAnswer::ok());
    clickOn(w->imgSetHaltGreen());
    EXPECT_EQ(box.last().text, "No function");
}

TEST_F(TripMeter, clickingThePictureOrTheReadingTogglesTheFrameAndTheStayOnTopItem) {
    auto w = make();
    w->show();
    EXPECT_FALSE(w->hasFrame());
    EXPECT_FALSE(w->stayOnTopItem()->isVisible());
    EXPECT_EQ(w->size(), QSize(174, 104));
    EXPECT_EQ(w->stayOnTopItem()->text(), "Toggle \"Stay on top\"");

    clickOn(w->imgView());
    EXPECT_TRUE(w->hasFrame());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->stayOnTopItem()->isVisible());
    EXPECT_TRUE(w->menu()->isVisible());
    EXPECT_EQ(w->imgView()->mapTo(w.get(), QPoint(0, 0)).y(), w->menu()->height());

    EXPECT_TRUE(w->staysOnTop());
    w->stayOnTopItem()->trigger();
    EXPECT_FALSE(w->staysOnTop());
    EXPECT_FALSE(w->stayOnTopItem()->isVisible());
    EXPECT_TRUE(w->isVisible());

    clickOn(w->lblTrip());
    EXPECT_FALSE(w->hasFrame());
    EXPECT_FALSE(w->stayOnTopItem()->isVisible());
    EXPECT_EQ(w->size(), QSize(174, 104));
    // Twice: framed and back to none.
    clickOn(w->lblTrip());
    clickOn(w->lblTrip());
    EXPECT_FALSE(w->hasFrame());
    EXPECT_FALSE(w->stayOnTopItem()->isVisible());
}

TEST_F(TripMeter, placementAndStayOnTopComeFromTheSettingsAndGoBackOnClose) {
    {
        auto w = make();  // defaults
        EXPECT_EQ(w->pos(), QPoint(667, 78));
        EXPECT_TRUE(w->staysOnTop());
        EXPECT_EQ(w->lblTrip()->geometry(), QRect(16, 24, 100, 26));
        EXPECT_EQ(w->lblTrip()->text(), "0");
    }
    ASSERT_TRUE(Settings::write(Settings::kTripStayOnTop, false));
    ASSERT_TRUE(ProfileFile::writeInt(kRalvioIni, "FrmTrip1", "Left", 120));
    ASSERT_TRUE(ProfileFile::writeInt(kRalvioIni, "FrmTrip1", "Top", 240));
    auto w = make();
    EXPECT_EQ(w->pos(), QPoint(120, 240));
    EXPECT_FALSE(w->staysOnTop());
    w->show();
    w->move(300, 310);
    w->setStaysOnTop(true);
    w->close();
    EXPECT_EQ(ProfileFile::readInt(kRalvioIni, "FrmTrip1", "Left", 0), 300);
    EXPECT_EQ(ProfileFile::readInt(kRalvioIni, "FrmTrip1", "Top", 0), 310);
    EXPECT_TRUE(Settings::read(Settings::kTripStayOnTop));
}

}  // namespace
}  // namespace ralvio::test
