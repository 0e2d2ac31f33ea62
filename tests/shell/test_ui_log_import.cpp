// "Insert new video with GPS log" in the running program: the video and its
// log picked, the boxes answered, and the stage made listed, selected, loaded
// and playing in step with its video; bad answers and logs refused with
// nothing written.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "common/FixedRecords.h"
#include "data/MeasuredDataRecord.h"
#include "import/LogImportAnswers.h"
#include "import/LogImportCommands.h"
#include "import/camera/CameraTrack.h"
#include "shell/LogImportWindowFixture.h"
#include "support/SharedTracks.h"

namespace ralvio::test {
namespace {

using M = ModalAnswer;

// The end of a successful import: "Complete" is called from a sound library
// this event has not (two messages), then the stage's summary.
std::vector<ModalAnswer::Step> completeAndSummary() {
    // These answers must close a script, because the boxes are answered in the order they open.
    return {M::ok(), M::ok(), M::ok()};
}

TEST_F(LogImportWindow, aRealLogBecomesTheStageSelectedLoadedAndRemembered) {
    // The first three characters of each name also name the video, so "SS6 Edge" is imported from
    // SS6.avi. The record counts depend on the log and on the spacing of 1 answered below.
    const struct {
        const char* log;
        const char* name;
        int32_t records;
    } cases[] = {
        {"mtk_logger_m241.gpx", "SS5 Rocca (GPS log)", 10475},
        {"garmin-edge-800.fit", "SS6 Edge", 25184},
    };
    startEvent();
    // Counts the listed stages, starting from the one the event opens with. It is raised after
    // each import, so the first pass expects two stages with row 1 selected.
    int index = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        RALVIO_SHARED_TRACK(log, c.log);
        copyIn(counterVideo(VideoFormat::Xvid, kVideoSeconds, kFps),
               std::string(c.name).substr(0, 3) + ".avi");
        const std::string video = std::string(c.name).substr(0, 3) + ".avi";
        {
            // The order is that of the boxes: video, log, name, record spacing in metres, offset
            // in milliseconds. A box added to the import shifts every later answer and index.
            std::vector<M::Step> steps = {M::input(path(video)), M::input(QString::fromStdString(log)),
                                          M::input(c.name), M::input("1"), M::input("0")};
            for (const M::Step& s : completeAndSummary()) steps.push_back(s);
            // Must exist before the import is chosen, since the modal boxes open and wait for
            // answers inside that call.
            ModalAnswer answers(steps);
            choose();
            // Five questions and three closing messages. The assertion stops the test before the
            // fixed indices below could run past the list.
            ASSERT_EQ(answers.dialogs().size(), 8u);
            EXPECT_EQ(answers.dialogs()[0].caption, LogImportCommands::kVideoCaption);
            EXPECT_EQ(answers.dialogs()[1].caption, LogImportCommands::kLogCaption);
            EXPECT_EQ(answers.dialogs()[2].caption, "Name of video");
            EXPECT_EQ(answers.dialogs()[2].text, QString::fromStdString(video.substr(0, 3)))
                << "the video's name is offered";
            EXPECT_EQ(answers.dialogs()[3].caption, LogImportCommands::kDxCaption);
            EXPECT_EQ(answers.dialogs()[4].caption, LogImportCommands::kOffsetCaption);
            const std::string summary = answers.dialogs()[7].text.toStdString();
            // A search from the end limited to position 0 is a starts-with test, which leaves the
            // estimated time unchecked. Records stand 1 m apart with one at each end, so 10475
            // records cover 10474 m.
            EXPECT_EQ(
                summary.rfind("Stage \"" + std::string(c.name) + "\" added: " + std::to_string(c.records) +
                                  " records, " + std::to_string(c.records - 1) + " m, estimated time ",
                              0),
                0u)
                << summary;
        }
        ++index;
        EXPECT_EQ(listed().size(), index);
        EXPECT_EQ(listed().back().toStdString(), c.name);
        EXPECT_EQ(find<QComboBox>("ComboBox1")->currentIndex(), index - 1);
        // The stored index has to match the row selected in the list, so that the new stage is the
        // one remembered.
        EXPECT_EQ(Settings::read(Settings::kItemIndex), index - 1);
        // Loaded: the stage's record and its data, as a pick in the list loads them.
        EXPECT_EQ(state_.stage.record.stageName, c.name);
        EXPECT_EQ(state_.stage.record.videoFile, video) << "the folder went with the search paths";
        // Keeping four characters retains the dot, so "SS5.avi" gives "SS5.twV". Each record takes
        // 216 bytes, so 10475 records make a file of 2262600 bytes.
        EXPECT_EQ(read(video.substr(0, 4) + "twV").size(), static_cast<std::size_t>(c.records) * 216u);
    }
}

TEST_F(LogImportWindow, aCameraFileWithItsOwnGpsIsAStageOnItsOwn) {
    RALVIO_SHARED_TRACK(camera, "camera-with-gps.mp4");
    startEvent();
    copyIn(camera, "Walk.mp4");
    // Saying yes to the video's own GPS replaces the log file box, so the total is still eight.
    // The spacing is typed with a decimal comma on purpose and must be read as 0.5.
    ModalAnswer answers({M::input(path("Walk.mp4")), M::yes(), M::input("SS9 Walk"), M::input("0,5"),
                         M::input("-200"), M::ok(), M::ok(), M::ok()});
    choose();
    ASSERT_EQ(answers.dialogs().size(), 8u);
    EXPECT_EQ(answers.dialogs()[1].text, LogImportCommands::kUseVideoGpsQuestion);
    const std::string summary = answers.dialogs()[7].text.toStdString();
    // 28 records at 0.5 m have 27 gaps, which is 13.5 m, and the summary shows that as 14 m.
    EXPECT_NE(summary.find("Stage \"SS9 Walk\" added: 28 records, 14 m"), std::string::npos) << summary;
    EXPECT_NE(summary.find("The times are the camera's own, in step with its picture"), std::string::npos)
        << summary;
    EXPECT_EQ(state_.stage.record.stageName, "SS9 Walk");
    EXPECT_DOUBLE_EQ(state_.stage.record.dx, 0.5);
    std::vector<MeasuredDataRecord> data;
    ASSERT_TRUE(FixedRecords::readAll(eventFile("Walk.twV"), data));
    ASSERT_EQ(data.size(), 28u);
    const MeasuredDataRecord& first = data.front();
    // The expected time is read from the camera file itself, so the check holds whatever time its
    // first point has.
    Import::Track own;
    ASSERT_TRUE(Import::readCameraTrack(camera, own).ok);
    // The offset is added with its sign: an answer of -200 places the first record 200 ms before
    // the camera's first point.
    EXPECT_EQ(first.videoTimeMs, own.points.front().timeMs - 200) << "the camera's own time, less the offset";
}

TEST_F(LogImportWindow, aCsvAsksForItsColumnsAndWhetherToTakeItsOwnSpeed) {
    startEvent();
    copyIn(counterVideo(VideoFormat::Xvid, kVideoSeconds, kFps), "Tel.avi");
    // The header names match no role by themselves, the separator is a semicolon and the longitude
    // has a decimal comma, so the column box is needed and the number reading is tested too.
    std::string csv = "Zeit;Breite;Laenge;v (km/h)\n";
    // One fix a second, each 25 m further north at 111412 m to a degree of latitude. That is 25
    // m/s, which agrees with the logged 90 km/h.
    for (int i = 0; i < 50; ++i)
        csv += std::to_string(i) + ";" + std::to_string(60.0 + i * 25.0 / 111'412.0) + ";13,0;90\n";
    touch(eventFile("tel.csv"), csv);
    // Two boxes more than for a GPX log: the column map, as role=column pairs parted by
    // semicolons, and the question whether to use the logged speed.
    ModalAnswer answers({M::input(path("Tel.avi")), M::input(path("tel.csv")),
                         M::input("time=Zeit; latitude=Breite; longitude=Laenge; speed=v (km/h)"), M::yes(),
                         M::input("SS3 Telemetry"), M::input("2"), M::input("0"), M::ok(), M::ok(), M::ok()});
    choose();
    ASSERT_EQ(answers.dialogs().size(), 10u);
    EXPECT_EQ(answers.dialogs()[2].caption, LogImportCommands::kColumnsCaption);
    EXPECT_EQ(answers.dialogs()[2].prompt, LogImportCommands::kColumnsPrompt);
    EXPECT_EQ(answers.dialogs()[3].text, LogImportCommands::kLoggedSpeedQuestion);
    const std::string summary = answers.dialogs()[9].text.toStdString();
    EXPECT_NE(summary.find("Stage \"SS3 Telemetry\" added: "), std::string::npos) << summary;
    EXPECT_NE(summary.find("(logged speed)"), std::string::npos) << summary;
    std::vector<MeasuredDataRecord> data;
    ASSERT_TRUE(FixedRecords::readAll(eventFile("Tel.twV"), data));
    // An empty file would let the loop below pass without checking anything. Speeds are stored in
    // m/s, so 90 km/h is expected as 25.
    ASSERT_FALSE(data.empty());
    // The logged 90 km/h, not the estimate's top speed on a straight.
    for (const MeasuredDataRecord& r : data) EXPECT_NEAR(r.speed, 25.0, 0.05);
}

TEST_F(LogImportWindow, badAnswersAndLogsAreRefusedWithNothingWritten) {
    startEvent();
    copyIn(counterVideo(VideoFormat::Xvid, kVideoSeconds, kFps), "Run.avi");
    touch(eventFile("run.gpx"), northwardGpx(80));
    std::string back = northwardGpx(80);
    // Fixes are 0.1 s apart, so the one before is at 10:00:02.9 and the new time lies 1.9 s behind
    // it. The replacement has the same length and leaves the line numbers as they were.
    back.replace(back.find("10:00:03.0"), 10, "10:00:01.0");  // fix 31, on line 33
    touch(eventFile("back.gpx"), back);
    // Only the extension says video, so the refusal has to come from trying to open the file.
    touch(eventFile("words.avi"), "not a video\n");
    touch(eventFile("run.csv"), "time,lat,lon\n0,60.0,13.0\n1,60.0002,13.0\n");
    // Each script ends with the OK that closes the refusal, so its length also shows where the
    // import stopped: a spacing of 0 is refused before the offset is asked for. The expected text
    // need only begin the message.
    const struct {
        const char* name;
        std::vector<M::Step> steps;
        std::string said;
    } cases[] = {
        {"dx of 0",
         {M::input(path("Run.avi")), M::input(path("run.gpx")), M::input("SS7"), M::input("0"), M::ok()},
         Import::kDxRefused},
        {"an offset in seconds",
         {M::input(path("Run.avi")), M::input(path("run.gpx")), M::input("SS7"), M::input("1"),
          M::input("1.5"), M::ok()},
         Import::kOffsetRefused},
        {"times going back",
         {M::input(path("Run.avi")), M::input(path("back.gpx")), M::ok()},
         "\"" + eventFile("back.gpx") + "\" line 33: the time goes back 1.900 s from line 32"},
        {"a column map naming a missing column",
         {M::input(path("Run.avi")), M::input(path("run.csv")), M::input("latitude=Breite, longitude=lon"),
          M::ok()},
         "\"" + eventFile("run.csv") + "\" has no column \"Breite\""},
        {"a column map of no sense",
         {M::input(path("Run.avi")), M::input(path("run.csv")), M::input("lat:Breite"), M::ok()},
         "The column map entry \"lat:Breite\" is not of the form role=column"},
        {"a video the player cannot open",
         {M::input(path("words.avi")), M::ok()},
         "Cannot open the video \"" + eventFile("words.avi") + "\""},
    };
    // Taken after all the input files are in place, so that any difference later comes from an
    // import.
    const std::string stagesDef = read("Stages.def");
    const QStringList files = QDir(QString::fromStdString(env_.eventFolder())).entryList(QDir::Files);
    const std::string shown = state_.stage.record.stageName;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            ModalAnswer answers(c.steps);
            choose();
            // Equal counts prove that no further question followed the refusal.
            ASSERT_EQ(answers.dialogs().size(), c.steps.size());
            const std::string said = answers.dialogs().back().text.toStdString();
            EXPECT_EQ(said.rfind(c.said, 0), 0u) << said;
        }
        EXPECT_EQ(read("Stages.def"), stagesDef);
        // Comparing the names catches a data file or back-up left behind by an import that stopped
        // halfway.
        EXPECT_EQ(QDir(QString::fromStdString(env_.eventFolder())).entryList(QDir::Files), files);
        EXPECT_EQ(listed().size(), 1);
        // The stage loaded before the refusals must still be the loaded one, not just the one
        // listed.
        EXPECT_EQ(state_.stage.record.stageName, shown);
    }
}

}  // namespace
}  // namespace ralvio::test
