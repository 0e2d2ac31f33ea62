#pragma once
// The recording program's files, the co-driver's notes and an event with one
// stage, written by the tests into their own folders; the import's host and
// progress answered from a script.
#include <gtest/gtest.h>

#include <QDir>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/StageFile.h"
#include "common/FixedRecords.h"
#include "common/TextLines.h"
#include "data/SourceDataRecord.h"
#include "import/recorder/ImportProgress.h"
#include "import/recorder/RecorderSettings.h"
#include "import/recorder/StageImportHost.h"
#include "platform/ProfileFile.h"
#include "session/StageSession.h"
#include "support/RecordingDialogs.h"
#include "support/ScriptedPlayer.h"
#include "support/StageFixture.h"
#include "support/TestSupport.h"

namespace ralvio::test {

// A run of `count` records 40 ms apart, starting at `firstMs`, along a road
// going north-east; record `jump` (when in range) has a GPS jump of 0.02
// degree north.
inline std::vector<SourceDataRecord> rawRun(int count, int32_t firstMs = 500, int jump = -1) {
    std::vector<SourceDataRecord> raw(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        SourceDataRecord& r = raw[static_cast<std::size_t>(i)];
        auto* bytes = reinterpret_cast<unsigned char*>(&r);
        for (std::size_t b = 0; b < SourceDataRecord::kSize; ++b)
            bytes[b] = static_cast<unsigned char>(b + i);
        r.curvature = 0.001 * (i % 17) - 0.008;
        r.speed = 20.0 + i % 9;
        r.throttleState = i % 3 - 1;
        r.setGpsText("E 18." + std::to_string(1000 + i) + " N 59.4");
        r.longitude = 18.1 + 1e-5 * i;
        r.latitude = 59.4 + 1e-5 * i + (i == jump ? 0.02 : 0.0);
        r.altitude = 100.0 + 0.5 * i;
        r.sourceTimeMs = firstMs + 40 * i;
    }
    return raw;
}

// The last source file of a run: name, trips, dx 1.25 * 10000 / 12500 = 1 m
// and the recorded length on the second-to-last line.
inline std::vector<std::string> lastSourceLines(int32_t recordedMs,
                                                const std::string& calconstant = "12500") {
    return {"Kadex3 1.0\t2024-05-11\tRecce\tRally\tSS3\tCar 1\tSS4 Forest",
            "Trips\ttripAtFF\ttripAtStop\ttripAtSOM\ttripAtStartOfStage\ttripAtEOM",
            "Trip\t5200\t5400\t-80\t120\t5390",
            "dx:",
            "1.25",
            "Calconstant:",
            calconstant,
            "Run\t\t\t\t\t\t" + std::to_string(recordedMs),
            "End"};
}

inline void writeSetting(const Import::RecorderSettings::Key& key, const std::string& value) {
    ASSERT_TRUE(ProfileFile::writeString(key.file, key.section, key.key, value));
}

// The host as the main window would answer, recording what it was asked. A
// reload reads the selected stage into the session, as the window's does.
class RecordingHost : public Import::StageImportHost {
public:
    explicit RecordingHost(StageSession& session) : session_(session) {}

    std::optional<std::string> chosen;  // the file dialog's answer
    int selected = 0;
    bool noSync = false;
    bool deletePaths = false;

    std::optional<Import::VideoFileRequest> request;
    std::vector<std::string> calls;

    std::optional<std::string> chooseVideoFile(const Import::VideoFileRequest& r) override {
        request = r;
        calls.push_back("choose");
        return chosen;
    }
    int selectedStageIndex() const override { return selected; }
    void addStageToList(const std::string& stageName, int index) override {
        calls.push_back("add " + stageName + " at " + std::to_string(index));
        selected = index;
    }
    void resetStageView() override { calls.push_back("reset"); }
    void reloadStage() override {
        calls.push_back("reload");
        StageFile::readStageRecord(session_.eventFolder, selected, session_.record);
    }
    void playComplete() override { calls.push_back("Complete"); }
    bool noSyncOfDataToVideo() const override { return noSync; }
    bool deleteSearchPathsAfterImport() const override { return deletePaths; }

private:
    StageSession& session_;
};

// Progress that cancels when `cancelAt` parts are done (never when unset).
class ScriptedProgress : public Import::ImportProgress {
public:
    std::optional<int64_t> cancelAt;
    std::string label;
    int64_t total = -1;
    std::vector<int64_t> advances;
    int starts = 0;
    int finishes = 0;

    void start(const std::string& l, int64_t t) override {
        label = l;
        total = t;
        ++starts;
    }
    bool advance(int64_t done) override {
        advances.push_back(done);
        return !cancelAt || done < *cancelAt;
    }
    void finish() override { ++finishes; }
};

// An isolated event with one stage, a video to import in videos/, and the
// recording and co-driver programs' files in recorder/ and rumi/, named in
// pnProj.ini and Rumi.ini.
class RecorderEventTest : public ::testing::Test {
protected:
    IsolatedEnvironment env;
    RecordingDialogs dialogs;
    ScriptedPlayer player;
    ScriptedProgress progress;
    StageSession session;
    RecordingHost host{session};

    std::string recorder() const { return env.root().path() + "/recorder/"; }
    std::string video() const { return env.eventFolder() + "/videos/SS4.avi"; }
    std::string event(const std::string& name) const { return env.eventFolder() + "/" + name; }

    void SetUp() override {
        QDir root(QString::fromStdString(env.root().path()));
        ASSERT_TRUE(root.mkpath("recorder") && root.mkpath("rumi") && root.mkpath("event/videos"));
        writeStagesDef(env.eventFolder(), {simpleStage("SS1.avi")});
        StageFile::readStageRecord("", 0, session.record);
        touch(video());
        player.setLengthMs(66000);
        writeRecorder(rawRun(100), lastSourceLines(60000));
        touch(recorder() + "Setup.txt", "Kadex3 setup\r\nunitTrip\r\n1.0\r\n");
        touch(env.root().path() + "/rumi/RaceNotes.twn", std::string(64, 'n'));
        writeSetting(Import::RecorderSettings::kLastSourceFile, recorder() + "LastSource.txt");
        writeSetting(Import::RecorderSettings::kSetupFile, recorder() + "Setup.txt");
        writeSetting(Import::RecorderSettings::kProgramPath, recorder());
        writeSetting(Import::RecorderSettings::kRaceModeNotes, env.root().path() + "/rumi/RaceNotes.twn");
    }

    void writeRecorder(const std::vector<SourceDataRecord>& raw, const std::vector<std::string>& lastSource) {
        ASSERT_TRUE(FixedRecords::writeAll(recorder() + "rnd.tw", raw));
        touch(recorder() + "LastSource.txt", TextLines::join(lastSource));
    }
};

}  // namespace ralvio::test
