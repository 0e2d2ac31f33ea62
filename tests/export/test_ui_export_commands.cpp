// The Google Earth icons and "Export stage trace" on the running program:
// clicked and chosen as a user does, with the boxes they bring up. Offscreen
// there is no desktop to open KML files with, as on a computer without an
// earth viewer.
#include <gtest/gtest.h>

#include <QAction>

#include "XmlLint.h"
#include "export/LocationKml.h"
#include "shell/PlayingStageFixture.h"

namespace ralvio::test {
namespace {

// Ends in a line break because the tests append the second line of the box, which differs from
// picture to picture.
constexpr const char* kNoViewer =
    "No program on this computer opens KML files, so Google Earth was not started.\n";

class ExportOnTheWindow : public PlayingStageTest {
protected:
    // SS1 runs north-east from 15.1234567 / 59.9; its stage starts at record 20.
    void setUpStage(bool withTrace) {
        StageRecord s = simpleStage("SS1.avi");
        s.stageName = "Forest";
        s.tripAtStartOfStage = 20;
        s.tripAtFF = 80;
        // Counting from i - 20 puts record 20, the stage's start, exactly on 15.1234567 / 59.9, so
        // the expected location needs no arithmetic.
        setStages({s}, frameData()
                           .position([](int32_t i) { return 15.1234567 + (i - 20) * 0.001; },
                                     [](int32_t i) { return 59.9 + (i - 20) * 0.001; })
                           .altitude([](int32_t i) { return 200.0 + i; }));
        // An empty SS1.kml is enough, as these tests depend on its presence and not on its
        // content. It has to exist before the program starts and opens the stage.
        if (withTrace) touch(eventFile("SS1.kml"));
        ProfileFile::writeBool(kRalvioIni, "Common", "first_start", false);
        startAndOpen();
        // The location test relies on this: the record shown after opening is the stage's start.
        ASSERT_EQ(index(), 20);
    }
    QAction* menuItem(const char* name) { return form().findChild<QAction*>(name); }
};

TEST_F(ExportOnTheWindow, goToGoogleWritesLocationKmlForTheRecordShownAndSaysWhereItIs) {
    setUpStage(true);
    ASSERT_TRUE(shown("ImgGoToGoogle"));
    EXPECT_EQ(find("ImgGoToGoogle")->toolTip(), "Go to current location in Google Earth");
    {
        // The answer must be in place before the click, since a modal box holds up the click until
        // it is closed. The block ends its life before the next box gets an answer of its own.
        ModalAnswer box(ModalAnswer::ok());
        click("ImgGoToGoogle");
        EXPECT_EQ(
            box.last().text.toStdString(),
            std::string(kNoViewer) + "The current location was written to " + eventFile("location.kml"));
    }
    const std::string kml = env_.root().read("event/location.kml");
    // Longitude comes first in the pair, and both are the values of record 20 in full.
    EXPECT_EQ(kml, GoogleEarth::locationKmlText({15.1234567, 59.9}, 27));
    EXPECT_EQ(wellFormed(eventFile("location.kml")).exitCode, 0);

    ModalAnswer box(ModalAnswer::ok());
    click("ImgGoogle");
    EXPECT_EQ(box.last().text.toStdString(),
              std::string(kNoViewer) + "The stage's trace is " + eventFile("SS1.kml"));
}

TEST_F(ExportOnTheWindow, withoutATraceTheLowerPicturesTellOrStayStill) {
    setUpStage(false);
    ASSERT_TRUE(shown("ImgGoogleNo"));
    ASSERT_TRUE(shown("ImgGoToGoogleNo"));
    EXPECT_EQ(find("ImgGoToGoogleNo")->toolTip(), "No Google Earth coordinates available");
    {
        ModalAnswer box(ModalAnswer::ok());
        click("ImgGoogleNo");
        EXPECT_EQ(box.last().text, "No information for Google Earth available");
    }
    // Set up so that this click is expected to bring no box; the missing file below shows that
    // nothing was written silently either.
    ModalAnswer noDialog = ModalAnswer::none();
    click("ImgGoToGoogleNo");
    EXPECT_FALSE(env_.root().exists("event/location.kml"));
}

TEST_F(ExportOnTheWindow, exportStageTraceFromTheToolsMenuWritesBothFilesAndNamesThem) {
    setUpStage(false);
    QAction* item = menuItem("ExportStageTrace");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(item->text(), "Export stage trace");
    // Prepared before trigger(), which does not return while the box is open.
    ModalAnswer box(ModalAnswer::ok());
    item->trigger();
    EXPECT_EQ(box.last().text.toStdString(),
              "Stage trace written to\n" + eventFile("SS1 trace.kml") + "\n" + eventFile("SS1 trace.gpx"));
    const LintResult gpx = validGpx(eventFile("SS1 trace.gpx"));
    EXPECT_EQ(gpx.exitCode, 0) << gpx.output;
    // The stage's 61 records from the start at record 20 to the flying finish at 80.
    const std::string text = env_.root().read("event/SS1 trace.gpx");
    // Counts opening tags; starting again at at + 1 steps past the tag just found, and the blank
    // in the search text keeps longer tag names out.
    std::size_t points = 0;
    for (std::size_t at = text.find("<trkpt "); at != std::string::npos; at = text.find("<trkpt ", at + 1))
        ++points;
    EXPECT_EQ(points, 61u);
    RALVIO_REQUIRE_KML_SCHEMA();
    const LintResult kml = validKml(eventFile("SS1 trace.kml"));
    EXPECT_EQ(kml.exitCode, 0) << kml.output;
}

}  // namespace
}  // namespace ralvio::test
