// ralvio --import, as a user runs it: the real program in a child process, with
// no display and no Qt platform named, in the event folder or naming it.
#include <gtest/gtest.h>

#include <QFile>

#include "LogImportFixtures.h"
#include "import/ImportCommandLine.h"
#include "import/LogImport.h"
#include "support/ChildProcess.h"
#include "support/SharedTracks.h"

using namespace ralvio;
using namespace ralvio::Import;

namespace ralvio::test {
namespace {

// Without any way to a window.
ProgramRun ralvio(const std::vector<std::string>& arguments, const std::string& folder) {
    return runProgram(RALVIO_EXECUTABLE, arguments, folder,
                      {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
}

// A line break at the end adds no empty line, so "a\nb\n" gives a and b, and back() is the last
// line printed. Empty lines in between are kept, and an empty text gives no lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find('\n', from);
        out.push_back(text.substr(from, end == std::string::npos ? std::string::npos : end - from));
        // Needed because npos + 1 wraps to 0, which would start the loop over from the beginning.
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return out;
}

// The numbers are typed as people write them: "0,5" has a decimal comma and "-1 500" a blank
// between the thousands. The second half of the test gives the same values as 0.5 and -1500 and
// expects the same bytes.
TEST(ImportCommandLine, makesTheStageTheWindowsImportMakesWithALineATenth) {
    LogImportFolder folder;
    folder.video("run.mp4", "2021-06-01T10:00:04Z", 60.0);
    folder.write("run.gpx", gpxOf(northwardFixes(90)));
    const ProgramRun run =
        ralvio({"--import", "run.mp4", "run.gpx", "--dx", "0,5", "--name", "SS7 Kallberget", "--offset",
                "-1 500", "--start", "100", "--finish", "1500"},
               folder.event());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Progress and result go to the normal output, so the error output stays empty on success.
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> out = lines(run.out);
    // Ten progress lines and at least three more, which also makes the indexes used below valid.
    ASSERT_GE(out.size(), 13u) << run.out;
    for (int t = 1; t <= 10; ++t)
        EXPECT_EQ(out[static_cast<std::size_t>(t - 1)],
                  "Making the stage from the GPS log: " + std::to_string(t * 10) + " %");
    // 89 fixes 20 m apart by the fixture's degrees, 1786.6 m on the ellipsoid: 3574 records at 0.5 m.
    EXPECT_EQ(out[10].rfind("Stage \"SS7 Kallberget\" added: 3574 records, 1786 m, estimated time ", 0), 0u)
        << out[10];
    EXPECT_EQ(out[11], "The video starts by its creation time, 2021-06-01 10:00:04 UTC");
    EXPECT_EQ(out.back(), "Written run.twV; stage 2 of Stages.def");

    // The same stage as the import in this process makes: the one code path.
    LogImportFolder same;
    // Copied instead of made anew, so both imports read the same video, with the same creation
    // time.
    same.copy(folder.path("run.mp4"), "run.mp4");
    same.write("run.gpx", gpxOf(northwardFixes(90)));
    LogImportRequest request;
    request.eventFolder = same.event();
    request.video = same.path("run.mp4");
    request.log = same.path("run.gpx");
    request.choices.dx = 0.5;
    request.choices.stageName = "SS7 Kallberget";
    request.choices.offsetMs = -1500;
    request.choices.stageStart = 100;
    request.choices.flyingFinish = 1500;
    NoProgress progress;
    const LogImportResult r = importVideoWithLog(request, progress);
    ASSERT_TRUE(r.ok) << r.message;
    // The video was named relative to the folder above and by its full path here, so what is
    // stored must not depend on how it was given.
    EXPECT_EQ(folder.read("Stages.def"), same.read("Stages.def"));
    EXPECT_EQ(folder.read("run.twV"), same.read("run.twV"));
    // A record at the start and one for each full 0.5 m: 1786.6 / 0.5 = 3573.2, so 3573 + 1
    // records of 216 bytes.
    EXPECT_EQ(folder.read("run.twV").size(), 3574u * 216u);
}

TEST(ImportCommandLine, importsIntoTheEventFolderItIsGivenFromElsewhere) {
    RALVIO_SHARED_TRACK(fit, "garmin-edge-800.fit");
    RALVIO_SHARED_TRACK(camera, "camera-with-gps.mp4");
    LogImportFolder folder;
    folder.video("edge.mp4", "", 60.0);
    folder.copy(camera, "cam.mp4");
    const std::string before = folder.read("Stages.def");
    ProgramRun run =
        ralvio({"--import", folder.path("edge.mp4"), fit, "--event", folder.event()}, folder.root());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // No --dx is given and the records come 1 m apart, 25183 + 1 of them.
    EXPECT_NE(run.out.find("Stage \"edge\" added: 25184 records, 25183 m"), std::string::npos) << run.out;
    // The video lies in the event folder, so Stages.def names it as the event sees it.
    EXPECT_NE(folder.read("Stages.def").find("\r\nedge.mp4\r\nedge\r\n"), std::string::npos);
    EXPECT_TRUE(folder.exists("edge.twV"));

    // Both the video and the event folder are relative to the folder the program runs in. There is
    // no log, so the GPS track comes from the video itself.
    run = ralvio({"--import", "event/cam.mp4", "--event", "event"}, folder.root());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("The times are the camera's own, in step with its picture"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("stage 3 of event/Stages.def"), std::string::npos) << run.out;
    // The old content must still be the beginning of the file: stages are only appended.
    EXPECT_EQ(folder.read("Stages.def").rfind(before, 0), 0u);
}

// Arguments that cannot be understood end with kImportUsage; a well-formed command whose import
// cannot be done ends with kImportFailed. Neither may leave a trace in the event folder.
TEST(ImportCommandLine, failsWithTheMessageOrTheUsageAndChangesNothing) {
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        const char* said;  // in the error output
    } cases[] = {
        {{"--import"}, kImportUsage, "the video is missing\nusage: ralvio --import VIDEO [LOG]"},
        {{"--import", "clip.mp4", "run.gpx", "--dx"}, kImportUsage, "--dx needs a value"},
        {{"--import", "clip.mp4", "run.gpx", "--dx", "0"},
         kImportUsage,
         "dx must be a number of metres above 0"},
        {{"--import", "clip.mp4", "run.gpx", "--offset", "1.5"},
         kImportUsage,
         "whole number of milliseconds"},
        {{"--import", "clip.mp4", "run.gpx", "--speed"}, kImportUsage, "unknown option --speed"},
        {{"--import", "clip.mp4", "run.gpx", "more.gpx"}, kImportUsage, "at most one log"},
        {{"--import", "clip.mp4", "run.gpx", "--columns", "colour=red"}, kImportUsage, "\"colour\""},
        {{"--import", "clip.mp4"}, kImportFailed, "clip.mp4\" holds no GPS track: give a GPS log with it"},
        {{"--import", "clip.mp4", "back.gpx"}, kImportFailed, "back.gpx\" line 9: the time goes back"},
        {{"--import", "words.mp4", "run.gpx"}, kImportFailed, "Cannot open the video \"words.mp4\""},
        {{"--import", "clip.mp4", "run.gpx", "--event", "elsewhere"},
         kImportFailed,
         "no Stages.def in \"elsewhere\""},
        {{"--import", "clip.mp4", "run.gpx", "--finish", "5000"},
         kImportFailed,
         "The flying finish at 5000.0 m"},
    };
    LogImportFolder folder;
    folder.video("clip.mp4");
    // Plain text under a video's name, so opening it as a video must fail.
    folder.write("words.mp4", "no pictures here\n");
    // 20 fixes about 20 m apart make a run of some 381 m, so a finish at 5000 m lies far beyond
    // its end.
    folder.write("run.gpx", gpxOf(northwardFixes(20)));
    std::vector<Fix> back = northwardFixes(20);
    // Gives the sixth fix an early time, so the times of this log go back there.
    back[5].time = isoTime(1);
    folder.write("back.gpx", gpxOf(back));
    const std::string stagesDef = folder.read("Stages.def");
    // Taken after the inputs are written and compared after each run, so a data file left by a
    // failed import would show.
    const std::set<std::string> files = folder.files();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const ProgramRun run = ralvio(c.arguments, folder.event());
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_EQ(folder.read("Stages.def"), stagesDef);
        EXPECT_EQ(folder.files(), files);
    }
}

// A second import of the same video would write to the same .twV, so it is refused unless
// --replace is given, even with another dx.
TEST(ImportCommandLine, anEarlierImportsDataGoesOnlyWithReplace) {
    LogImportFolder folder;
    folder.video("clip.mp4", "", 60.0);
    folder.write("run.gpx", gpxOf(northwardFixes(20)));
    ASSERT_EQ(ralvio({"--import", "clip.mp4", "run.gpx"}, folder.event()).exitCode, 0);
    const std::string stagesDef = folder.read("Stages.def");
    ProgramRun run = ralvio({"--import", "clip.mp4", "run.gpx", "--dx", "2"}, folder.event());
    EXPECT_EQ(run.exitCode, kImportFailed);
    EXPECT_NE(
        run.err.find("\"clip.twV\" holds the measured data of an earlier import of this video. Not imported "
                     "(--replace replaces it)"),
        std::string::npos)
        << run.err;
    EXPECT_EQ(folder.read("Stages.def"), stagesDef);
    run = ralvio({"--import", "clip.mp4", "run.gpx", "--dx", "2", "--replace"}, folder.event());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("The data of an earlier import in clip.twV was replaced"), std::string::npos)
        << run.out;
    // The run is about 381 m long, so a dx of 2 m gives 190 + 1 records. The first import, 1 m
    // apart, had about twice as many, so the size shows that its data is gone.
    EXPECT_EQ(folder.read("clip.twV").size(), 191u * 216u);
}

}  // namespace
}  // namespace ralvio::test
