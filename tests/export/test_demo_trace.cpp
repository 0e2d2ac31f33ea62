// The trace export of the demo event's stages: both files valid against their
// schemas, and the GPX read back through the program's own reader is the
// stage from its start to its flying finish.
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>

#include "XmlLint.h"
#include "catalogue/StageFile.h"
#include "common/CompanionFiles.h"
#include "data/TripRules.h"
#include "export/TraceExportCommands.h"
#include "import/logs/LogReader.h"
#include "session/AppState.h"
#include "support/RecordingHost.h"
#include "tools/DemoEventFixture.h"

namespace ralvio::test {
namespace {

using DemoTrace = DemoEventTest;

// Runs the menu command as a user would, on a loaded stage, then judges the files it wrote. The
// track's point count and length come from the stage record and measured data, independent of the
// exporter's own text.
TEST_F(DemoTrace, eachStageWithDataExportsAsValidKmlAndAGpxTrackOfTheStagesLength) {
    for (const int n : {0, 1}) {
        SCOPED_TRACE("stage " + std::to_string(n + 1));
        AppState state;
        StageSession& stage = state.stage;
        ASSERT_TRUE(StageFile::readStageRecord(event(), n, stage.record).ok);
        ASSERT_TRUE(stage.data.open(file(Companion::companionFile(stage.record.videoFile, "twV"))));
        ASSERT_TRUE(stage.notes.open(file(Companion::companionFile(stage.record.videoFile, "twn"))));
        // Written into this program's scratch folder: the demo event is shared and read only.
        stage.eventFolder = root().path().toStdString();
        RecordingHost host{state};
        TraceExportCommands commands{host};
        host.choose(MenuItem::ExportStageTrace);
        // One message reports both files, and the count has to hold before element 0 is read
        // below.
        ASSERT_EQ(host.recordedDialogs.messages.size(), 1u);
        const std::string kml =
            TraceExportCommands::traceFile(stage.eventFolder, stage.record.videoFile, "kml");
        const std::string gpx =
            TraceExportCommands::traceFile(stage.eventFolder, stage.record.videoFile, "gpx");
        EXPECT_EQ(host.recordedDialogs.messages[0], "Stage trace written to\n" + kml + "\n" + gpx);

        const LintResult gpxLint = validGpx(gpx);
        ASSERT_TRUE(gpxLint.ran) << "xmllint did not run (package libxml2-utils)";
        EXPECT_EQ(gpxLint.exitCode, 0) << gpxLint.output;
        Import::Track track;
        const IoResult read = Import::readLog(gpx, Import::LogOptions{}, track);
        ASSERT_TRUE(read.ok) << read.message;
        const int32_t first = StageStartIndex(stage.record, stage.data.count());
        const int32_t last = StageEndIndex(stage.record, stage.data.count());
        // Both ends belong to the stage, hence the + 1: records 10 to 14 are five points.
        EXPECT_EQ(track.points.size(), static_cast<std::size_t>(last - first + 1));
        double length = 0.0;
        // Starts at 1 because each step measures back to the point before; an empty or one-point
        // track adds nothing.
        for (std::size_t k = 1; k < track.points.size(); ++k) {
            double metres = 0.0;
            // Inverse takes latitude before longitude and returns the shortest distance on the
            // ellipsoid in metres through its last argument.
            GeographicLib::Geodesic::WGS84().Inverse(track.points[k - 1].latitude,
                                                     track.points[k - 1].longitude, track.points[k].latitude,
                                                     track.points[k].longitude, metres);
            length += metres;
        }
        const double stageLength = stage.record.tripAtFF - stage.record.tripAtStartOfStage;
        // Straight pieces between positions can't match the trip distance exactly, so one percent
        // is allowed: 120 m on a stage of 12000 m.
        EXPECT_NEAR(length, stageLength, stageLength * 0.01);

        const std::string kmlText = fileBytes(kml);
        // The first placemark has to follow the folder's name directly, so an empty notes folder
        // fails, as do line ends without a carriage return.
        EXPECT_NE(kmlText.find("<name>Pace notes</name>\r\n      <Placemark>"), std::string::npos);
        // Stands after the checks that need no KML schema, because the macro returns from the
        // whole test when the schema is absent.
        RALVIO_REQUIRE_KML_SCHEMA();
        const LintResult kmlLint = validKml(kml);
        EXPECT_EQ(kmlLint.exitCode, 0) << kmlLint.output;
    }
}

}  // namespace
}  // namespace ralvio::test
