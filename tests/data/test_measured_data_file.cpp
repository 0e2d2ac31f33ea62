/*
 * Checks the reading and writing of a binary data file made of 216-byte records that follow each
 * other from the first byte. A builder writes such files into temporary folders; the tests open
 * them, go through records by index and compare raw bytes on disk. Valid indexes run from 0 to
 * count() - 1, and access outside them fails without changing the record or the file. Further
 * tests cover files that are read-only, created anew, replaced by another while open or read
 * through a duplicate, and a counter that tells of changes.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdio>
#include <cstring>
#include <vector>

#include "data/MeasuredDataFile.h"
#include "support/MeasuredDataBuilder.h"
#include "support/TestSupport.h"

using ralvio::MeasuredDataFile;
using ralvio::MeasuredDataRecord;
using ralvio::test::MeasuredDataBuilder;
using ralvio::test::TempFolder;

namespace {

// Copies the bytes out because an offset into a string need not suit the type's alignment. The
// value is read in the machine's own byte order, and offset plus the size of T must stay within
// the bytes.
template <typename T>
T at(const std::string& bytes, std::size_t offset) {
    T v;
    std::memcpy(&v, bytes.data() + offset, sizeof v);
    return v;
}

}  // namespace

TEST(MeasuredDataFile, writtenFieldsLandAtTheirFileOffsets) {
    TempFolder dir;
    MeasuredDataBuilder(3).write(dir.file("SS1.twV"));
    MeasuredDataFile file;
    ASSERT_TRUE(file.open(dir.file("SS1.twV")));

    // The fields get values that differ from each other, so two of them swapped in the layout
    // would show.
    MeasuredDataRecord r;
    r.curvature = -0.0125;
    r.speed = 27.5;
    r.throttleState = -1;
    r.setGpsText("N 60.1234 E 024.5678");
    r.longitude = 24.5678;
    r.latitude = 60.1234;
    r.altitude = 112.25;
    r.dataTimeMs = 123456;
    r.videoTimeMs = -40;
    r.mapX = 11;
    r.mapY = 12;
    r.altPlotX = 13;
    r.altPlotY = 14;
    r.speedPlotX = 15;
    r.speedPlotY = 16;
    // copied0 begins at byte 0 of the record, and the last byte of copied88 is 88 + 27 = 115, just
    // before the text length at 116.
    r.copied0[0] = 0xA1;
    r.copied88[27] = 0xB2;
    ASSERT_TRUE(file.write(1, r));
    file.close();

    const std::string bytes = dir.read("SS1.twV");
    ASSERT_EQ(bytes.size(), 3 * 216u);
    const std::size_t b = 216;  // record 1
    EXPECT_EQ(at<double>(bytes, b + 16), -0.0125);
    EXPECT_EQ(at<double>(bytes, b + 48), 27.5);
    EXPECT_EQ(at<int32_t>(bytes, b + 64), -1);
    // The text is stored with its length in one byte before it: 20 here, then the characters from
    // 117 on.
    EXPECT_EQ(static_cast<uint8_t>(bytes[b + 116]), 20);
    EXPECT_EQ(bytes.substr(b + 117, 20), "N 60.1234 E 024.5678");
    EXPECT_EQ(at<double>(bytes, b + 160), 24.5678);
    EXPECT_EQ(at<double>(bytes, b + 168), 60.1234);
    EXPECT_EQ(at<double>(bytes, b + 176), 112.25);
    EXPECT_EQ(at<int32_t>(bytes, b + 184), 123456);
    EXPECT_EQ(at<int32_t>(bytes, b + 188), -40);
    const int32_t pixels[] = {11, 12, 13, 14, 15, 16};
    // Six 4-byte integers from 192 on end at 192 + 24 = 216, the end of the record.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(at<int32_t>(bytes, b + 192 + 4 * k), pixels[k]) << "pixel field " << k;
    EXPECT_EQ(static_cast<uint8_t>(bytes[b + 0]), 0xA1);
    EXPECT_EQ(static_cast<uint8_t>(bytes[b + 115]), 0xB2);
    // The neighbours stay as they were.
    EXPECT_EQ(bytes.substr(0, 216), std::string(216, '\0'));
    EXPECT_EQ(bytes.substr(432, 216), std::string(216, '\0'));
}

TEST(MeasuredDataFile, readsRecordsAsTheBuilderWroteThem) {
    TempFolder dir;
    const std::string path = MeasuredDataBuilder(4)
                                 .speed([](int32_t i) { return 10.0 + i; })
                                 .videoTimeMs([](int32_t i) { return i * 40; })
                                 .gpsText([](int32_t i) { return "gps " + std::to_string(i); })
                                 .writeBesideVideo(dir.file("SS2.mpg"));
    EXPECT_EQ(path, dir.file("SS2.twV"));
    MeasuredDataFile file;
    ASSERT_TRUE(file.open(path));
    ASSERT_EQ(file.count(), 4);
    MeasuredDataRecord r;
    for (int32_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(file.read(i, r));
        EXPECT_EQ(r.speed, 10.0 + i);
        EXPECT_EQ(r.videoTimeMs, i * 40);
        EXPECT_EQ(r.gpsText(), "gps " + std::to_string(i));
    }
}

// The length byte can claim more than the 40 characters there is room for. They start at 117 and
// end before 157, where fill157 begins, so a reader that went by 200 would take in the 'y'.
TEST(MeasuredDataFile, gpsTextLengthBeyondCapacityReadsFortyCharacters) {
    TempFolder dir;
    MeasuredDataBuilder b(1);
    b.record(0).gpsTextLength = 200;
    std::memset(b.record(0).gpsTextChars, 'x', 40);
    b.record(0).fill157[0] = 'y';  // must not leak into the text
    b.write(dir.file("g.twV"));
    MeasuredDataFile file;
    ASSERT_TRUE(file.open(dir.file("g.twV")));
    MeasuredDataRecord r;
    ASSERT_TRUE(file.read(0, r));
    EXPECT_EQ(r.gpsText(), std::string(40, 'x'));

    // Setting a longer text cuts it as well, and stores the cut length.
    r.setGpsText(std::string(50, 'z'));
    EXPECT_EQ(r.gpsTextLength, 40);
    EXPECT_EQ(r.gpsText(), std::string(40, 'z'));
}

// The count comes to the file size divided by 216, rounded down: 3 * 216 + 100 bytes give 3, and
// 215 bytes alone give 0.
TEST(MeasuredDataFile, countsWholeRecordsOnly) {
    struct Case {
        int32_t records;
        std::size_t trailing;
    };
    for (Case c : {Case{0, 0}, Case{0, 215}, Case{3, 0}, Case{3, 100}, Case{1, 215}}) {
        TempFolder dir;
        MeasuredDataBuilder(c.records).trailingBytes(c.trailing).write(dir.file("c.twV"));
        MeasuredDataFile file;
        ASSERT_TRUE(file.open(dir.file("c.twV")));
        EXPECT_EQ(file.count(), c.records) << c.records << " records + " << c.trailing << " bytes";
        MeasuredDataRecord r;
        EXPECT_FALSE(file.read(c.records, r)) << "the partial record is not a record";
    }
}

TEST(MeasuredDataFile, outOfRangeAccessFailsAndLeavesRecordAndFileAlone) {
    TempFolder dir;
    MeasuredDataBuilder(2).trailingBytes(100).write(dir.file("r.twV"));
    const std::string before = dir.read("r.twV");
    MeasuredDataFile file;
    ASSERT_TRUE(file.open(dir.file("r.twV")));

    MeasuredDataRecord r;
    r.speed = 42.0;
    // With two whole records, 2 is the partial one and 3 lies past the end. The largest index
    // times 216 goes far beyond 32 bits, so the range check can't rest on a 32-bit offset.
    for (int32_t i : {-1, -99, 2, 3, INT32_MAX, INT32_MIN}) {
        EXPECT_FALSE(file.read(i, r)) << i;
        EXPECT_EQ(r.speed, 42.0) << "record changed by a failed read of " << i;
        EXPECT_FALSE(file.write(i, r)) << i;
    }
    file.close();
    EXPECT_EQ(dir.read("r.twV"), before);
}

TEST(MeasuredDataFile, rangesAreReadAndWrittenWholeOrNotAtAll) {
    TempFolder dir;
    MeasuredDataBuilder(10)
        .speed([](int32_t i) { return i * 1.5; })
        .trailingBytes(50)
        .write(dir.file("r.twV"));
    MeasuredDataFile file;
    ASSERT_TRUE(file.open(dir.file("r.twV")));
    std::vector<MeasuredDataRecord> block(4);
    // Of ten records, 6 to 9 is the last range of four that fits; speeds are 1.5 times the index,
    // so 9.0 to 13.5.
    ASSERT_TRUE(file.readRange(6, 4, block.data()));
    EXPECT_EQ(block[0].speed, 9.0);
    EXPECT_EQ(block[3].speed, 13.5);
    block[1].mapX = 77;
    ASSERT_TRUE(file.writeRange(6, 4, block.data()));
    MeasuredDataRecord r;
    ASSERT_TRUE(file.read(7, r));
    EXPECT_EQ(r.mapX, 77);
    const std::string before = dir.read("r.twV");
    struct Case {
        int32_t first, n;
    };
    // Past the last whole record (the partial one is none), before the first, a negative count.
    for (const Case c : {Case{7, 4}, Case{-1, 2}, Case{0, -1}, Case{INT32_MAX, 2}}) {
        // INT32_MAX plus 2 does not fit in 32 bits, so the sum of first and count must not wrap
        // into a range that looks valid.
        EXPECT_FALSE(file.readRange(c.first, c.n, block.data())) << c.first << " " << c.n;
        EXPECT_FALSE(file.writeRange(c.first, c.n, block.data())) << c.first << " " << c.n;
    }
    EXPECT_EQ(dir.read("r.twV"), before);
}

// Calls on a file that was never opened must fail quietly, with a count of 0.
TEST(MeasuredDataFile, closedFileRefusesEverything) {
    MeasuredDataFile file;
    MeasuredDataRecord r;
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.count(), 0);
    EXPECT_FALSE(file.read(0, r));
    EXPECT_FALSE(file.write(0, r));
    EXPECT_FALSE(file.append(r));
}

// The message carries both the path and the system's reason. A folder needs its own case because
// the system lets one be opened for reading.
TEST(MeasuredDataFile, missingFileFailsWithMessageNamingIt) {
    TempFolder dir;
    MeasuredDataFile file;
    std::string error;
    EXPECT_FALSE(file.open(dir.file("none.twV"), &error));
    EXPECT_FALSE(file.isOpen());
    EXPECT_NE(error.find("none.twV"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    // A folder is not a data file either.
    EXPECT_FALSE(file.open(dir.path(), &error));
    EXPECT_FALSE(file.isOpen());
}

TEST(MeasuredDataFile, openingAnotherFileReplacesTheFirst) {
    TempFolder dir;
    MeasuredDataBuilder(2).speeds({1.0, 2.0}).write(dir.file("one.twV"));
    MeasuredDataBuilder(5).speed([](int32_t) { return 9.0; }).write(dir.file("two.twV"));
    MeasuredDataFile file;
    ASSERT_TRUE(file.open(dir.file("one.twV")));
    ASSERT_TRUE(file.open(dir.file("two.twV")));
    EXPECT_EQ(file.path(), dir.file("two.twV"));
    EXPECT_EQ(file.count(), 5);
    MeasuredDataRecord r;
    ASSERT_TRUE(file.read(4, r));
    EXPECT_EQ(r.speed, 9.0);
    // A failed open leaves no file open.
    EXPECT_FALSE(file.open(dir.file("three.twV")));
    EXPECT_FALSE(file.read(0, r));
}

TEST(MeasuredDataFile, readOnlyFileStillReadsButRefusesWrites) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
    TempFolder dir;
    MeasuredDataBuilder(2).speeds({3.0, 4.0}).write(dir.file("ro.twV"));
    ASSERT_EQ(::chmod(dir.file("ro.twV").c_str(), 0444), 0);
    MeasuredDataFile file;
    // Opening falls back to reading only when writing is not allowed; isWritable tells the two
    // outcomes apart.
    ASSERT_TRUE(file.open(dir.file("ro.twV")));
    EXPECT_FALSE(file.isWritable());
    MeasuredDataRecord r;
    ASSERT_TRUE(file.read(1, r));
    EXPECT_EQ(r.speed, 4.0);
    EXPECT_FALSE(file.write(1, r));
}

TEST(MeasuredDataFile, createStartsEmptyAndAppendGrowsTheFile) {
    TempFolder dir;
    MeasuredDataBuilder(7).write(dir.file("new.twV"));
    MeasuredDataFile file;
    // The seven records already there are dropped, so the count starts at 0.
    ASSERT_TRUE(file.create(dir.file("new.twV")));
    EXPECT_EQ(file.count(), 0);
    MeasuredDataRecord r;
    for (int32_t i = 0; i < 3; ++i) {
        r.videoTimeMs = 100 + i;
        ASSERT_TRUE(file.append(r));
    }
    EXPECT_EQ(file.count(), 3);
    ASSERT_TRUE(file.read(2, r));
    EXPECT_EQ(r.videoTimeMs, 102);
    file.close();
    const std::string bytes = dir.read("new.twV");
    ASSERT_EQ(bytes.size(), 3 * 216u);
    // Record 1 starts at 216 and its video time lies 188 bytes in; 100 + 1 was stored there.
    EXPECT_EQ(at<int32_t>(bytes, 216 + 188), 101);
}

// The cut goes by position, so "/r/SS1.mp" loses ".mp" with its dot and becomes "/r/SS1twV". Two
// characters are too few and give an empty path.
TEST(MeasuredDataFile, pathReplacesExactlyTheLastThreeCharacters) {
    struct Case {
        const char* video;
        const char* data;
    };
    for (Case c : {Case{"SS3.avi", "SS3.twV"}, Case{"x.mpeg", "x.mtwV"}, Case{"/r/SS1.mp", "/r/SS1twV"},
                   Case{"C:\\Rally\\SS3.AVI", "C:\\Rally\\SS3.twV"}, Case{"ab", ""}}) {
        EXPECT_EQ(MeasuredDataFile::pathForVideo(c.video), c.data) << c.video;
    }
}

TEST(MeasuredDataFile, changeCountMovesWithEveryChangeMadeThroughTheFile) {
    TempFolder dir;
    MeasuredDataBuilder(3).write(dir.file("c.twV"));
    MeasuredDataFile file;
    uint64_t last = file.changeCount();
    // Reports whether the count moved since the last call and takes the new value as the base, so
    // each check covers just the step before it.
    const auto changed = [&] {
        const bool moved = file.changeCount() != last;
        last = file.changeCount();
        return moved;
    };
    MeasuredDataRecord r;
    ASSERT_TRUE(file.open(dir.file("c.twV")));
    EXPECT_TRUE(changed()) << "open";
    ASSERT_TRUE(file.read(1, r));
    EXPECT_FALSE(changed()) << "a read";
    // The record written equals the one just read, yet the write counts as a change.
    ASSERT_TRUE(file.write(1, r));
    EXPECT_TRUE(changed()) << "write";
    ASSERT_TRUE(file.append(r));
    EXPECT_TRUE(changed()) << "append";
    MeasuredDataRecord two[2]{};
    ASSERT_TRUE(file.readRange(0, 2, two));
    EXPECT_FALSE(changed()) << "a range read";
    ASSERT_TRUE(file.writeRange(0, 2, two));
    EXPECT_TRUE(changed()) << "a range write";
    file.close();
    EXPECT_TRUE(changed()) << "close";
    ASSERT_TRUE(file.open(dir.file("c.twV")));
    EXPECT_TRUE(changed()) << "the same file opened again";
}

// The duplicate has its own hold on the open file and not just on the path, is read-only even if
// the original is writable, and can't be made from a closed one.
TEST(MeasuredDataFile, aDuplicateReadsTheSameFileOnItsOwnAndWritesNothing) {
    TempFolder dir;
    MeasuredDataBuilder(4).speeds({1.0, 2.0, 3.0, 4.0}).write(dir.file("d.twV"));
    MeasuredDataBuilder(2).speeds({7.0, 8.0}).write(dir.file("other.twV"));
    MeasuredDataFile file, copy;
    EXPECT_FALSE(copy.openDuplicateOf(file)) << "of a closed file";
    EXPECT_FALSE(copy.isOpen());
    ASSERT_TRUE(file.open(dir.file("d.twV")));
    ASSERT_TRUE(copy.openDuplicateOf(file));
    EXPECT_EQ(copy.count(), 4);
    EXPECT_EQ(copy.path(), file.path());
    EXPECT_FALSE(copy.isWritable());
    MeasuredDataRecord r;
    ASSERT_TRUE(copy.read(2, r));
    EXPECT_EQ(r.speed, 3.0);
    EXPECT_FALSE(copy.write(2, r));

    // A write through the original shows in the copy: one file.
    r.speed = 30.0;
    ASSERT_TRUE(file.write(2, r));
    ASSERT_TRUE(copy.read(2, r));
    EXPECT_EQ(r.speed, 30.0);

    // The path now names another file, and the original moves on to it: the
    // copy still reads the file it was made from, to its end.
    ASSERT_EQ(std::rename(dir.file("other.twV").c_str(), dir.file("d.twV").c_str()), 0);
    ASSERT_TRUE(file.open(dir.file("d.twV")));
    EXPECT_EQ(file.count(), 2);
    MeasuredDataRecord four[4]{};
    // The file now at the path has two records, so a range of four succeeds only if the copy still
    // reads the old one, whose last speed is 4.0.
    ASSERT_TRUE(copy.readRange(0, 4, four));
    EXPECT_EQ(four[3].speed, 4.0);
    file.close();
    ASSERT_TRUE(copy.read(0, r)) << "closing the original leaves the copy open";
    EXPECT_EQ(r.speed, 1.0);
}
