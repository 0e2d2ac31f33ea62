// The profiles' and the stage map's icons and Tools items, bound through a
// recording host: each runs its own command, with its own hints and messages.
#include <gtest/gtest.h>

#include "playback/Transport.h"
#include "session/AppState.h"
#include "support/MeasuredDataBuilder.h"
#include "support/RecordingHost.h"
#include "support/StageFixture.h"
#include "support/TestSupport.h"
#include "support/UiApplication.h"
#include "views/ProfileWindow.h"
#include "views/StageMapWindow.h"
#include "views/ViewsCommands.h"

namespace ralvio::test {
namespace {

using Icon = Pictures::Icon;
using P = IconPicture;

// Counts what moves the playback; the commands only hand it to the windows.
class CountingTransport : public Transport {
public:
    // One tally for all the overrides, which do nothing else. A count of 0 therefore rules out
    // every one of them at once.
    int moves = 0;
    void playPauseResume() override { ++moves; }
    void goToRecord(int32_t) override { ++moves; }
    void seekFromView(int32_t) override { ++moves; }
    void jump(int32_t) override { ++moves; }
    void goToStart() override { ++moves; }
    void goToPosition(int32_t) override { ++moves; }
    void setWrcPace(bool) override { ++moves; }
    void matchRecordToVideo(int32_t) override { ++moves; }
    void recordsRewritten() override { ++moves; }
};

// Wires the commands to real profile and map windows, with a host that records offers, hints and
// dialogs in place of the main window. Tests click an icon or choose an item through the host,
// then look at the windows and at what was recorded. The stage has a video but no measured data
// until giveData() is called.
class ViewsCommandsTest : public ::testing::Test {
protected:
    ViewsCommandsTest() {
        // Runs after all the members are built, so the windows and commands must look up the stage
        // when a command runs, not when they are constructed.
        state.stage.record = simpleStage("SS1.avi");
        touch("SS1.avi");
    }

    // Writes 50 records at a steady speed of 20 beside the video. Call it before clicking a
    // profile icon, or the click ends in a message and the profile stays closed.
    void giveData() {
        MeasuredDataBuilder(50).speed([](int32_t) { return 20.0; }).writeBesideVideo("SS1.avi");
    }

    QApplication& application = uiApplication();  // before any widget
    IsolatedEnvironment env;
    AppState state;
    RecordingHost host{state};
    CountingTransport transport;
    ProfileWindow speedProfile{state, ProfileKind::Speed};
    ProfileWindow altPlot{state, ProfileKind::Altitude};
    StageMapWindow stageMap{state};
    // Declared last because it is given the host, the transport and the three windows: they are
    // built before it and destroyed after it.
    ViewsCommands commands{host, transport, speedProfile, altPlot, stageMap};
};

TEST_F(ViewsCommandsTest, offersBothPicturesOfItsThreeSlotsAndItsThreeItems) {
    for (Icon slot : {Icon::SpeedProfile, Icon::AltPlot, Icon::StageMap})
        for (P picture : {P::Available, P::NotAvailable}) EXPECT_TRUE(host.runs({slot, picture}));
    for (MenuItem item :
         {MenuItem::AlignGpsPlotToStageMap, MenuItem::ResetGpsMapAlignment, MenuItem::ExportAltitudeProfile})
        EXPECT_TRUE(host.runs(item));
    // Three slots with two pictures each make 6. The totals catch a command offered beyond those
    // checked one by one above.
    EXPECT_EQ(host.offeredIcons(), 6u);
    EXPECT_EQ(host.offeredItems(), 3u);
}

// Either picture of a profile's slot opens its own profile, then closes it; the hint says what comes next.
TEST_F(ViewsCommandsTest, eitherPictureOfAProfileSlotOpensAndClosesThatProfile) {
    // Only the files are written here. The click itself has to open them, which the check on the
    // stage's data at the end confirms.
    giveData();
    struct Case {
        Icon slot;
        ProfileWindow* profile;
        ProfileWindow* other;
        const char* opened;
        const char* closed;
    };
    for (const Case c :
         {Case{Icon::SpeedProfile, &speedProfile, &altPlot, "Hide speed profile", "View speed profile"},
          Case{Icon::AltPlot, &altPlot, &speedProfile, "Hide altitude plot of stage",
               "View altitude plot of stage"}}) {
        for (P picture : {P::Available, P::NotAvailable}) {
            SCOPED_TRACE(c.opened);
            // Each round starts and ends with the profile closed, so the second picture is tried
            // from the same state as the first. The other profile must stay closed, which would
            // fail if the two slots were swapped.
            host.click({c.slot, picture});
            EXPECT_TRUE(c.profile->isVisible());
            EXPECT_FALSE(c.other->isVisible());
            EXPECT_EQ(host.hint({c.slot}), c.opened);
            host.click({c.slot, picture});
            EXPECT_FALSE(c.profile->isVisible());
            EXPECT_EQ(host.hint({c.slot}), c.closed);
        }
    }
    EXPECT_TRUE(host.recordedDialogs.messages.empty());
    EXPECT_TRUE(state.stage.data.isOpen());  // read before the first Play
    EXPECT_EQ(transport.moves, 0);
}

TEST_F(ViewsCommandsTest, aProfileWithoutMeasuredDataStaysClosedAfterTheMessage) {
    host.click({Icon::SpeedProfile});
    EXPECT_FALSE(speedProfile.isVisible());
    // Stops the test here if there is no message, since the next line reads the first one.
    ASSERT_EQ(host.recordedDialogs.messages.size(), 1u);
    EXPECT_NE(host.recordedDialogs.messages[0].find("SS1.twV"), std::string::npos);
    EXPECT_EQ(host.hint({Icon::SpeedProfile}), "");  // no hint set
}

TEST_F(ViewsCommandsTest, theMapsNotAvailablePictureSaysThereIsNoMap) {
    host.click({Icon::StageMap, P::NotAvailable});
    // Comparing the whole list also shows that the message came exactly once.
    EXPECT_EQ(host.recordedDialogs.messages, std::vector<std::string>{StageMapWindow::kNoMapMessage});
    EXPECT_FALSE(stageMap.isVisible());
}

TEST_F(ViewsCommandsTest, exportingWithoutAnAltitudePlotSaysNothingIsExported) {
    host.choose(MenuItem::ExportAltitudeProfile);
    EXPECT_EQ(host.recordedDialogs.messages,
              std::vector<std::string>{ViewsCommands::kNothingToExportMessage});
    // No altitude plot was opened, so the command must stop at its message and leave no file
    // behind, not even an empty one.
    EXPECT_FALSE(env.root().exists("event/AltData.xls"));
}

}  // namespace
}  // namespace ralvio::test
