// The measured data file written from the recording program's raw data: the
// camera delay and the stretch taken from the settings, the last source file
// and the player; written whole or not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "RecorderFixture.h"
#include "common/SettingsKeys.h"
#include "import/recorder/ConvertSourceData.h"
#include "import/recorder/SourceDataConversion.h"
#include "support/ChildProcess.h"

using namespace ralvio;
using namespace ralvio::Import;

namespace {

// Runs the conversion that writes the measured data file beside the video and compares its bytes
// with ConvertSourceRecords applied to the same raw records and to times given by hand. That pins
// down which delay, recorded length and video length the conversion picks, and when a file is
// written at all. The inherited SetUp has already written raw data, settings and a player length
// of 66000 ms, so a test overwrites what it needs before it calls convert().
class ConvertSourceDataTest : public test::RecorderEventTest {
protected:
    bool noSync = false;
    std::string dataFile() const { return env.eventFolder() + "/videos/SS4.twV"; }

    ConversionOutcome convert() {
        return ConvertSourceData(video(), SourceConversion{dialogs, player, progress, "", noSync});
    }
    // The times stand in the order delay, recorded length, player's length, in ms. The record
    // rules come from the program's own function here; the demo import test works them out
    // separately.
    std::string expected(const std::vector<SourceDataRecord>& raw, const ConversionTimes& times) const {
        std::string bytes;
        for (const MeasuredDataRecord& m : ConvertSourceRecords(raw, times)) bytes += FixedRecords::encode(m);
        return bytes;
    }
};

}  // namespace

TEST_F(ConvertSourceDataTest, takesTheDelayFromTheSettingsAndStretchesToThePlayersLength) {
    // More records than one block of the conversion, and a partial record at the end.
    const auto raw = test::rawRun(10000, 500, 4321);
    writeRecorder(raw, test::lastSourceLines(400000));
    // 300 differs from the first record's time of 500 and from the setting's default, so the bytes
    // match only if this setting is read.
    ASSERT_TRUE(Settings::write(Settings::kCameraDelayAtStart, 300));
    {
        // The inner block closes the stream, so the bytes are in the file before convert() reads
        // it. Seven bytes are less than a record and must add none to the 10000.
        std::ofstream out(recorder() + "rnd.tw", std::ios::app | std::ios::binary);
        out << "partial";
    }
    player.setLengthMs(440000);

    ASSERT_EQ(convert(), ConversionOutcome::Written);
    // The stretch is 440000 / 400000 = 1.1. The last raw record, at 400460 ms, lies at 400160 ms
    // after the delay and at 440176 ms in the video.
    EXPECT_EQ(env.root().read("event/videos/SS4.twV"), expected(raw, {300, 400000, 440000}));
    EXPECT_EQ(player.calls().front(), "open " + video());
    EXPECT_TRUE(dialogs.messages.empty());

    EXPECT_EQ(progress.starts, 1);
    EXPECT_EQ(progress.finishes, 1);
    EXPECT_EQ(progress.total, 10000);
    EXPECT_EQ(progress.label, kConvertingLabel);
    ASSERT_GE(progress.advances.size(), 3u);
    EXPECT_TRUE(std::is_sorted(progress.advances.begin(), progress.advances.end()));
    EXPECT_EQ(progress.advances.back(), 10000);
}

