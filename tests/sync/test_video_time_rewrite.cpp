// The one path by which the sync tools rewrite a measured data file: every
// record's video time in place, block by block, and nothing left half
// rewritten when the file fails on the way.
#include <gtest/gtest.h>

#include <unistd.h>

#include "data/MeasuredDataFile.h"
#include "support/MeasuredDataBuilder.h"
#include "support/TestSupport.h"
#include "sync/VideoTimeRewrite.h"

namespace ralvio {
namespace {

// Records whose every field differs, so a byte out of place shows.
test::MeasuredDataBuilder variedData(int32_t n) {
    test::MeasuredDataBuilder data(n);
    data.videoTimeMs([](int32_t i) { return 1000 + 40 * i; })
        .dataTimeMs([](int32_t i) { return 650 + 40 * i; })
        .speed([](int32_t i) { return 10.0 + i; })
        .altitude([](int32_t i) { return 200.0 - i; })
        .gpsText([](int32_t i) { return "N 59." + std::to_string(i); })
        .each([](int32_t i, MeasuredDataRecord& r) {
            r.mapX = 3 * i;
            r.speedPlotY = 7 * i;
            for (std::size_t b = 0; b < sizeof r.copied88; ++b) r.copied88[b] = static_cast<uint8_t>(i + b);
        });
    return data;
}

void addOffsetRule(RecordSpan records) {
    addOffset(records, 200);
}

class VideoTimeRewrite : public ::testing::Test {
protected:
    std::string path() const { return folder.file("SS1.twV"); }

    test::TempFolder folder;
    MeasuredDataFile file;
};

TEST_F(VideoTimeRewrite, rewritesEveryRecordsVideoTimeAndLeavesEveryOtherByte) {
    test::MeasuredDataBuilder data = variedData(10);
    data.trailingBytes(7);
    data.write(path());
    ASSERT_TRUE(file.open(path()));
    const uint64_t changes = file.changeCount();

    // Blocks of 3: the last one is a single record.
    const IoResult done = rewriteVideoTimes(file, addOffsetRule, 3);
    EXPECT_TRUE(done.ok) << done.message;
    EXPECT_GT(file.changeCount(), changes);

    test::MeasuredDataBuilder expected = data;
    expected.videoTimeMs([](int32_t i) { return 1200 + 40 * i; });
    EXPECT_EQ(folder.read("SS1.twV"), expected.bytes());
}

TEST_F(VideoTimeRewrite, aFileCutShortOnTheWayGetsItsOldTimesBack) {
    const test::MeasuredDataBuilder data = variedData(10);
    data.write(path());
    ASSERT_TRUE(file.open(path()));
    // Someone else cuts it to 6 records: the second block of 4 cannot be read.
    ASSERT_EQ(::truncate(path().c_str(), 6 * static_cast<off_t>(MeasuredDataRecord::kSize)), 0);

    const IoResult failed = rewriteVideoTimes(file, addOffsetRule, 4);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.message.rfind("Cannot read file \"" + path() + "\"", 0), 0u) << failed.message;
    EXPECT_EQ(folder.read("SS1.twV"), data.bytes().substr(0, 6 * MeasuredDataRecord::kSize));
}

TEST_F(VideoTimeRewrite, aFileThatCannotBeWrittenIsLeftAlone) {
    const test::MeasuredDataBuilder data = variedData(5);
    data.write(path());
    ASSERT_TRUE(file.open(path()));
    MeasuredDataFile readOnly;
    ASSERT_TRUE(readOnly.openDuplicateOf(file));

    const IoResult failed = rewriteVideoTimes(readOnly, addOffsetRule);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.message.rfind("Cannot write file \"" + path() + "\": ", 0), 0u) << failed.message;

    file.close();
    const IoResult closed = rewriteVideoTimes(file, addOffsetRule);
    EXPECT_FALSE(closed.ok);
    EXPECT_FALSE(closed.message.empty());
    EXPECT_EQ(folder.read("SS1.twV"), data.bytes());
}

}  // namespace
}  // namespace ralvio
