// Every bad input of the import of a video with its GPS log, as one table: the
// message names the file and, where there is one, the line or sample; Stages.def
// is byte for byte as it was, and no data file (nor any other) is left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <functional>

#include "LogImportFixtures.h"
#include "import/LogImport.h"
#include "support/ChildProcess.h"
#include "support/SharedTracks.h"

using namespace ralvio;
using namespace ralvio::Import;

namespace ralvio::test {
namespace {

// One row of the table. Nothing here touches the disk: prepare runs inside the test body, on a
// folder made for that case alone, so rows cannot disturb each other.
struct BadInput {
    // Becomes the last part of the GoogleTest name, so it must be unique in the table and hold
    // only letters, digits and underscores, with no spaces or hyphens.
    const char* name;
    // Writes the files of the case and fills the request (video, log, choices).
    std::function<void(const LogImportFolder&, LogImportRequest&)> prepare;
    std::vector<std::string> said;  // pieces the message must hold; "{event}" is the event folder
    // GoogleTest finds this through the argument's type and prints the case's name when it shows
    // the parameter; otherwise it would dump the struct's raw bytes.
    friend void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }
};

// Writes the given bytes and then stretches the file to 1 GiB. The added part reads as zero bytes,
// and a file system with sparse files need not store it, so the case costs little disk space.
// Returns the full path, ready for the request.
std::string sparseGigabyte(const LogImportFolder& f, const std::string& name, const std::string& bytes) {
    f.write(name, bytes);
    QFile file(QString::fromStdString(f.path(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadWrite) && file.resize(1LL << 30));
    return f.path(name);
}

// A log and a plain video without a creation time.
void withLog(const LogImportFolder& f, LogImportRequest& r, const std::string& logName,
             const std::string& bytes) {
    // With no creation time the video is placed at the log's first fix, so a case built here
    // cannot be refused for clocks that lie apart; only the fault put into the log or the choices
    // is left.
    r.video = f.video("clip.mp4");
    f.write(logName, bytes);
    r.log = f.path(logName);
}

const std::vector<BadInput>& badInputs() {
    static const std::vector<BadInput> cases = {
        {"aLogOfOnePoint",
         [](const LogImportFolder& f, LogImportRequest& r) {
             // A single fix gives a place but no distance, so there is no track to make records
             // along.
             withLog(f, r, "one.gpx", gpxOf(northwardFixes(1)));
         },
         {"one.gpx", "fewer than two GPS positions"}},
        {"pointsWithoutTime",
         [](const LogImportFolder& f, LogImportRequest& r) {
             std::vector<Fix> fixes = northwardFixes(20);
             for (Fix& x : fixes) x.time.clear();
             withLog(f, r, "untimed.gpx", gpxOf(fixes));
         },
         {"untimed.gpx", "line 4"}},
        {"someFixesWithoutTime",
         [](const LogImportFolder& f, LogImportRequest& r) {
             std::vector<Fix> fixes = northwardFixes(20);
             fixes[6].time.clear();
             withLog(f, r, "gap.gpx", gpxOf(fixes));
         },
         {"gap.gpx", "line 10"}},
        {"timesGoingBackwards",
         [](const LogImportFolder& f, LogImportRequest& r) {
             std::vector<Fix> fixes = northwardFixes(20);
             // The fixes are a second apart, so fix 12 now claims second 3 although fix 11 before
             // it stands at second 11. The line named is that of the later fix, 12 + 4 = 16.
             fixes[12].time = isoTime(3);
             withLog(f, r, "back.gpx", gpxOf(fixes));
         },
         {"back.gpx", "line 16", "back"}},
        {"aPositionOfZeroZero",
         [](const LogImportFolder& f, LogImportRequest& r) {
             std::vector<Fix> fixes = northwardFixes(20);
             // Zero is within the range of both latitude and longitude, so a range check alone
             // would let this position through; it has to be refused as a pair.
             fixes[5].lat = 0;
             fixes[5].lon = 0;
             withLog(f, r, "zero.gpx", gpxOf(fixes));
         },
         {"zero.gpx", "line 9"}},
        {"aLatitudeBeyondThePole",
         [](const LogImportFolder& f, LogImportRequest& r) {
             std::vector<Fix> fixes = northwardFixes(20);
             fixes[7].lat = 95.0;
             withLog(f, r, "pole.gpx", gpxOf(fixes));
         },
         {"pole.gpx", "line 11"}},
        {"aLongitudeBeyond180",
         [](const LogImportFolder& f, LogImportRequest& r) {
             std::vector<Fix> fixes = northwardFixes(20);
             fixes[8].lon = 200.0;
             withLog(f, r, "east.gpx", gpxOf(fixes));
         },
         {"east.gpx", "line 12"}},
        {"aColumnMapNamingAMissingColumn",
         [](const LogImportFolder& f, LogImportRequest& r) {
             std::string csv = "time,lat,lon\n";
             for (int i = 0; i < 20; ++i)
                 csv += std::to_string(i) + "," + std::to_string(60.0 + i * 0.0002) + ",13.0\n";
             withLog(f, r, "run.csv", csv);
             // The header offers only time, lat and lon. The rows themselves are good, so the
             // message has to point at the first line, where the column names are, and repeat the
             // name asked for.
             r.logOptions.csvColumns[CsvRole::Latitude] = "Breite";
         },
         {"run.csv", "Breite", "first line"}},
        {"anotherFormatUnderTheExtensionOfGpx",
         [](const LogImportFolder& f, LogImportRequest& r) {
             withLog(f, r, "trace.gpx",
                     "<?xml version=\"1.0\"?>\n<kml "
                     "xmlns=\"http://www.opengis.net/kml/2.2\"><Document/></kml>\n");
         },
         {"trace.gpx", "kml"}},
        {"aPictureUnderTheExtensionOfFit",
         [](const LogImportFolder& f, LogImportRequest& r) {
             // The length 16 is given because the literal holds zero bytes: 8 of signature, 4 of
             // chunk length and 4 of chunk name. Without it the string would end at the first
             // zero, after 8 bytes.
             withLog(f, r, "ride.fit",
                     std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(64, '\0'));
         },
         {"ride.fit"}},
        {"aGigabyteLogThatGoesWrongAfterItsStart",
         [](const LogImportFolder& f, LogImportRequest& r) {
             r.video = f.video("clip.mp4");
             std::string start = gpxOf(northwardFixes(30));
             start.resize(start.rfind("</trkseg>"));
             r.log = sparseGigabyte(f, "huge.gpx", start);
         },
         {"huge.gpx", "line 34"}},
        {"aVideoThePlayerCannotOpen",
         [](const LogImportFolder& f, LogImportRequest& r) {
             f.write("notes.mp4", "these are words, not pictures\n");
             r.video = f.path("notes.mp4");
             // The log is a good one, so only the video can be the reason for the refusal.
             f.write("run.gpx", gpxOf(northwardFixes(20)));
             r.log = f.path("run.gpx");
         },
         {"notes.mp4"}},
        {"aVideoThatIsNotThere",
         [](const LogImportFolder& f, LogImportRequest& r) {
             r.video = f.path("gone.mp4");
             f.write("run.gpx", gpxOf(northwardFixes(20)));
             r.log = f.path("run.gpx");
         },
         {"gone.mp4"}},
        {"aSoundWithoutPicture",
         [](const LogImportFolder& f, LogImportRequest& r) {
             f.copy(audioOnlyFile(), "sound.mp4");
             r.video = f.path("sound.mp4");
             f.write("run.gpx", gpxOf(northwardFixes(20)));
             r.log = f.path("run.gpx");
         },
         {"sound.mp4", "no video stream"}},
        {"aVideoWithoutGpsAndNoLog",
         [](const LogImportFolder& f, LogImportRequest& r) { r.video = f.video("clip.mp4"); },
         {"clip.mp4", "no GPS track"}},
        {"aLogThatIsNotThere",
         [](const LogImportFolder& f, LogImportRequest& r) {
             r.video = f.video("clip.mp4");
             r.log = f.path("missing.gpx");
         },
         {"missing.gpx"}},
        {"aVideoWhoseExtensionIsTooShortForItsStageFiles",
         [](const LogImportFolder& f, LogImportRequest& r) {
             // A real video copied under another name: its content is in order, and the two-letter
             // extension alone is at fault.
             f.copy(plainVideo(PlainVideo{}), "clip.ts");
             r.video = f.path("clip.ts");
             f.write("run.gpx", gpxOf(northwardFixes(20)));
             r.log = f.path("run.gpx");
         },
         {"clip.ts", "three letters"}},
        {"aLogHoursAwayFromTheVideosCreationTime",
         [](const LogImportFolder& f, LogImportRequest& r) {
             // The log runs from 10:00:00 to 10:00:59, so it ends 7:59:01 before the video starts
             // at 18:00:00. The offset offered is counted from the log's start instead: 8 hours,
             // or 28800000 ms.
             r.video = f.video("late.mp4", "2021-06-01T18:00:00Z");
             f.write("run.gpx", gpxOf(northwardFixes(60)));
             r.log = f.path("run.gpx");
         },
         {"run.gpx", "late.mp4", "ends 7:59:01 before", "offset of 28800000 ms"}},
        {"dxOfZero",
         [](const LogImportFolder& f, LogImportRequest& r) {
             withLog(f, r, "run.gpx", gpxOf(northwardFixes(20)));
             r.choices.dx = 0;
         },
         {"dx must be"}},
        {"aStageStartBeyondTheTrack",
         [](const LogImportFolder& f, LogImportRequest& r) {
             withLog(f, r, "run.gpx", gpxOf(northwardFixes(20)));
             // Twenty fixes 20 m apart make a track of 380 m, far short of 5000.
             r.choices.stageStart = 5000;
         },
         {"stage start", "outside the track"}},
        {"aBackUpOfStagesDefPresent",
         [](const LogImportFolder& f, LogImportRequest& r) {
             withLog(f, r, "run.gpx", gpxOf(northwardFixes(20)));
             // Written before the test lists the folder, so the comparison afterwards also shows
             // that the refused import did not remove this back-up.
             f.write("Stages.bak", oneStageDef());
         },
         {"Stages.bak"}},
        {"anEventWithoutStagesDef",
         [](const LogImportFolder& f, LogImportRequest& r) {
             withLog(f, r, "run.gpx", gpxOf(northwardFixes(20)));
             // The folder comes with a Stages.def, so it has to be taken away. The list of files
             // compared at the end then shows that the import did not make a new one.
             QFile::remove(QString::fromStdString(f.path("Stages.def")));
         },
         {"no Stages.def", "{event}"}},
        {"aStagesDefOfTwelveLinesAStage",
         [](const LogImportFolder& f, LogImportRequest& r) {
             withLog(f, r, "run.gpx", gpxOf(northwardFixes(20)));
             // Replaces the folder's own Stages.def. The second line is the number of lines per
             // stage, 12 here where oneStageDef has 14.
             f.write("Stages.def", "4\r\n12\r\nOld\r\n\r\n");
         },
         {"Stages.def", "12 lines per stage"}},
    };
    return cases;
}

// Empty, as it only carries the table's row to the test; the folder is a local of the test body.
class LogImportBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(LogImportBadInput, isRefusedNamingTheFileWithNothingWritten) {
    const BadInput& c = GetParam();
    LogImportFolder folder;
    LogImportRequest request;
    request.eventFolder = folder.event();
    c.prepare(folder, request);
    // Taken after prepare, which itself adds, changes or removes files; taken earlier, the
    // comparison would blame the import for those.
    const std::string stagesDef = folder.read("Stages.def");
    const std::set<std::string> files = folder.files();

    NoProgress progress;
    const LogImportResult r = importVideoWithLog(request, progress);
    EXPECT_FALSE(r.ok);
    // A copy, because the placeholder is replaced below and the table is const. The event folder's
    // path is known only once the case runs.
    for (std::string piece : c.said) {
        if (piece == "{event}") piece = folder.event();
        EXPECT_NE(r.message.find(piece), std::string::npos) << "\"" << piece << "\" in: " << r.message;
    }
    std::printf("    %s: %s\n", c.name, r.message.c_str());
    EXPECT_EQ(folder.read("Stages.def"), stagesDef);
    // Compares the whole set of names, so a stray temporary or back-up file fails the case just as
    // a data file would.
    EXPECT_EQ(folder.files(), files);
}

// Names each test after its row, so one case can be run with a filter ending in, say, dxOfZero
// instead of a number.
INSTANTIATE_TEST_SUITE_P(Table, LogImportBadInput, ::testing::ValuesIn(badInputs()),
                         [](const auto& info) { return std::string(info.param.name); });

// A Stages.def the user may not write, or a folder where Stages.bak cannot be
// made: refused before the data file is made, though the video's folder would
// take it.
TEST(LogImportRefusal, anEventThatCannotTakeTheStageLeavesNoDataFile) {
    const struct {
        const char* name;
        // Permission bits for the file and for the event folder. Each case takes the write bits
        // from just one of them: 0444 stops writing Stages.def, while 0555 stops new files being
        // made in the folder although Stages.def itself stays writable.
        mode_t stagesDef, folder;
        const char* said;
    } cases[] = {
        {"read-only Stages.def", 0444, 0777, "Stages.def\": Permission denied"},
        {"read-only event folder", 0666, 0555, "Cannot write Stages.bak in folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogImportFolder folder;
        LogImportRequest request;
        request.eventFolder = folder.event();
        folder.video("clip.mp4");
        folder.write("run.gpx", gpxOf(northwardFixes(20)));
        request.video = folder.path("clip.mp4");
        request.log = folder.path("run.gpx");
        const std::string stagesDef = folder.read("Stages.def");
        const std::set<std::string> files = folder.files();
        // Lets a user other than the owner pass through the root folder; otherwise the import
        // could fail there, before it meets the permissions under test.
        ASSERT_EQ(::chmod(folder.root().c_str(), 0755), 0);
        ASSERT_EQ(::chmod(folder.path("Stages.def").c_str(), c.stagesDef), 0);
        ASSERT_EQ(::chmod(folder.event().c_str(), c.folder), 0);
        // Root is not held back by permission bits, so the import has to run without those rights
        // for the modes to have an effect.
        const bool refused = withoutRootRights([&] {
            NoProgress progress;
            const LogImportResult r = importVideoWithLog(request, progress);
            const bool said = !r.ok && r.message.find(c.said) != std::string::npos;
            // The lambda hands back only a bool, so the import's actual message is printed here
            // for whoever looks into a failure.
            if (!said) std::fprintf(stderr, "the import said: %s\n", r.message.c_str());
            return said;
        });
        ::chmod(folder.event().c_str(), 0755);
        ::chmod(folder.path("Stages.def").c_str(), 0644);
        // Checked only after the modes are set back, so a failed expectation cannot leave a
        // read-only folder behind.
        EXPECT_TRUE(refused);
        EXPECT_EQ(folder.read("Stages.def"), stagesDef);
        EXPECT_EQ(folder.files(), files);
    }
}

}  // namespace
}  // namespace ralvio::test