TEST_F(ConvertSourceDataTest, whatTiesTheRecordingToTheVideoComesFromItsFirstRecordAndTheTicks) {
    struct Case {
        const char* what;
        int32_t firstMs;
        bool noSync;
        std::optional<std::string> playerFails;
        ConversionTimes times;
        bool playerOpened;
        std::vector<std::string> messages;
    };
    // A first record at time 0 turns off both delay and stretch and leaves the player unopened.
    // With no sync the player is still asked for its length, and only the recorded length becomes
    // 0.
    const Case cases[] = {
        {"a recording with a camera delay", 500, false, std::nullopt, {500, 60000, 66000}, true, {}},
        {"a recording from time 0: no delay, no stretch", 0, false, std::nullopt, {0, 0, 0}, false, {}},
        {"no sync at import: the delay only", 500, true, std::nullopt, {500, 0, 66000}, true, {}},
        // V = 0 would put every record at the video's start: no stretch instead.
        {"a video the player cannot open",
         500,
         false,
         "unrecognized file format",
         {500, 60000, 0},
         true,
         {"unrecognized file format"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto raw = test::rawRun(50, c.firstMs);
        writeRecorder(raw, test::lastSourceLines(60000));
        // The rows share one player and one dialogs object, so calls and messages left from the
        // row before would spoil the counts below.
        player.clearCalls();
        dialogs.messages.clear();
        if (c.playerFails) player.failNextOpen(*c.playerFails);
        noSync = c.noSync;
        ASSERT_EQ(convert(), ConversionOutcome::Written);
        EXPECT_EQ(env.root().read("event/videos/SS4.twV"), expected(raw, c.times));
        EXPECT_EQ(player.count("open " + video()), c.playerOpened ? 1 : 0);
        EXPECT_EQ(dialogs.messages, c.messages);
    }
}

TEST_F(ConvertSourceDataTest, aMissingLastSourceFileGivesNoStretchAndSaysSo) {
    writeRecorder(test::rawRun(20), test::lastSourceLines(60000));
    test::writeSetting(RecorderSettings::kLastSourceFile, recorder() + "gone.txt");
    ASSERT_EQ(convert(), ConversionOutcome::Written);
    EXPECT_EQ(env.root().read("event/videos/SS4.twV"), expected(test::rawRun(20), {500, 0, 66000}));
    EXPECT_EQ(dialogs.messages, (std::vector<std::string>{"Measured data file not defined"}));
}

TEST_F(ConvertSourceDataTest, aMissingRawDataFileIsToldAndWritesNothing) {
    test::writeSetting(RecorderSettings::kProgramPath, "C:\\Program Files\\Kadex3\\");
    EXPECT_EQ(convert(), ConversionOutcome::NoRawData);
    EXPECT_EQ(dialogs.messages,
              (std::vector<std::string>{
                  "Measured data file C:\\Program Files\\Kadex3\\rnd.tw from Kadex3 missing"}));
    EXPECT_FALSE(env.root().exists("event/videos/SS4.twV"));
    EXPECT_TRUE(player.calls().empty());
}

TEST_F(ConvertSourceDataTest, anEmptyRawDataFileGivesAnEmptyDataFile) {
    writeRecorder({}, test::lastSourceLines(60000));
    ASSERT_EQ(convert(), ConversionOutcome::Written);
    // An empty string alone would not tell an empty file from a missing one.
    EXPECT_TRUE(env.root().exists("event/videos/SS4.twV"));
    EXPECT_EQ(env.root().read("event/videos/SS4.twV"), "");
    EXPECT_TRUE(player.calls().empty());
}

TEST_F(ConvertSourceDataTest, aCancelLeavesTheOldDataFileByteForByte) {
    writeRecorder(test::rawRun(9000), test::lastSourceLines(360000));
    test::touch(dataFile(), "the old stage's data");
    // The scripted progress answers false from the first advance that reports 4096 or more, well
    // before the 9000 records are done.
    progress.cancelAt = 4096;
    EXPECT_EQ(convert(), ConversionOutcome::Cancelled);
    EXPECT_EQ(env.root().read("event/videos/SS4.twV"), "the old stage's data");
    EXPECT_EQ(progress.finishes, 1);
    // The two files are the video and the old data file.
    EXPECT_EQ(QDir(QString::fromStdString(env.eventFolder() + "/videos")).entryList(QDir::Files).size(), 2)
        << "no temporary file left behind";

    // Without an old file there is none afterwards.
    std::remove(dataFile().c_str());
    EXPECT_EQ(convert(), ConversionOutcome::Cancelled);
    EXPECT_FALSE(env.root().exists("event/videos/SS4.twV"));
}

TEST_F(ConvertSourceDataTest, aDiskThatFillsUpLeavesTheOldDataFileAndSaysWhy) {
    writeRecorder(test::rawRun(2000), test::lastSourceLines(80000));
    test::touch(dataFile(), "the old stage's data");
    // 2000 records of at least 116 bytes need 232000 bytes or more, so the limit of 100000 stops
    // the write midway. The messages are checked inside the lambda because what the child process
    // adds to them is not seen in this one.
    const bool failed = test::inChildWithFileSizeLimit(100000, [&] {
        return convert() == ConversionOutcome::Failed && dialogs.messages.size() == 1 &&
               dialogs.messages[0].find("SS4.twV") != std::string::npos;
    });
    EXPECT_TRUE(failed);
    EXPECT_EQ(env.root().read("event/videos/SS4.twV"), "the old stage's data");
    EXPECT_EQ(QDir(QString::fromStdString(env.eventFolder() + "/videos")).entryList(QDir::Files).size(), 2);
}
