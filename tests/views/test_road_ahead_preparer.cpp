// The road ahead drawn ahead on a worker: what it hands back, to whom, and
// what it leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <memory>

#include "data/MeasuredDataFile.h"
#include "support/MeasuredDataBuilder.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"
#include "views/RoadAheadPreparer.h"

using namespace ralvio;
using ralvio::test::MeasuredDataBuilder;
using ralvio::test::TempFolder;

namespace {

// Lists the process's descriptors under /proc/self/fd, so it works on Linux only. The listing
// itself holds the directory open, which adds the same one to each result: compare two calls,
// never read one as an absolute count.
long openDescriptors() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                         std::filesystem::directory_iterator{});
}

class RoadAheadPreparerTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureApplication();
        MeasuredDataBuilder(3000)
            .curvature([](int32_t k) { return 0.02 * std::sin(k / 40.0); })
            .write(dir.file("SS1.twV"));
        // Held by pointer so that a test can destroy the file while a preparer still has a job
        // from it.
        file = std::make_unique<MeasuredDataFile>();
        ASSERT_TRUE(file->open(dir.file("SS1.twV")));
    }

    RoadAheadInput inputAt(int32_t i) const {
        RoadAheadInput in;
        in.dataIndex = i;
        in.recordCount = file->count();
        in.curveOriginX = 93;
        in.curveOriginY = 378;
        // Relative to the origin: 378 - 216 puts the limit at y 162 of the window.
        in.limitY = -216;
        return in;
    }
    // Stamps the input with the file's address and its change count at this moment, so the file
    // must exist and a later write makes an earlier source differ.
    RoadAheadSource sourceAt(int32_t i) const { return {inputAt(i), file.get(), file->changeCount()}; }

    TempFolder dir;
    std::unique_ptr<MeasuredDataFile> file;
};

}  // namespace

TEST_F(RoadAheadPreparerTest, theDrawingIsTheWalkOfTheFileAsItWasHandedOverEvenOnceTheFileIsGone) {
    RoadAheadDrawing walked;
    // The expected drawing is walked here on the test's own thread, from the same input the worker
    // gets.
    ComputeRoadAhead(inputAt(700), *file, walked);
    std::vector<QPoint> joined;
    JoinStraightRuns(walked.road, joined);
    ASSERT_GT(walked.road.size(), 100u);

    RoadAheadPreparer preparer;
    preparer.useFile(*file);
    preparer.prepare(inputAt(700), 1);
    // Built before the reset because sourceAt() reads the file. Afterwards its pointer dangles, so
    // take() has to match it without reading through it.
    const RoadAheadSource source = sourceAt(700);
    // The worker reads its own duplicate: the file may close and go meanwhile.
    file.reset();
    preparer.waitUntilIdle();
    std::optional<PreparedRoadAhead> got = preparer.take(source, 1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->drawing.road, walked.road);
    EXPECT_EQ(got->drawing.carBounds, walked.carBounds);
    EXPECT_EQ(got->painted, joined);
    const RoadAheadImage image = RasterizeRoadAheadStrokes(walked, joined);
    EXPECT_EQ(got->image.topLeft, image.topLeft);
    EXPECT_EQ(got->image.image, image.image);
}

TEST_F(RoadAheadPreparerTest, theNewestJobWinsAndOnlyItsOwnSourceTakesIt) {
    RoadAheadPreparer preparer;
    preparer.useFile(*file);
    preparer.prepare(inputAt(100), 1);
    preparer.prepare(inputAt(101), 1);
    // Whether the worker had begun record 100 or not, after the wait only the job for 101 may be
    // on offer.
    preparer.waitUntilIdle();
    EXPECT_FALSE(preparer.take(sourceAt(100), 1)) << "replaced by the newer job";

    struct Case {
        const char* what;
        RoadAheadSource source;
        int pixelRatio;
    };
    // Each copy departs from the prepared source in a single field, so a refusal can be pinned on
    // that field.
    RoadAheadSource otherOrigin = sourceAt(101), otherDx = sourceAt(101), otherChanges = sourceAt(101),
                    otherFile = sourceAt(101);
    otherOrigin.input.curveOriginY += 1;
    otherDx.input.dx = 2.0;
    otherChanges.dataChanges += 1;
    // Never opened: the different address has to be enough for a refusal.
    MeasuredDataFile another;
    otherFile.data = &another;
    for (const Case& c : {Case{"another origin", otherOrigin, 1}, Case{"another dx", otherDx, 1},
                          Case{"the file changed since", otherChanges, 1}, Case{"another file", otherFile, 1},
                          Case{"another pixel ratio", sourceAt(101), 2}}) {
        EXPECT_FALSE(preparer.take(c.source, c.pixelRatio)) << c.what;
    }
    // Succeeds after six refused calls, so a refusal must leave the prepared drawing in place.
    EXPECT_TRUE(preparer.take(sourceAt(101), 1)) << "its own source";
    EXPECT_FALSE(preparer.take(sourceAt(101), 1)) << "taken once";

    // A write through the file after the hand-over: the drawing may be stale.
    preparer.prepare(inputAt(102), 1);
    MeasuredDataRecord r{};
    ASSERT_TRUE(file->read(110, r));
    // Puts back the very bytes it read. The records stay the same, yet the drawing is refused:
    // staleness goes by the change count, not by content.
    ASSERT_TRUE(file->write(110, r));
    preparer.waitUntilIdle();
    EXPECT_FALSE(preparer.take(sourceAt(102), 1));
    // The next use of the file duplicates it as it is now.
    preparer.useFile(*file);
    preparer.prepare(inputAt(102), 1);
    preparer.waitUntilIdle();
    EXPECT_TRUE(preparer.take(sourceAt(102), 1));
}

TEST_F(RoadAheadPreparerTest, itHoldsADuplicateOfAnOpenFileOnlyAndLetsGoOfItEvenWithAJobInHand) {
    // Already includes the fixture's own open file, which matters for the last count below.
    const long before = openDescriptors();
    // No wait before the closing brace, so the destructor meets a job that may be queued or
    // running; a descriptor left behind per round would add up to 20.
    for (int i = 0; i < 20; ++i) {
        RoadAheadPreparer preparer;
        preparer.useFile(*file);
        preparer.prepare(inputAt(100 + i), 1);
    }
    EXPECT_EQ(openDescriptors(), before) << "destroyed with a job in hand";

    RoadAheadPreparer preparer;
    preparer.useFile(*file);
    preparer.useFile(*file);
    EXPECT_EQ(openDescriptors(), before + 1) << "one duplicate of an unchanged file";
    preparer.prepare(inputAt(100), 1);
    preparer.waitUntilIdle();
    preparer.forget();
    EXPECT_FALSE(preparer.take(sourceAt(100), 1)) << "forgotten";
    EXPECT_EQ(openDescriptors(), before) << "forgotten with its duplicate";

    preparer.useFile(*file);
    preparer.prepare(inputAt(100), 1);
    // Closes the original with a job possibly still running. The following useFile() then sees a
    // closed file and has to drop the old duplicate without making a new one.
    file->close();
    preparer.useFile(*file);
    preparer.waitUntilIdle();
    // One below the start because the fixture's own descriptor has gone as well.
    EXPECT_EQ(openDescriptors(), before - 1) << "the file closed: its duplicate goes too";
}
