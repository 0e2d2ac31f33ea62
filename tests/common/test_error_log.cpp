/*
 * Exercises the program's error log through its three functions: one starts the file anew with a
 * date and a time line, one appends lines, and one tells the path in use. The log goes to the
 * program folder if it can be made there, otherwise to a ralvio folder under the data folder, and
 * a failure of both comes back as false. Environment variables steer both folders, so a test can
 * make either of them unusable.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>

#include "common/ErrorLog.h"
#include "support/TestSupport.h"

using namespace ralvio;

namespace {

// Opened without text translation, so CR LF pairs stay visible. A file that can't be opened reads
// as empty text.
std::string readFile(const std::string& path) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

std::string dateLine(const QDateTime& t) {
    return QLocale::system().toString(t.date(), QLocale::ShortFormat).toStdString() + "\r\n";
}

std::string timeLine(const QDateTime& t) {
    return QLocale::system().toString(t.time(), QLocale::LongFormat).toStdString() + "\r\n";
}

// The log as createErrorLog writes it at some moment between before and after.
void expectFreshLog(const std::string& text, const QDateTime& before, const QDateTime& after) {
    // The clock may tick during the call, so the log may match either end. It must match as a
    // whole, with date and time from the same moment.
    const std::string a = dateLine(before) + timeLine(before);
    const std::string b = dateLine(after) + timeLine(after);
    EXPECT_TRUE(text == a || text == b) << "log: " << text << "\nexpected: " << a;
}

TEST(ErrorLog, createWritesDateAndTimeLinesReplacingOldLog) {
    test::IsolatedEnvironment env;
    const std::string path = env.programFolder() + "/ErrorLog.txt";
    env.root().write("program/ErrorLog.txt", "old line 1\r\nold line 2\r\nold line 3\r\n");
    EXPECT_EQ(errorLogPath(), path);

    const QDateTime before = QDateTime::currentDateTime();
    ASSERT_TRUE(createErrorLog());
    const QDateTime after = QDateTime::currentDateTime();
    expectFreshLog(readFile(path), before, after);
}

TEST(ErrorLog, appendAddsOneCrLfLinePerCall) {
    test::IsolatedEnvironment env;
    ASSERT_TRUE(createErrorLog());
    // Kept so that the comparison below does not depend on the date and time text.
    const std::string fresh = readFile(errorLogPath());
    ASSERT_TRUE(AppendErrorLog("/sounds/Orv6.WAV missing"));
    ASSERT_TRUE(AppendErrorLog(""));
    ASSERT_TRUE(AppendErrorLog("/sounds/SndSys.RND missing"));
    EXPECT_EQ(readFile(errorLogPath()),
              fresh + "/sounds/Orv6.WAV missing\r\n\r\n/sounds/SndSys.RND missing\r\n");
}

TEST(ErrorLog, unwritableProgramFolderFallsBackToXdgDataHome) {
    test::IsolatedEnvironment env;
    test::ScopedEnv program("RALVIO_PROGRAM_DIR", env.programFolder() + "/not-there");
    const std::string path = env.root().path() + "/data/ralvio/ErrorLog.txt";
    ASSERT_TRUE(createErrorLog());
    ASSERT_TRUE(AppendErrorLog("line"));
    const std::string text = readFile(path);
    // Date, time and the appended line: three line ends show that the append went to the same
    // fallback file.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;
    EXPECT_TRUE(text.ends_with("\r\nline\r\n"));
}

TEST(ErrorLog, failureIsReportedNotThrown) {
    test::IsolatedEnvironment env;
    // Neither folder can hold a file: the data "folder" is a regular file.
    env.root().write("blocker", "x");
    test::ScopedEnv program("RALVIO_PROGRAM_DIR", env.programFolder() + "/not-there");
    test::ScopedEnv data("XDG_DATA_HOME", env.root().file("blocker"));
    EXPECT_FALSE(createErrorLog());
    EXPECT_FALSE(AppendErrorLog("line"));
}

}  // namespace

namespace {

// The program folder accepts no new log: a folder stands where the file would, or the disk is full.
TEST(ErrorLog, anyFailureToMakeItInTheProgramFolderFallsBackToTheDataFolder) {
    test::IsolatedEnvironment env;
    // A folder of the log's name blocks the file although the program folder itself exists.
    QDir(QString::fromStdString(env.programFolder())).mkdir("ErrorLog.txt");
    const std::string fallback = env.root().path() + "/data/ralvio/ErrorLog.txt";
    ASSERT_TRUE(createErrorLog());
    EXPECT_EQ(errorLogPath(), fallback);
    ASSERT_TRUE(AppendErrorLog("line"));
    EXPECT_TRUE(readFile(fallback).ends_with("\r\nline\r\n"));
}

TEST(ErrorLog, aLogOfAnotherLetterCaseIsWrittenUnderItsName) {
    test::IsolatedEnvironment env;
    env.root().write("program/errorlog.TXT", "old\r\n");
    ASSERT_TRUE(createErrorLog());
    EXPECT_EQ(errorLogPath(), env.programFolder() + "/errorlog.TXT");
    // The old text must be gone: the existing file is started anew, not added to.
    EXPECT_EQ(readFile(env.programFolder() + "/errorlog.TXT").find("old"), std::string::npos);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(env.programFolder() + "/ErrorLog.txt")));
}

}  // namespace
