#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <cerrno>
#include <string>

#include "platform/AtomicFile.h"
#include "support/ChildProcess.h"
#include "support/TestSupport.h"

using namespace ralvio;
using ralvio::test::TempFolder;

namespace {

// Hidden and system entries are included, so a temporary whose name starts with a dot is seen too.
// Sorting gives a fixed order in which capitals come first: "Ralvio.ini" before "fresh.txt".
QStringList filesIn(const TempFolder& dir) {
    QStringList names =
        QDir(QString::fromStdString(dir.path())).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.sort();
    return names;
}

// Calls that fail at one step the way a full disk or a broken device does.
ssize_t writeNoSpace(int, const void*, size_t) {
    errno = ENOSPC;
    return -1;
}
// The first call really writes half of its data and reports that count, so the caller has to come
// back for the rest and meets the error then. The flag is reset on failure, which makes the
// function ready for another round.
ssize_t writeHalfThenNoSpace(int fd, const void* data, size_t size) {
    static bool wrote = false;
    if (!wrote) {
        wrote = true;
        return ::write(fd, data, size / 2);
    }
    wrote = false;
    errno = ENOSPC;
    return -1;
}
int fsyncIoError(int) {
    errno = EIO;
    return -1;
}
// The descriptor is really closed first, so the test leaks none; only the result is false.
int closeNoSpace(int fd) {
    ::close(fd);
    errno = EDQUOT;
    return -1;
}
int renameCrossDevice(const char*, const char*) {
    errno = EXDEV;
    return -1;
}

TEST(AtomicFile, replacesTheWholeFileAndLeavesNoTemporary) {
    TempFolder dir;
    // Longer than the new text, so writing over the old file without cutting it would leave a tail
    // of 'o'.
    dir.write("Ralvio.ini", std::string(5000, 'o'));
    ASSERT_TRUE(AtomicFile::replace(dir.file("Ralvio.ini"), "new").ok);
    EXPECT_EQ(dir.read("Ralvio.ini"), "new");
    ASSERT_TRUE(AtomicFile::replace(dir.file("fresh.txt"), "").ok);
    EXPECT_TRUE(dir.exists("fresh.txt"));
    EXPECT_EQ(filesIn(dir), (QStringList{"Ralvio.ini", "fresh.txt"}));
}

TEST(AtomicFile, aFailureAtAnyStepLeavesTheOldFileByteForByte) {
    const AtomicFile::Calls system = AtomicFile::defaultCalls();
    struct Case {
        const char* step;
        AtomicFile::Calls calls;
        const char* reason;
    };
    // Each case swaps a single call and keeps the real ones, so the steps before it truly happen
    // and leave a temporary to clear up. The reasons are parts of the system's own error texts,
    // such as "quota" for EDQUOT and "link" for EXDEV.
    const Case cases[] = {
        {"write", {&writeNoSpace, system.fsync, system.close, system.rename}, "No space left on device"},
        {"write half way",
         {&writeHalfThenNoSpace, system.fsync, system.close, system.rename},
         "No space left on device"},
        {"flush", {system.write, &fsyncIoError, system.close, system.rename}, "Input/output error"},
        {"close", {system.write, system.fsync, &closeNoSpace, system.rename}, "quota"},
        {"rename", {system.write, system.fsync, system.close, &renameCrossDevice}, "link"},
    };
    const std::string old = "[Video]\r\nItemIndex=3\r\n";
    for (const Case& c : cases) {
        TempFolder dir;
        dir.write("Ralvio.ini", old);
        // Put in place only after the old file is written, and gone at the end of each round.
        AtomicFile::ScopedCalls failing(c.calls);
        const IoResult r = AtomicFile::replace(dir.file("Ralvio.ini"), std::string(100000, 'n'));
        EXPECT_FALSE(r.ok) << c.step;
        EXPECT_NE(r.message.find("Ralvio.ini"), std::string::npos) << c.step << ": " << r.message;
        EXPECT_NE(r.message.find(c.reason), std::string::npos) << c.step << ": " << r.message;
        EXPECT_EQ(dir.read("Ralvio.ini"), old) << c.step;
        EXPECT_EQ(filesIn(dir), QStringList{"Ralvio.ini"}) << c.step;
    }
}

TEST(AtomicFile, aFileSizeLimitHalfWayLeavesTheOldFile) {
    TempFolder dir;
    dir.write("Stages.def", "4\r\n14\r\nRally\r\n\r\n");
    const bool failed = test::inChildWithFileSizeLimit(
        4096, [&] { return !AtomicFile::replace(dir.file("Stages.def"), std::string(10000, 'x')).ok; });
    EXPECT_TRUE(failed);
    EXPECT_EQ(dir.read("Stages.def"), "4\r\n14\r\nRally\r\n\r\n");
    EXPECT_EQ(filesIn(dir), QStringList{"Stages.def"});
}

TEST(AtomicFile, keepsPermissionsAndReplacesWhatALinkPointsTo) {
    TempFolder dir;
    dir.write("real.ini", "old");
    ASSERT_EQ(::chmod(dir.file("real.ini").c_str(), 0640), 0);
    // The target is relative, so it is looked up in the link's own folder. A rename onto the
    // link's name would put a plain file in its place and leave real.ini old.
    ASSERT_EQ(::symlink("real.ini", dir.file("Ralvio.ini").c_str()), 0);
    ASSERT_TRUE(AtomicFile::replace(dir.file("Ralvio.ini"), "new").ok);
    struct stat link {
    }, target{};
    ASSERT_EQ(::lstat(dir.file("Ralvio.ini").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    ASSERT_EQ(::stat(dir.file("real.ini").c_str(), &target), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions.
    EXPECT_EQ(target.st_mode & 07777, 0640u);
    EXPECT_EQ(dir.read("real.ini"), "new");
}

TEST(AtomicFile, aReadOnlyFileIsNotReplacedThoughItsFolderAllowsIt) {
    TempFolder dir;
    dir.write("Stages.def", "old");
    // Anyone may write the folder; only the file itself says no.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    // A rename asks for write permission on the folder, not on the file it replaces, so the file's
    // own mode has to be checked separately.
    ASSERT_EQ(::chmod(dir.file("Stages.def").c_str(), 0444), 0);
    EXPECT_TRUE(test::withoutRootRights([&] {
        const IoResult r = AtomicFile::replace(dir.file("Stages.def"), "new");
        return !r.ok && r.message.find("Permission denied") != std::string::npos;
    }));
    EXPECT_EQ(dir.read("Stages.def"), "old");
    EXPECT_EQ(filesIn(dir), QStringList{"Stages.def"});
}

TEST(AtomicFile, anUncommittedWriterRemovesItsTemporary) {
    TempFolder dir;
    dir.write("out.bin", "old");
    {
        // The inner block destroys the writer without a commit; until then the old file and the
        // temporary stand side by side, which makes two.
        AtomicFile::Writer writer(dir.file("out.bin"));
        ASSERT_TRUE(writer.open().ok);
        ASSERT_TRUE(writer.write("partial").ok);
        EXPECT_EQ(filesIn(dir).size(), 2);
    }
    EXPECT_EQ(filesIn(dir), QStringList{"out.bin"});
    EXPECT_EQ(dir.read("out.bin"), "old");
}

TEST(AtomicFile, aFolderInTheWayOrAMissingFolderFails) {
    TempFolder dir;
    QDir(QString::fromStdString(dir.path())).mkdir("Ralvio.ini");
    EXPECT_FALSE(AtomicFile::replace(dir.file("Ralvio.ini"), "x").ok);
    EXPECT_FALSE(AtomicFile::replace(dir.file("no/such/file"), "x").ok);
    // A name with a NUL byte: the system would write the file its first part names.
    EXPECT_FALSE(AtomicFile::replace(dir.file(std::string("cut\0rest", 8)), "x").ok);
    EXPECT_FALSE(dir.exists("cut"));
}

}  // namespace
