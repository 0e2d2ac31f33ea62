// The Google Earth icons through a recording host: the trace and location.kml
// are handed to the desktop's viewer, and the user is told when there is none
// or when there is nothing to show.
#include <gtest/gtest.h>

#include <QDir>

#include "XmlLint.h"
#include "export/GoogleEarthCommands.h"
#include "export/LocationKml.h"
#include "session/AppState.h"
#include "support/MeasuredDataBuilder.h"
#include "support/RecordingHost.h"
#include "support/StageFixture.h"
#include "support/TestSupport.h"

namespace ralvio::test {
namespace {

using Icon = Pictures::Icon;
using P = IconPicture;

// A slot is addressed by its icon and its picture together, so each of the two icons needs a
// second entry for the picture shown when it is not available.
constexpr BarIcon kTrace{Icon::Google};
constexpr BarIcon kNoTrace{Icon::Google, P::NotAvailable};
constexpr BarIcon kGoTo{Icon::GoToGoogle};
constexpr BarIcon kNoGoTo{Icon::GoToGoogle, P::NotAvailable};

// Puts the commands on a recording host and replaces the desktop's viewer by a function that notes
// each path. No outside program starts, and a test reads the outcome from opened and messages().
class GoogleEarthCommandsTest : public ::testing::Test {
protected:
    GoogleEarthCommandsTest() {
        state.stage.record = simpleStage("SS1.avi");
        // The function captures the fixture and reads viewerThere at each call, so a test may
        // change the flag at any time before its click.
        commands.setDocumentOpener([this](const std::string& path) {
            opened.push_back(path);
            return viewerThere;
        });
    }

    // Measured data heading north-east from 15.1234567 / 59.9, current record 2.
    void giveData() {
        // Offsets count from record 2, which therefore lies exactly on the base position and has
        // two records on either side for the view heading.
        MeasuredDataBuilder(5)
            .position([](int32_t i) { return 15.1234567 + (i - 2) * 0.001; },
                      [](int32_t i) { return 59.9 + (i - 2) * 0.001; })
            .writeBesideVideo("SS1.avi");
        ASSERT_TRUE(state.stage.data.open("SS1.twV"));
        state.transport.dataIndex = 2;
    }
    const std::vector<std::string>& messages() const { return host.recordedDialogs.messages; }

    // Declaration order matters from here on: host refers to state and commands to host, so each
    // has to be constructed after, and destroyed before, what it uses.
    IsolatedEnvironment env;
    AppState state;
    RecordingHost host{state};
    GoogleEarthCommands commands{host};
    std::vector<std::string> opened;
    bool viewerThere = true;
};

// Being offered and being runnable are separate answers: the unavailable go-to picture is known to
// the host but can't run. The two counts at the end make sure nothing else was registered, menu
// items included.
TEST_F(GoogleEarthCommandsTest, offersBothPicturesOfBothSlotsAndTheLowerGoToPictureOnlyTells) {
    EXPECT_TRUE(host.runs(kTrace));
    EXPECT_TRUE(host.runs(kNoTrace));
    EXPECT_TRUE(host.runs(kGoTo));
    EXPECT_TRUE(host.offered(kNoGoTo));
    EXPECT_FALSE(host.runs(kNoGoTo));
    EXPECT_EQ(host.offeredIcons(), 4u);
    EXPECT_EQ(host.offeredItems(), 0u);
}

// The record names SS1.avi, so the lookup has to find SS1.KML by base name whatever the case of
// the ending, and hand on the name as it is on disk.
TEST_F(GoogleEarthCommandsTest, traceIconOpensTheStagesKmlInWhateverCaseItIsSpelt) {
    touch("SS1.KML");
    host.click(kTrace);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(QFileInfo(QString::fromStdString(opened[0])).fileName(), "SS1.KML");
    EXPECT_TRUE(messages().empty());
}

TEST_F(GoogleEarthCommandsTest, withoutTraceTheUserIsToldThereIsNoInformation) {
    // No trace file exists in this test, so the picture makes no difference: the file is looked
    // for at the click and not remembered from loading.
    host.click(kNoTrace);
    // The trace went away after the stage was loaded: the same answer, nothing opened.
    host.click(kTrace);
    EXPECT_EQ(messages(), (std::vector<std::string>(2, "No information for Google Earth available")));
    EXPECT_TRUE(opened.empty());
}

TEST_F(GoogleEarthCommandsTest, goToWritesLocationKmlInTheEventFolderAndOpensIt) {
    giveData();
    host.click(kGoTo);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(QFileInfo(QString::fromStdString(opened[0])).absoluteFilePath().toStdString(),
              env.eventFolder() + "/location.kml");
    const std::string text = env.root().read("event/location.kml");
    // Compares with the text builder's own output, so this checks position, heading and place of
    // the file, and not the layout.
    EXPECT_EQ(text, GoogleEarth::locationKmlText({15.1234567, 59.9}, 27));
    EXPECT_TRUE(messages().empty());

    // Moved on: written anew, under the name an older file has.
    QFile::rename("location.kml", "Location.KML");
    // Record 4 lies 0.002 degrees further on both axes: 15.1254567 becomes 15.1255, and 59.902
    // becomes 59.9020.
    state.transport.dataIndex = 4;
    host.click(kGoTo);
    // The existing spelling is reused; a second file differing only in case must not appear beside
    // it.
    EXPECT_FALSE(env.root().exists("event/location.kml"));
    EXPECT_NE(env.root().read("event/Location.KML").find("15.1255,59.9020"), std::string::npos);
    EXPECT_EQ(QFileInfo(QString::fromStdString(opened.back())).fileName(), "Location.KML");
}

TEST_F(GoogleEarthCommandsTest, withoutAViewerTheMessageNamesTheFileWritten) {
    giveData();
    touch("SS1.kml");
    // Writing comes before opening, so a missing viewer changes only the message: location.kml is
    // still there at the end.
    viewerThere = false;
    host.click(kGoTo);
    host.click(kTrace);
    ASSERT_EQ(messages().size(), 2u);
    const std::string noViewer =
        "No program on this computer opens KML files, so Google Earth was not started.\n";
    EXPECT_EQ(messages()[0],
              noViewer + "The current location was written to " + env.eventFolder() + "/location.kml");
    EXPECT_EQ(messages()[1], noViewer + "The stage's trace is " + env.eventFolder() + "/SS1.kml");
    EXPECT_TRUE(env.root().exists("event/location.kml"));
}

TEST_F(GoogleEarthCommandsTest, noCoordinatesWithoutPositionOrWithoutData) {
    host.click(kGoTo);  // the stage has no measured data
    // Only record 1 has longitude 0; its neighbours at 15 and 17 are valid, which shows that a
    // nearby position doesn't stand in for the current one.
    MeasuredDataBuilder(3)
        .position([](int32_t i) { return i == 1 ? 0.0 : 15.0 + i; }, [](int32_t) { return 59.9; })
        .writeBesideVideo("SS1.avi");
    ASSERT_TRUE(state.stage.data.open("SS1.twV"));
    state.transport.dataIndex = 1;
    host.click(kGoTo);
    EXPECT_EQ(messages(), (std::vector<std::string>(2, "No coordinates found")));
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(env.root().exists("event/location.kml"));
}

}  // namespace
}  // namespace ralvio::test
