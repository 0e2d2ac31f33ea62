/*
 * Checks how settings are read from and written to INI files through the functions of ProfileFile,
 * mostly by comparing the exact bytes on disk. A typical test puts raw bytes in place with
 * writeIni, calls the read and write functions, then compares iniBytes with the full expected
 * text, so line ends, blank lines, order and spelling all count. The later tests cover writes that
 * fail, damaged input and two processes writing at once. The expected texts spell out the file
 * format, so a change to the writer's layout shows up in several tests.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <climits>

#include "platform/AtomicFile.h"
#include "platform/ProfileFile.h"
#include "support/ChildProcess.h"
#include "support/TestSupport.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

using namespace std::string_literals;

using namespace ralvio;
namespace pf = ralvio::ProfileFile;

namespace {

// ASSERT_TRUE returns from this helper only, so after a failed open the calling test is marked
// failed but runs on. The file is closed, and its bytes flushed, when f goes out of scope.
void writeFile(const std::string& path, const std::string& bytes) {
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path;
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// A file that cannot be opened gives an empty string, the same as an empty file. Tests that must
// prove a file is absent therefore ask QFile::exists instead.
std::string readFile(const std::string& path) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// googletest builds a new fixture, and with it a new env, for each test. The paths are worked out
// from env on every call, not stored.
class ProfileFileTest : public ::testing::Test {
protected:
    test::IsolatedEnvironment env;
    std::string folder() const { return env.configFolder() + "/ralvio"; }
    std::string iniPath() const { return folder() + "/Ralvio.ini"; }
    void writeIni(const std::string& bytes) const {
        // QFile creates a missing file but not a missing folder, so the folder has to exist before
        // writeFile opens the path.
        QDir().mkpath(QString::fromStdString(folder()));
        writeFile(iniPath(), bytes);
    }
    std::string iniBytes() const { return readFile(iniPath()); }
};

TEST_F(ProfileFileTest, bareNameLandsInConfigFolderWithCrLfLines) {
    EXPECT_EQ(pf::pathOf(kRalvioIni), iniPath());
    ASSERT_TRUE(pf::writeInt(kRalvioIni, "Video", "ItemIndex", 3));
    EXPECT_EQ(iniBytes(), "[Video]\r\nItemIndex=3\r\n");
    EXPECT_EQ(pf::readInt(kRalvioIni, "Video", "ItemIndex", 0), 3);
}

TEST_F(ProfileFileTest, pathWithFolderIsUsedAsIs) {
    const std::string path = env.eventFolder() + "/pnProj.ini";
    EXPECT_EQ(pf::pathOf(path), path);
    ASSERT_TRUE(pf::writeString(path, "System", "Setup file", "C:\\Kadex\\setup.txt"));
    EXPECT_EQ(readFile(path), "[System]\r\nSetup file=C:\\Kadex\\setup.txt\r\n");
    // The write must go to the given path alone and not also create the default settings file.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(iniPath())));
}

TEST_F(ProfileFileTest, sectionsAndKeysAreCaseInsensitiveAndKeepTheirSpelling) {
    writeIni("[Video]\r\nImage update interval (ms)=35\r\n");
    EXPECT_EQ(pf::readInt(kRalvioIni, "VIDEO", "image UPDATE interval (MS)", 20), 35);
    ASSERT_TRUE(pf::writeInt(kRalvioIni, "video", "IMAGE update interval (ms)", 40));
    // The lookup ignores case, but only the value is replaced: the section and key keep the
    // spelling already in the file, not that of the caller.
    EXPECT_EQ(iniBytes(), "[Video]\r\nImage update interval (ms)=40\r\n");
}

TEST_F(ProfileFileTest, integersAreWholeNumbersOrTheDefault) {
    struct Case {
        const char* stored;
        int32_t expected;
    };
    // The default passed below is 7, which no valid row stores, so a result of 7 means the text
    // was rejected. Blanks around a number and a leading plus are accepted. 2147483648 is one
    // above INT32_MAX and gives the default instead of wrapping or being clamped, and trailing
    // text as in "12abc" rejects the whole value.
    const Case cases[] = {
        {"12", 12},
        {"-5", -5},
        {" 42 ", 42},
        {"+3", 3},
        {"0", 0},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", 7},
        {"12abc", 7},
        {"1.5", 7},
        {"abc", 7},
        {"", 7},
        {"- 4", 7},
    };
    for (const Case& c : cases) {
        writeIni(std::string("[Video]\r\nReverse speed=") + c.stored + "\r\n");
        EXPECT_EQ(pf::readInt(kRalvioIni, "Video", "Reverse speed", 7), c.expected)
            << "stored \"" << c.stored << '"';
    }
}

TEST_F(ProfileFileTest, booleansReadAnyNonZeroIntegerAsTrue) {
    struct Case {
        const char* stored;
        bool ifDefaultFalse;
        bool ifDefaultTrue;
    };
    // The two expected columns differ only where the text is not an integer, because only then
    // does the default decide. So "true" reads as false when the default is false.
    const Case cases[] = {
        {"1", true, true},    {"0", false, false},   {"-3", true, true}, {"17", true, true},
        {"yes", false, true}, {"true", false, true}, {"", false, true},
    };
    for (const Case& c : cases) {
        writeIni(std::string("[Common]\r\nfirst_start=") + c.stored + "\r\n");
        EXPECT_EQ(pf::readBool(kRalvioIni, "Common", "first_start", false), c.ifDefaultFalse) << c.stored;
        EXPECT_EQ(pf::readBool(kRalvioIni, "Common", "first_start", true), c.ifDefaultTrue) << c.stored;
    }
}

TEST_F(ProfileFileTest, booleansAreWrittenAsOneAndZero) {
    ASSERT_TRUE(pf::writeBool(kRalvioIni, "Video", "ImgWRCpace", true));
    ASSERT_TRUE(pf::writeBool(kRalvioIni, "Common", "first_start", false));
    // A new section is set off from the one before it by an empty line, while the first section in
    // a new file has none above it.
    EXPECT_EQ(iniBytes(), "[Video]\r\nImgWRCpace=1\r\n\r\n[Common]\r\nfirst_start=0\r\n");
}

TEST_F(ProfileFileTest, missingFileOrKeyGivesDefaultsAndCreatesNothing) {
    EXPECT_EQ(pf::readString(kRalvioIni, "Video", "Default import video", "xxx.MPG"), "xxx.MPG");
    EXPECT_EQ(pf::readInt(kRalvioIni, "Video", "Position", 99999), 99999);
    EXPECT_TRUE(pf::readBool(kRalvioIni, "System", "DeleteSearchPath", true));
    // Reads that fall back to a default must not create the file as a side effect.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(iniPath())));

    writeIni("[Video]\r\nItemIndex=2\r\n");
    EXPECT_EQ(pf::readInt(kRalvioIni, "Video", "Position", 99999), 99999);
    EXPECT_EQ(pf::readString(kRalvioIni, "Sound", "SoundLib", ""), "");
}

TEST_F(ProfileFileTest, writeKeepsOtherSectionsKeysAndCommentsAndAppendsNewSections) {
    // Windows-1252 bytes (0xE5 0xE4 0xF6) in a value stay bytes.
    const std::string before =
        "; written by the recording program\r\n"
        "\r\n"
        "[System]\r\n"
        "Program path=C:\\Program Files\\Kadex3\\\r\n"
        "; the last file recorded\r\n"
        "Last source file=D:\\Rally\\S\xE5\xE4\xF6.txt\r\n"
        "\r\n"
        "[Video]\r\n"
        "ItemIndex=4\r\n"
        "Position=99999\r\n";
    writeIni(before);
    // The three writes take three different paths: Position is replaced where it stands, Reverse
    // speed is added after the last key of its existing section, and Sound does not exist yet, so
    // it goes to the end of the file after an empty line.
    ASSERT_TRUE(pf::writeInt(kRalvioIni, "Video", "Position", 1200));
    ASSERT_TRUE(pf::writeString(kRalvioIni, "Video", "Reverse speed", "12"));
    ASSERT_TRUE(pf::writeString(kRalvioIni, "Sound", "SoundLib", "/home/user/sounds/"));
    const std::string after =
        "; written by the recording program\r\n"
        "\r\n"
        "[System]\r\n"
        "Program path=C:\\Program Files\\Kadex3\\\r\n"
        "; the last file recorded\r\n"
        "Last source file=D:\\Rally\\S\xE5\xE4\xF6.txt\r\n"
        "\r\n"
        "[Video]\r\n"
        "ItemIndex=4\r\n"
        "Position=1200\r\n"
        "Reverse speed=12\r\n"
        "\r\n"
        "[Sound]\r\n"
        "SoundLib=/home/user/sounds/\r\n";
    EXPECT_EQ(iniBytes(), after);
    EXPECT_EQ(pf::readString(kRalvioIni, "System", "Last source file", ""), "D:\\Rally\\S\xE5\xE4\xF6.txt");
}

TEST_F(ProfileFileTest, readsLfAndCrLfFilesAndRewritesThemWithCrLf) {
    writeIni("[Video]\nItemIndex=5\nPosition=300");  // LF only, no final line end
    EXPECT_EQ(pf::readInt(kRalvioIni, "Video", "ItemIndex", 0), 5);
    EXPECT_EQ(pf::readInt(kRalvioIni, "Video", "Position", 0), 300);
    ASSERT_TRUE(pf::writeInt(kRalvioIni, "Video", "ItemIndex", 6));
    // One changed key rewrites every line end, including those of untouched lines, and gives the
    // last line the end it lacked.
    EXPECT_EQ(iniBytes(), "[Video]\r\nItemIndex=6\r\nPosition=300\r\n");
}

TEST_F(ProfileFileTest, valueWithLineBreaksIsWrittenOnOneLine) {
    // Each CR and each LF becomes one space, so "\r\n" leaves two spaces and a lone "\n" leaves
    // one. Kept as they are, the breaks would split the value into lines of their own, which the
    // next write would then read back as separate entries.
    ASSERT_TRUE(pf::writeString(kRalvioIni, "Video", "Default import video", "a\r\nb\nc"));
    ASSERT_TRUE(pf::writeInt(kRalvioIni, "Video", "ItemIndex", 1));
    EXPECT_EQ(iniBytes(), "[Video]\r\nDefault import video=a  b c\r\nItemIndex=1\r\n");
    EXPECT_EQ(pf::readString(kRalvioIni, "Video", "Default import video", ""), "a  b c");
}

TEST_F(ProfileFileTest, writeLeavesNoTemporaryFilesBehind) {
    writeIni("[Video]\r\nItemIndex=1\r\n");
    // The file starts at 1 and the loop stores 0, 1, 2, 3 and 4, so each pass changes the value. A
    // repeated value would not do, since it need not touch the file.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(pf::writeInt(kRalvioIni, "Video", "ItemIndex", i));
    // The writers' lock stays; it holds nothing.
    EXPECT_EQ(QDir(QString::fromStdString(folder())).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"Ralvio.ini", "settings.lock"}));
}

TEST_F(ProfileFileTest, unwritablePlaceReportsFailure) {
    // A regular file where the folder should be: nothing can be created below it.
    const std::string blocker = env.eventFolder() + "/notAFolder";
    writeFile(blocker, "x");
    EXPECT_FALSE(pf::writeInt(blocker + "/Rumi.ini", "Files", "RaceModeNotes", 1));
    // A folder with the settings file's name cannot be replaced by a file.
    const std::string dir = env.eventFolder() + "/Skrivar.ini";
    QDir().mkpath(QString::fromStdString(dir));
    EXPECT_FALSE(pf::writeString(dir, "Video", "Default import video", "x.MPG"));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(dir)).isDir());
}

// Takes the place of the flush call and fails the way fsync does, with -1 and the reason in errno.
int fsyncNoSpace(int) {
    errno = ENOSPC;
    return -1;
}

TEST_F(ProfileFileTest, aWriteThatCannotCompleteLeavesTheOldFileByteForByte) {
    // The long SoundLib value makes the file 3044 bytes, well above the 1024 byte limit used
    // further down, so a rewrite is cut off part way through.
    const std::string before =
        "[Video]\r\nItemIndex=4\r\n\r\n[Sound]\r\nSoundLib=" + std::string(3000, 's') + "\r\n";
    writeIni(before);
    {
        // Every write() succeeds; the flush to the disk is refused, as on a full disk.
        const AtomicFile::Calls system = AtomicFile::defaultCalls();
        // Only the flush is swapped; write, close and rename stay the defaults, so the failure can
        // come from nowhere else.
        AtomicFile::ScopedCalls full({system.write, &fsyncNoSpace, system.close, system.rename});
        EXPECT_FALSE(pf::writeInt(kRalvioIni, "Video", "ItemIndex", 5));
    }
    EXPECT_EQ(iniBytes(), before);
    // The file may not grow at all: the write fails half way.
    EXPECT_TRUE(test::inChildWithFileSizeLimit(1024, [] {
        // The lambda is true when the write reports failure, so the expectation around it holds
        // only if the error reaches the caller.
        return !pf::writeString(kRalvioIni, "Video", "Default import video", std::string(2000, 'v'));
    }));
    EXPECT_EQ(iniBytes(), before);
    EXPECT_EQ(QDir(QString::fromStdString(folder())).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"Ralvio.ini", "settings.lock"}));
    // Writing a value that is already there changes nothing and succeeds even then.
    EXPECT_TRUE(
        test::inChildWithFileSizeLimit(1, [] { return pf::writeInt(kRalvioIni, "Video", "ItemIndex", 4); }));
}

TEST_F(ProfileFileTest, aDamagedFileKeepsItsOtherLinesAndStopsGrowing) {
    // A NUL byte, a byte-order mark in the middle and a section line without "]".
    const std::string before =
        "[Video]\r\nPosition=12\r\nJunk\0\0=\r\n\xEF\xBB\xBF[Sound\r\nSoundLib=/s/\r\n"s;
    // The s suffix on these literals makes a std::string with its full length. A plain literal
    // would be cut at the first NUL in the Junk line.
    writeIni(before);
    ASSERT_TRUE(pf::writeInt(kRalvioIni, "Video", "ItemIndex", 1));
    // The line "[Sound" with the byte-order mark before it still has to count as section Sound. If
    // it did not, this write would add a second section instead of a key below SoundLib.
    ASSERT_TRUE(pf::writeInt(kRalvioIni, "Sound", "IntroOrvar", 1));
    const std::string once = iniBytes();
    // Repeating the same writes shows that each key is found again in the damaged file; a key that
    // was missed would be appended on every pass.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(pf::writeInt(kRalvioIni, "Video", "ItemIndex", 1));
        ASSERT_TRUE(pf::writeInt(kRalvioIni, "Sound", "IntroOrvar", 1));
    }
    EXPECT_EQ(iniBytes(), once);
    EXPECT_EQ(once,
              "[Video]\r\nPosition=12\r\nJunk\0\0=\r\nItemIndex=1\r\n"
              "\xEF\xBB\xBF[Sound\r\nSoundLib=/s/\r\nIntroOrvar=1\r\n"s);
    EXPECT_EQ(pf::readInt(kRalvioIni, "Video", "Position", 0), 12);
    EXPECT_EQ(pf::readString(kRalvioIni, "Sound", "SoundLib", ""), "/s/");
}

// Two programs that write different keys at the same time: every update arrives.
TEST_F(ProfileFileTest, twoProgramsWritingAtOnceLoseNoUpdate) {
    writeIni("[Video]\r\nItemIndex=0\r\n");
    constexpr int kKeys = 150;
    std::vector<pid_t> children;
    for (const char* section : {"First", "Second"}) {
        const pid_t pid = fork();
        if (pid == 0) {
            bool ok = true;
            // The write stands before "&& ok", so the remaining keys are still attempted after one
            // has failed, and the exit code reports whether any did.
            for (int i = 0; i < kKeys; ++i)
                ok = pf::writeInt(kRalvioIni, section, "Key" + std::to_string(i), i) && ok;
            // _exit ends the child at once. Returning would let it carry on with the loop and the
            // checks meant for the parent, and run the fixture's teardown a second time.
            _exit(ok ? 0 : 1);
        }
        ASSERT_GT(pid, 0);
        children.push_back(pid);
    }
    // Both children must have ended before the keys are counted, or writes still under way would
    // look like lost ones.
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // 2 sections of 150 keys give 300 values to find. The default of -1 equals no stored value, so
    // an absent key counts as missing, even Key0 with its value 0.
    int missing = 0;
    for (const char* section : {"First", "Second"})
        for (int i = 0; i < kKeys; ++i)
            if (pf::readInt(kRalvioIni, section, "Key" + std::to_string(i), -1) != i) ++missing;
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(pf::readInt(kRalvioIni, "Video", "ItemIndex", -1), 0);
}

}  // namespace
