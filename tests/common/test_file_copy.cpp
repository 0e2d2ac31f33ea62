/*
 * Checks that a whole-file copy gives the same bytes at the destination or reports failure with a
 * message that names the file at fault. A failed copy must leave an earlier destination as it was,
 * even when writing stops midway. That case runs in a child process under a file size limit, and
 * the folder is then inspected from the test process.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <string>

#include "common/FileCopy.h"
#include "support/ChildProcess.h"
#include "support/TestSupport.h"

using namespace ralvio;
using ralvio::test::TempFolder;

namespace {
// Bytes of every value, including CR, LF and NUL, over several blocks and a partial one.
std::string patternBytes(std::size_t size) {
    std::string bytes(size, '\0');
    // Seven is odd, so each run of 256 bytes takes every value once, and i / 256 shifts the next
    // run by one: byte 0 is 0, byte 256 is 1.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return bytes;
}
}  // namespace

TEST(CopyWholeFile, copiesEveryByteWhateverTheSize) {
    TempFolder dir;
    // The sizes sit on the block edges: nothing, one byte, exactly one block, and one byte into
    // the next.
    for (std::size_t size :
         {std::size_t{0}, std::size_t{1}, kCopyBlockSize, kCopyBlockSize + 1, std::size_t{10000}}) {
        const std::string bytes = patternBytes(size);
        dir.write("in.bin", bytes);
        ASSERT_TRUE(CopyWholeFile(dir.file("in.bin"), dir.file("out.bin")).ok) << size;
        EXPECT_EQ(dir.read("out.bin"), bytes) << size;
    }
}

TEST(CopyWholeFile, replacesALongerExistingDestination) {
    TempFolder dir;
    dir.write("in.bin", "short");
    dir.write("out.bin", std::string(5000, 'x'));
    ASSERT_TRUE(CopyWholeFile(dir.file("in.bin"), dir.file("out.bin")).ok);
    EXPECT_EQ(dir.read("out.bin"), "short");
}

TEST(CopyWholeFile, missingSourceFailsAndLeavesTheDestination) {
    TempFolder dir;
    dir.write("out.bin", "keep");
    const auto r = CopyWholeFile(dir.file("none.bin"), dir.file("out.bin"));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("none.bin"), std::string::npos) << r.message;
    EXPECT_EQ(dir.read("out.bin"), "keep");
}

TEST(CopyWholeFile, destinationInAMissingFolderFails) {
    TempFolder dir;
    dir.write("in.bin", "x");
    const auto r = CopyWholeFile(dir.file("in.bin"), dir.file("no/such/out.bin"));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("out.bin"), std::string::npos) << r.message;
}

// A copy cut short (a full disk) leaves no destination that a later start
// would take for done, and an existing destination as it was.
TEST(CopyWholeFile, aCopyCutShortLeavesNoDestination) {
    TempFolder dir;
    dir.write("in.bin", patternBytes(3 * kCopyBlockSize));
    dir.write("kept.bin", "old picture");
    // One block fits under the limit and a second does not, so the write fails with part of the
    // copy already made.
    const bool failed = ralvio::test::inChildWithFileSizeLimit(static_cast<long>(kCopyBlockSize + 100), [&] {
        const auto r = CopyWholeFile(dir.file("in.bin"), dir.file("out.bin"));
        const auto k = CopyWholeFile(dir.file("in.bin"), dir.file("kept.bin"));
        return !r.ok && r.message.find("out.bin") != std::string::npos && !k.ok;
    });
    EXPECT_TRUE(failed);
    EXPECT_FALSE(dir.exists("out.bin"));
    EXPECT_EQ(dir.read("kept.bin"), "old picture");
    // Only in.bin and kept.bin may remain. Hidden files are counted too, so a leftover temporary
    // file would show.
    EXPECT_EQ(QDir(QString::fromStdString(dir.path())).entryList(QDir::Files | QDir::Hidden).size(), 2);
}
