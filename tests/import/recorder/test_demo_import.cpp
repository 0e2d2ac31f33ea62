// The demo event's recording-program files imported end to end, with the real
// player: the stage appended, its notes, and its data file checked against
// the conversion rules worked out here from the raw records themselves.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cfenv>
#include <cmath>
#include <cstring>

#include "catalogue/StageFile.h"
#include "common/TextLines.h"
#include "data/SourceDataRecord.h"
#include "import/recorder/ImportProgress.h"
#include "import/recorder/StageImport.h"
#include "import/recorder/StageImportHost.h"
#include "platform/MpvPlayer.h"
#include "platform/ProfileFile.h"
#include "session/StageSession.h"
#include "support/RecordingDialogs.h"
#include "support/TestSupport.h"
#include "tools/DemoEventFixture.h"

using namespace ralvio;

namespace {

// The window's part, answered here: the demo's import video is chosen.
class DemoHost : public Import::StageImportHost {
public:
    std::string chosen;
    int selected = 0;
    std::vector<std::string> calls;

    std::optional<std::string> chooseVideoFile(const Import::VideoFileRequest&) override { return chosen; }
    int selectedStageIndex() const override { return selected; }
    // Selects the new stage as the window would. The index is not logged; the test reads the stage
    // back at the index it expects.
    void addStageToList(const std::string& name, int index) override {
        calls.push_back("add " + name);
        selected = index;
    }
    // Leaves no entry in calls, so the list expected below has no reset in it.
    void resetStageView() override {}
    // Only logs the call and leaves the session as it is. The test reads the stage from the
    // catalogue itself.
    void reloadStage() override { calls.push_back("reload"); }
    void playComplete() override { calls.push_back("Complete"); }
    bool noSyncOfDataToVideo() const override { return false; }
    bool deleteSearchPathsAfterImport() const override { return false; }
};

// Steps past n - 1 TABs and gives an empty string when the line has fewer. In "a, TAB, b, TAB, c"
// field 2 starts at 2 and the next TAB is at 3, so one character is taken.
std::string field(const std::string& line, int n) {  // from 1, TAB-separated
    std::size_t start = 0;
    for (int i = 1; i < n; ++i) {
        start = line.find('\t', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    // After the last field find gives npos; the count is then larger than what is left, and substr
    // stops at the end of the line.
    return line.substr(start, line.find('\t', start) - start);
}

// Nearest integer, ties to even, worked out without the program's helper.
int32_t nearestEven(double v) {
    const double down = std::floor(v);
    // Taken from the floor, the rest lies from 0 up to 1 for negative values too.
    const double rest = v - down;
    if (rest > 0.5) return static_cast<int32_t>(down + 1);
    if (rest < 0.5) return static_cast<int32_t>(down);
    // Only exact halves get here: 2.5 gives 2, 3.5 gives 4 and -2.5, with a floor of -3, gives -2.
    return static_cast<int32_t>(std::fmod(down, 2.0) == 0.0 ? down : down + 1);
}

using DemoImportTest = test::DemoEventTest;

}  // namespace

TEST_F(DemoImportTest, theRecordingProgramsFilesImportIntoANewStage) {
    test::IsolatedEnvironment env;
    // The event's catalogue and the video to import, in a folder of this test's own.
    ASSERT_TRUE(QFile::copy(QString::fromStdString(file("Stages.def")),
                            QString::fromStdString(env.eventFolder() + "/Stages.def")));
    // QFile::copy does not create folders, so this one must exist before the video is copied.
    ASSERT_TRUE(QDir(QString::fromStdString(env.eventFolder())).mkpath("Import"));
    const std::string video = env.eventFolder() + "/Import/SS4.avi";
    ASSERT_TRUE(QFile::copy(QString::fromStdString(file("Import/SS4.avi")), QString::fromStdString(video)));
    // The generator points pnProj.ini and Rumi.ini at the demo's Kadex3 and Rumi.
    std::string log;
    ASSERT_EQ(test::runDemoEvent({"--configure", QString::fromStdString(event())}, &log), 0) << log;

    MpvPlayerOptions silent;
    // The null output of mpv lets the test run without a sound device.
    silent.audioOutput = "null";
    MpvPlayer player(silent);
    // As generated, and once more with a recording shorter than its video,
    // which the import stretches to the video's length.
    std::vector<std::string> generated;
    ASSERT_TRUE(TextLines::readFile(file("Kadex3/LastSource.txt"), generated).ok);
    std::vector<SourceDataRecord> raw;
    ASSERT_TRUE(readSourceDataRecords(file("Kadex3/rnd.tw"), raw));
    ASSERT_GT(raw.size(), 100u);
    std::vector<std::string> shorter = generated;
    // A reference into shorter, so the assignment below changes the line in place. The recorded
    // length is read from the second-to-last line.
    std::string& run = shorter[shorter.size() - 2];
    // Keeps everything up to the last TAB, so the new number stays in field 7. If the last record
    // is at 60500 ms, the recorded length becomes 60000 * 94 / 100 = 56400.
    run = run.substr(0, run.rfind('\t') + 1) + std::to_string((raw.back().sourceTimeMs - 500) * 94 / 100);
    ASSERT_TRUE(TextLines::writeFile(env.root().file("LastSource.txt"), shorter).ok);

    // The generated files must come first: the second pass points the setting at the shorter file
    // and nothing points it back.
    for (const bool stretched : {false, true}) {
        SCOPED_TRACE(stretched ? "a shorter recording" : "as generated");
        if (stretched) {
            ASSERT_TRUE(ProfileFile::writeString("pnProj.ini", "System", "Last source file",
                                                 env.root().file("LastSource.txt")));
        }
        const std::vector<std::string>& last = stretched ? shorter : generated;
        // Read anew in each pass, since the pass before has appended a stage. Indexes start at 0,
        // so the old number of names is the index of the new stage.
        StageFile::Catalogue before;
        ASSERT_TRUE(StageFile::readCatalogue("", before).ok);
        StageSession session;
        StageFile::readStageRecord("", 0, session.record);
        DemoHost host;
        host.chosen = video;
        test::RecordingDialogs dialogs;
        dialogs.confirmAnswers = {true, true};        // measured data, Rumi's notes
        // With no name typed in, the stage must get the one in field 7 of the first line, as
        // checked below.
        dialogs.inputAnswers = {std::nullopt, "10"};  // the recorder's name, 10 % hidden
        Import::NoProgress progress;
        Import::StageImport(session, host, dialogs, player, progress).insertNewVideo();
        // A single "Done" also shows that no reader reported a missing file on the way.
        ASSERT_EQ(dialogs.messages, (std::vector<std::string>{"Done"}));

        // The stage: the recorder's name and trips, 1 m a record, the notes marked.
        const int index = static_cast<int>(before.stageNames.size());
        StageRecord s;
        ASSERT_TRUE(StageFile::readStageRecord("", index, s).ok);
        EXPECT_EQ(s.videoFile, video);
        EXPECT_EQ(s.stageName, field(last[0], 7));
        EXPECT_EQ(host.calls, (std::vector<std::string>{"add " + s.stageName, "reload", "Complete"}));
        EXPECT_EQ(s.tripAtFF, std::stoi(field(last[2], 2)));
        EXPECT_EQ(s.tripAtSOM, std::stoi(field(last[2], 4)));
        EXPECT_EQ(s.tripAtStartOfStage, std::stoi(field(last[2], 5)));
        EXPECT_EQ(s.dx, 1.0);
        EXPECT_EQ(s.unitFactor, 1.0);
        EXPECT_EQ(s.stageFlags, "2000000000");
        EXPECT_EQ(s.hideLowerPercent, 10);
        EXPECT_EQ(test::fileBytes(env.eventFolder() + "/Import/SS4.twn"),
                  test::fileBytes(file("Rumi/RaceNotes.twn")));

        // The data: every raw record by the rules, with the player's length of the video.
        const std::vector<MeasuredDataRecord> measured =
            test::readMeasured(env.eventFolder() + "/Import/SS4.twV");
        // Must stop the test on a mismatch, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(measured.size(), raw.size());
        const double delay = 500;  // the setting's default
        const double recorded = std::stod(field(last[last.size() - 2], 7));
        const double length = static_cast<double>(player.lengthMs());
        EXPECT_NEAR(length, raw.back().sourceTimeMs - delay, 80) << "the video runs as long as the recording";
        ASSERT_GT(recorded, 0);
        if (stretched) {
            // A recorded length of 94 % gives a ratio of about 1.064, so 1.05 leaves room for the
            // video's length being a little off.
            EXPECT_GT(length / recorded, 1.05);
        }
        // 999 lies outside the range of longitudes and marks that no position has been accepted
        // yet.
        double acceptedLon = 999, acceptedLat = 0;
        int jumps = 0;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            SCOPED_TRACE("record " + std::to_string(i));
            const SourceDataRecord& r = raw[i];
            const MeasuredDataRecord& m = measured[i];
            const auto* in = reinterpret_cast<const unsigned char*>(&r);
            const auto* out = reinterpret_cast<const unsigned char*>(&m);
            // These three comparisons cover bytes 0 to 43, 48 to 79 and 88 to 115, which the
            // conversion must copy unchanged. The fields it converts are checked by name below.
            EXPECT_EQ(std::memcmp(in, out, 44), 0);
            EXPECT_EQ(std::memcmp(in + 48, out + 48, 32), 0);
            EXPECT_EQ(std::memcmp(in + 88, out + 88, 28), 0);
            EXPECT_EQ(m.gpsText(), r.gpsText());

            if (acceptedLon == 999) acceptedLon = r.longitude, acceptedLat = r.latitude;
            // Compares with the last accepted position, not the previous raw one, so a single jump
            // does not make the next good record look far away. The cosine narrows the longitude
            // difference: at 59.4 degrees north it is about 0.51, so nearly 0.02 degree of
            // longitude still passes.
            const bool near =
                std::fabs(std::cos(acceptedLat * M_PI / 180) * (acceptedLon - r.longitude)) < 0.01 &&
                std::fabs(acceptedLat - r.latitude) < 0.01;
            if (near)
                acceptedLon = r.longitude, acceptedLat = r.latitude;
            else
                ++jumps;
            // A jump keeps its record but repeats the last accepted position; the altitude is not
            // filtered.
            EXPECT_EQ(m.longitude, acceptedLon);
            EXPECT_EQ(m.latitude, acceptedLat);
            EXPECT_EQ(m.altitude, r.altitude);

            const int32_t dataMs = r.sourceTimeMs - 500;
            EXPECT_EQ(m.dataTimeMs, dataMs);
            // With a length of 60000 and 56400 recorded, a data time of 1000 ms becomes 1063.8 and
            // so 1064. Writing the factor as length / recorded could differ in the last bit and
            // tip a value near a half.
            EXPECT_EQ(m.videoTimeMs, nearestEven(((length - recorded) / recorded + 1) * dataMs));
            if (!stretched) {
                EXPECT_NEAR(m.videoTimeMs, dataMs, 80);
            }
            for (int32_t cached : {m.mapX, m.mapY, m.altPlotX, m.altPlotY, m.speedPlotX, m.speedPlotY})
                EXPECT_EQ(cached, 0);
            // One wrong record often means thousands, so the first failure ends the loop.
            if (HasFailure()) break;
        }
        EXPECT_GE(jumps, 1) << "the demo's GPS jump is filtered";
    }
}
