// The GPS, road book and overview icons bound through a recording host: both
// pictures of each slot run a command of their own, and the "not available"
// ones only tell.
#include <gtest/gtest.h>

#include "session/AppState.h"
#include "support/RecordingHost.h"
#include "support/StageFixture.h"
#include "support/TestSupport.h"
#include "support/UiApplication.h"
#include "views/GpsRoadBookOverviewCommands.h"
#include "views/GpsWindow.h"
#include "views/OverviewWindow.h"
#include "views/RoadBookWindow.h"

namespace ralvio::test {
namespace {

using Icon = Pictures::Icon;
using P = IconPicture;

// Clicks the GPS, road book and overview icons through a recording host and checks the outcome in
// the recorded dialogs, the hints, the focus events and the shown state. The host, the three
// windows and the commands are all built on one AppState, so a click's effect can be read from it.
// Member order matters: the application must exist before the windows, and the commands come last
// because they take the host and the windows. The constructor body sets the stage record only
// after all of these are built.
class GpsRoadBookOverviewCommandsTest : public ::testing::Test {
protected:
    GpsRoadBookOverviewCommandsTest() { state.stage.record = simpleStage("SS1.avi"); }

    QApplication& application = uiApplication();  // before any widget
    IsolatedEnvironment env;
    AppState state;
    RecordingHost host{state};
    GpsWindow gps{state};
    RoadBookWindow roadBook{state};
    OverviewWindow overview{state};
    GpsRoadBookOverviewCommands commands{host, gps, roadBook, overview};
};

TEST_F(GpsRoadBookOverviewCommandsTest, offersBothPicturesOfItsThreeSlotsAndNoMenuItem) {
    for (Icon slot : {Icon::GPS, Icon::RoadBook, Icon::OverView})
        for (P picture : {P::Available, P::NotAvailable}) EXPECT_TRUE(host.runs({slot, picture}));
    // Three slots with two pictures each give 6, so an extra icon bound by the commands would fail
    // here.
    EXPECT_EQ(host.offeredIcons(), 6u);
    EXPECT_EQ(host.offeredItems(), 0u);
}

TEST_F(GpsRoadBookOverviewCommandsTest, theNotAvailablePicturesSayWhyAndOpenNothing) {
    host.click({Icon::GPS, P::NotAvailable});
    host.click({Icon::RoadBook, P::NotAvailable});
    host.click({Icon::OverView, P::NotAvailable});  // no picture: nothing, not even a message
    EXPECT_EQ(
        host.recordedDialogs.messages,
        (std::vector<std::string>{"No GPS coordinates available", "No road book information available"}));
    EXPECT_FALSE(gps.isVisible() || roadBook.isVisible() || overview.isVisible());
}

TEST_F(GpsRoadBookOverviewCommandsTest, theGpsIconOpensAndClosesItsWindowAndGivesTheFocusBack) {
    host.click({Icon::GPS});
    EXPECT_TRUE(state.shell.shown.gps);
    // The hint names what the next click will do, so it changes together with the shown flag.
    EXPECT_EQ(host.hint({Icon::GPS}), "Hide GPS data for current position");
    host.click({Icon::GPS});
    EXPECT_FALSE(state.shell.shown.gps);
    EXPECT_EQ(host.hint({Icon::GPS}), "View GPS data for current position");
    // The total covers both clicks, the opening and the closing one; a missing or doubled
    // takeFocus would change it from 2.
    EXPECT_EQ(std::count(host.recordedView.events.begin(), host.recordedView.events.end(), "takeFocus"), 2);
}

}  // namespace
}  // namespace ralvio::test
