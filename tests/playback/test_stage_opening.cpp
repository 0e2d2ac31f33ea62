// One step opens a stage's files: the stage start, Play and the profiles and
// map opened before Play all find the same files, also under another letter case.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <functional>

#include "data/NoteRecord.h"
#include "playback/StageOpening.h"
#include "support/PlaybackRig.h"

using namespace ralvio;
using namespace ralvio::test;

namespace {

constexpr int32_t kRecords = 30;

// SS1.avi of Stages.def, with every file of the stage spelt otherwise on disk.
struct MixedCaseStage {
    PlaybackRig rig;

    MixedCaseStage() {
        writeStagesDef(rig.env.eventFolder(), {simpleStage("SS1.avi")});
        touch(rig.file("ss1.AVI"));
        evenData(kRecords).write(rig.file("SS1.TWV"));
        touch(rig.file("ss1.TWN"), NoteRecord{}.encode());
        touch(rig.file("TIDER.TWR"), "old");
        rig.app.selection.list(1);
    }
};

struct Caller {
    const char* name;
    std::function<void(PlaybackRig&)> open;
    bool opensVideoAndNotes;
};

const Caller kCallers[] = {
    {"the stage start", [](PlaybackRig& rig) { rig.controller.startStageVideo(); }, true},
    {"Play", [](PlaybackRig& rig) { rig.controller.playPauseResume(); }, true},
    {"a profile before Play",
     [](PlaybackRig& rig) {
         ASSERT_TRUE(rig.controller.readSelectedStage());
         openStageDataBeforePlay(rig.app, rig.dialogs);
     },
     false},
};

}  // namespace

TEST(StageOpening, everyCallerOpensTheSameFilesWhateverTheirLetterCase) {
    for (const Caller& caller : kCallers) {
        SCOPED_TRACE(caller.name);
        MixedCaseStage s;
        PlaybackRig& rig = s.rig;
        caller.open(rig);

        EXPECT_TRUE(rig.dialogs.messages.empty()) << rig.dialogs.messages.front();
        ASSERT_TRUE(rig.app.stage.data.isOpen());
        EXPECT_EQ(rig.app.stage.data.path(), "SS1.TWV");
        EXPECT_EQ(rig.app.stage.data.count(), kRecords);
        EXPECT_EQ(rig.index(), 0);  // the stage start
        // The time table is rebuilt under its own name: one entry a record, no second table beside it.
        EXPECT_EQ(rig.env.root().read("event/TIDER.TWR").size(), 4u * kRecords);
        EXPECT_FALSE(rig.env.root().exists("event/tider.twr"));
        EXPECT_EQ(rig.app.stage.timeTable.count(), kRecords);
        if (caller.opensVideoAndNotes) {
            const std::vector<std::string>& calls = rig.player.calls();
            EXPECT_NE(std::find(calls.begin(), calls.end(), "open ss1.AVI"), calls.end());
            EXPECT_EQ(rig.app.stage.notes.path(), "ss1.TWN");
        }
    }
}

TEST(StageOpening, findsEveryFileOfTheStageByOneLookup) {
    MixedCaseStage s;
    ASSERT_TRUE(s.rig.controller.readSelectedStage());
    const StageFiles files = locateStageFiles(s.rig.app.stage);
    EXPECT_EQ(files.video, "ss1.AVI");
    EXPECT_EQ(files.measuredData, "SS1.TWV");
    EXPECT_EQ(files.notes, "ss1.TWN");
    EXPECT_EQ(files.timeTable, "TIDER.TWR");
    EXPECT_EQ(locateStageFile(s.rig.app.stage, "ss1.pdf"), "");

    // Without a table yet, the one to create is tider.twr of the event folder.
    QFile::remove("TIDER.TWR");
    EXPECT_EQ(locateStageFiles(s.rig.app.stage).timeTable, "tider.twr");
}

// The stage start plays a stage without data; a profile opened before Play
// cannot show one and says which file it looked for.
TEST(StageOpening, aStageWithoutDataOpensTheVideoAloneOrStopsTheProfile) {
    for (const Caller& caller : kCallers) {
        SCOPED_TRACE(caller.name);
        MixedCaseStage s;
        PlaybackRig& rig = s.rig;
        QFile::remove("SS1.TWV");
        caller.open(rig);
        EXPECT_FALSE(rig.app.stage.data.isOpen());
        EXPECT_FALSE(rig.app.transport.hasData());
        if (caller.opensVideoAndNotes) {
            EXPECT_TRUE(rig.dialogs.messages.empty());
            EXPECT_EQ(rig.app.stage.notes.path(), "ss1.TWN");
        } else {
            ASSERT_EQ(rig.dialogs.messages.size(), 1u);
            EXPECT_EQ(rig.dialogs.messages[0],
                      "Cannot open measured data file SS1.twV: No such file or directory");
        }
    }
}
