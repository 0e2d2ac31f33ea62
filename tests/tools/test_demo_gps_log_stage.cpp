// The demo's stage made from a GPS log: the program's own import of the video
// and the GPX the generator wrote, nothing drawn by hand.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cmath>

#include "DemoEventFixture.h"
#include "catalogue/StageFile.h"
#include "common/TextLines.h"
#include "import/LogImport.h"

using namespace ralvio;
using ralvio::test::DemoEventTest;
using ralvio::test::fileBytes;

namespace {

constexpr int kGpsLogStage = 3;  // SS5, after SS1, SS2 and SS3

TEST_F(DemoEventTest, theGpsLogStageIsTheImportsOwnWork) {
    StageRecord s;
    ASSERT_TRUE(StageFile::readStageRecord(event(), kGpsLogStage, s).ok);
    EXPECT_EQ(s.stageName, "SS5 Malsjo (GPS log)");
    EXPECT_EQ(s.videoFile, "SS5.mp4");

    // The same import of the same two files into the event as it was before: the same bytes.
    const std::string again = root().path().toStdString() + "/again";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(again)));
    std::vector<std::string> lines = TextLines::split(fileBytes(file("Stages.def")));
    ASSERT_EQ(lines.size(), 4u + 4u * 14u);
    lines.resize(4 + 3 * 14);
    ASSERT_TRUE(TextLines::writeFile(again + "/Stages.def", lines).ok);
    for (const char* name : {"SS5.mp4", "SS5.gpx"})
        ASSERT_TRUE(
            QFile::copy(QString::fromStdString(file(name)), QString::fromStdString(again + "/" + name)));
    Import::LogImportRequest request;
    request.eventFolder = again;
    request.video = again + "/SS5.mp4";
    request.log = again + "/SS5.gpx";
    request.choices.stageName = s.stageName;
    Import::NoProgress progress;
    const Import::LogImportResult r = Import::importVideoWithLog(request, progress);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(fileBytes(again + "/Stages.def"), fileBytes(file("Stages.def")));
    EXPECT_EQ(fileBytes(again + "/SS5.twV"), fileBytes(file("SS5.twV")));
}

TEST_F(DemoEventTest, theGpsLogStagesVideoWasMadeWhenItsLogBegins) {
    Import::Track log;
    ASSERT_TRUE(Import::readLog(file("SS5.gpx"), {}, log).ok);
    ASSERT_GT(log.points.size(), 20u);
    const Import::VideoFacts facts = Import::videoFacts(file("SS5.mp4"));
    ASSERT_TRUE(facts.opened.ok) << facts.opened.message;
    EXPECT_EQ(facts.creationUtcMs, log.points.front().timeMs);
    // A fix a second with heights, for as long as the video runs.
    for (std::size_t i = 1; i < log.points.size(); ++i) {
        EXPECT_EQ(log.points[i].timeMs - log.points[i - 1].timeMs, 1000) << i;
        EXPECT_TRUE(log.points[i].hasAltitude()) << i;
    }
    EXPECT_NEAR(static_cast<double>(log.points.back().timeMs - log.points.front().timeMs), facts.lengthMs,
                1000.0);
}

}  // namespace
