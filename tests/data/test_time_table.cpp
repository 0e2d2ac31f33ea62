/*
 * Checks the running-time table that is built from measured speeds, both as read back through
 * count() and entry() and as the raw 32-bit values in its file. Most tests describe a stage with
 * stageWith(), pass it to build() together with scripted speeds, and compare the returned snapshot
 * with sums worked out by hand. That helper goes through the whole path: write the measured data,
 * open it, build the table, then copy out entries, file bytes and messages. Tests about outside
 * indexes, rebuilding or a failed write keep the table object themselves, because a snapshot
 * cannot show those.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "catalogue/StageRecord.h"
#include "data/MeasuredDataFile.h"
#include "data/TimeTable.h"
#include "support/MeasuredDataBuilder.h"
#include "support/TestSupport.h"

using ralvio::MeasuredDataFile;
using ralvio::StageRecord;
using ralvio::TimeTable;
using ralvio::test::MeasuredDataBuilder;
using ralvio::test::TempFolder;

namespace {

// The two trips and dx fix the start record as (tripAtStartOfStage - tripAtSOM) / dx, so trips 20
// and 10 with dx 5 give record 2.
StageRecord stageWith(double dx, int32_t tripAtSOM, int32_t tripAtStartOfStage) {
    StageRecord s;
    s.dx = dx;
    s.unitFactor = 1.0;
    s.tripAtSOM = tripAtSOM;
    s.tripAtStartOfStage = tripAtStartOfStage;
    return s;
}

// Copies in the host's byte order, so byte order needs its own check on the raw bytes. Up to three
// trailing bytes would be dropped silently, which is why tests also look at the file size.
std::vector<int32_t> fileEntries(const std::string& bytes) {
    std::vector<int32_t> v(bytes.size() / 4);
    if (!v.empty()) std::memcpy(v.data(), bytes.data(), v.size() * 4);
    return v;
}

// Bounded by count(), because entry() answers 0 outside the table and could not reveal where it
// ends.
std::vector<int32_t> memoryEntries(const TimeTable& t) {
    std::vector<int32_t> v;
    for (int32_t i = 0; i < t.count(); ++i) v.push_back(t.entry(i));
    return v;
}

struct Built {
    bool ok = false;
    std::vector<std::string> messages;
    std::string error;
    std::vector<int32_t> entries;  // in memory
    std::string fileBytes;
};

// Everything a test needs is copied into Built before the local folder, file and table go out of
// scope.
Built build(const MeasuredDataBuilder& data, const StageRecord& stage,
            const std::string& tableName = "tider.twr") {
    TempFolder dir;
    data.write(dir.file("s.twV"));
    MeasuredDataFile file;
    // EXPECT rather than ASSERT, since a fatal assertion needs a function returning void.
    EXPECT_TRUE(file.open(dir.file("s.twV")));
    TimeTable table;
    Built b;
    b.ok = table.build(
        file, stage, dir.file(tableName), [&](const std::string& m) { b.messages.push_back(m); }, &b.error);
    b.entries = memoryEntries(table);
    b.fileBytes = dir.read(tableName);
    return b;
}

}  // namespace

// Each step is 1000 / speed * dx and counts from the next record on: 0, then 100, then 100 + 50,
// then 150 + 0. The last record's own speed therefore affects nothing.
TEST(TimeTable, entryHoldsTimeToReachRecordWithoutItsOwnStep) {
    // 10 m/s: 100 ms a metre; 20 m/s: 50; 0.05 m/s stands still.
    Built b = build(MeasuredDataBuilder().speeds({10, 20, 0.05, 10}), stageWith(1.0, 0, 0));
    ASSERT_TRUE(b.ok) << b.error;
    EXPECT_TRUE(b.messages.empty());
    EXPECT_EQ(b.entries, (std::vector<int32_t>{0, 100, 150, 150}));
    EXPECT_EQ(fileEntries(b.fileBytes), b.entries);
    ASSERT_EQ(b.fileBytes.size(), 16u);
    EXPECT_EQ(b.fileBytes.substr(4, 4), std::string("\x64\0\0\0", 4)) << "little-endian 100";
}

TEST(TimeTable, stepScalesWithDxAndSpeedAtTheThresholdCostsNothing) {
    // dx 2.5: 1000/25*2.5 = 100 ms; 0.1 m/s exactly is standing still; 0.11 moves.
    Built b = build(MeasuredDataBuilder().speeds({25, 0.1, 25, 0.11, 0}), stageWith(2.5, 0, 0));
    ASSERT_TRUE(b.ok);
    // The 0.11 step is 1000 / 0.11 * 2.5 = 22727.27, added to 200. The closing speed of 0 is not
    // used.
    EXPECT_EQ(b.entries, (std::vector<int32_t>{0, 100, 100, 200, 22927}));
}

TEST(TimeTable, sumIsRoundedOnlyWhenStored) {
    // 1000/3 = 333.33 ms a step: rounding each step would give 333, 666, 999.
    Built b = build(MeasuredDataBuilder(4).speed([](int32_t) { return 3.0; }), stageWith(1.0, 0, 0));
    // The unrounded sum runs 333.33, 666.67, 1000.
    EXPECT_EQ(b.entries, (std::vector<int32_t>{0, 333, 667, 1000}));
}

TEST(TimeTable, entriesBeforeTheStageStartAreZeroInMemoryAndFile) {
    // Start at trip 20 with tripAtSOM 10 and dx 5: record 2 of 5.
    Built b = build(MeasuredDataBuilder().speeds({7, 7, 8, 16, 16}), stageWith(5.0, 10, 20));
    ASSERT_TRUE(b.ok);
    EXPECT_TRUE(b.messages.empty());
    // Summing begins at record 2: 1000 / 8 * 5 = 625, then 312.5 more gives 937.5, stored as 938.
    // The speeds of 7 before the start add nothing.
    EXPECT_EQ(b.entries, (std::vector<int32_t>{0, 0, 0, 625, 938}));
    EXPECT_EQ(fileEntries(b.fileBytes), b.entries);
}

TEST(TimeTable, startBeforeTheDataWarnsOnceAndBuildsFromRecordZero) {
    // The start works out as (100 - 500) / 1 = -400, a negative record.
    Built b = build(MeasuredDataBuilder().speeds({10, 10, 10}), stageWith(1.0, 500, 100));
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(b.messages, std::vector<std::string>{"Illegal start position. Set to 0"});
    EXPECT_EQ(b.entries, (std::vector<int32_t>{0, 100, 200}));
}

TEST(TimeTable, startAtOrBeyondTheLastRecordGivesAnEmptyTable) {
    // With three records, index 3 is the first one outside. Such a start still counts as success,
    // but leaves neither entries nor file bytes.
    for (int32_t startTrip : {3, 4, 100}) {
        Built b = build(MeasuredDataBuilder().speeds({10, 10, 10}), stageWith(1.0, 0, startTrip));
        EXPECT_TRUE(b.ok);
        EXPECT_TRUE(b.entries.empty()) << startTrip;
        EXPECT_TRUE(b.fileBytes.empty()) << startTrip;
    }
    // Start on the last record: that record's entry is 0.
    Built last = build(MeasuredDataBuilder().speeds({10, 10, 10}), stageWith(1.0, 0, 2));
    EXPECT_EQ(last.entries, (std::vector<int32_t>{0, 0, 0}));
}

TEST(TimeTable, emptyTableReadsZeroEverywhere) {
    TimeTable t;
    EXPECT_EQ(t.count(), 0);
    EXPECT_EQ(t.entry(0), 0);
    EXPECT_EQ(t.entry(-1), 0);
}

TEST(TimeTable, entriesOutsideTheTableReadZero) {
    TempFolder dir;
    MeasuredDataBuilder().speeds({10, 10, 10}).write(dir.file("s.twV"));
    MeasuredDataFile file;
    ASSERT_TRUE(file.open(dir.file("s.twV")));
    TimeTable t;
    // The message callback may be null and the error pointer left out.
    ASSERT_TRUE(t.build(file, stageWith(1.0, 0, 0), dir.file("tider.twr"), nullptr));
    EXPECT_EQ(t.entry(2), 200);
    EXPECT_EQ(t.entry(3), 0);
    EXPECT_EQ(t.entry(-99), 0);
}

TEST(TimeTable, zeroDxStartsAtRecordZeroWithAllTimesZero) {
    // A trip of 50 cannot be divided by a dx of 0, so the start falls back to record 0, without
    // the warning a negative start gets.
    Built b = build(MeasuredDataBuilder().speeds({10, 20, 30}), stageWith(0.0, 0, 50));
    ASSERT_TRUE(b.ok);
    EXPECT_TRUE(b.messages.empty());
    EXPECT_EQ(b.entries, (std::vector<int32_t>{0, 0, 0}));
}

// One table object and one file name serve both builds, so leftovers of the longer run would show:
// entry 4 was 400 before, and the file shrinks from 20 bytes to 8.
TEST(TimeTable, rebuildReplacesTheOldFileAndEntries) {
    TempFolder dir;
    MeasuredDataBuilder().speeds({10, 10, 10, 10, 10}).write(dir.file("long.twV"));
    MeasuredDataBuilder().speeds({20, 20}).write(dir.file("short.twV"));
    MeasuredDataFile file;
    TimeTable t;
    ASSERT_TRUE(file.open(dir.file("long.twV")));
    ASSERT_TRUE(t.build(file, stageWith(1.0, 0, 0), dir.file("tider.twr"), nullptr));
    ASSERT_EQ(t.count(), 5);
    ASSERT_TRUE(file.open(dir.file("short.twV")));
    ASSERT_TRUE(t.build(file, stageWith(1.0, 0, 0), dir.file("tider.twr"), nullptr));
    EXPECT_EQ(t.count(), 2);
    EXPECT_EQ(t.entry(1), 50);
    EXPECT_EQ(t.entry(4), 0);
    EXPECT_EQ(dir.read("tider.twr").size(), 8u) << "the file is truncated, not overwritten in part";
}

TEST(TimeTable, unwritableFileIsReportedAndTheEntriesAreStillKept) {
    TempFolder dir;
    MeasuredDataBuilder().speeds({10, 10}).write(dir.file("s.twV"));
    MeasuredDataFile file;
    ASSERT_TRUE(file.open(dir.file("s.twV")));
    TimeTable t;
    std::string error;
    // The folder "missing" does not exist, so only the write fails. The sums stay usable in memory
    // although build() returns false.
    EXPECT_FALSE(t.build(file, stageWith(1.0, 0, 0), dir.file("missing/tider.twr"), nullptr, &error));
    EXPECT_NE(error.find("tider.twr"), std::string::npos) << error;
    EXPECT_EQ(t.entry(1), 100);
}
