/*
 * Checks which folders the program picks for itself, its settings and its error log, with
 * environment variables as the input. Tests set the variables through scoped objects, call a
 * Folders function and compare the path it returns. Where a folder has to exist afterwards, the
 * check comes after the call, since the call itself creates it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/Folders.h"
#include "support/TestSupport.h"

using namespace ralvio;

namespace {

bool isDir(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).isDir();
}

// Resolves symbolic links, so two spellings of one folder compare equal; a path that does not
// exist gives an empty string.
std::string canonical(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).canonicalFilePath().toStdString();
}

TEST(Folders, programFolderOverrideGetsTrailingSlash) {
    for (const std::string dir : {"/opt/ralvio", "/opt/ralvio/"}) {
        test::ScopedEnv program("RALVIO_PROGRAM_DIR", dir);
        EXPECT_EQ(Folders::programFolder(), "/opt/ralvio/") << dir;
    }
}

TEST(Folders, programFolderIsTheExecutablesFolderWithoutOverride) {
    // An empty value counts as no override.
    test::ScopedEnv program("RALVIO_PROGRAM_DIR", "");
    const std::string folder = Folders::programFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    // The running test program lies in it, whatever the program is called.
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    EXPECT_TRUE(QFile::exists(QString::fromStdString(folder) + QFileInfo(self).fileName())) << folder;
}

TEST(Folders, configFolderFollowsXdgConfigHomeAndIsCreated) {
    test::TempFolder root;
    test::ScopedEnv config("XDG_CONFIG_HOME", root.path() + "/cfg");
    EXPECT_EQ(Folders::configFolder(), root.path() + "/cfg/ralvio/");
    EXPECT_TRUE(isDir(root.path() + "/cfg/ralvio"));
}

TEST(Folders, configFolderDefaultsUnderHomeWhenXdgIsEmptyOrRelative) {
    // Both values must be passed over: only an absolute XDG_CONFIG_HOME counts.
    for (const std::string xdg : {"", "relative/cfg"}) {
        test::TempFolder home;
        test::ScopedEnv homeEnv("HOME", home.path());
        test::ScopedEnv config("XDG_CONFIG_HOME", xdg);
        EXPECT_EQ(Folders::configFolder(), home.path() + "/.config/ralvio/") << '"' << xdg << '"';
        EXPECT_TRUE(isDir(home.path() + "/.config/ralvio"));
    }
}

TEST(Folders, errorLogGoesToWritableProgramFolder) {
    test::IsolatedEnvironment env;
    EXPECT_EQ(Folders::errorLogFolder("ErrorLog.txt"), env.programFolder() + "/");
}

TEST(Folders, errorLogFallsBackToXdgDataHomeWhenProgramFolderIsNotWritable) {
    test::IsolatedEnvironment env;
    // Tests may run as root, who may write anywhere; a folder that does not exist
    // is unwritable for everyone.
    test::ScopedEnv program("RALVIO_PROGRAM_DIR", env.programFolder() + "/missing");
    const std::string data = env.root().path() + "/data/ralvio/";
    EXPECT_EQ(Folders::errorLogFolder("ErrorLog.txt"), data);
    EXPECT_TRUE(isDir(data));

    // With XDG_DATA_HOME emptied the log moves to the default place under HOME; the unwritable
    // program folder set above is still in force.
    test::ScopedEnv noXdg("XDG_DATA_HOME", "");
    test::ScopedEnv home("HOME", env.root().path());
    EXPECT_EQ(Folders::errorLogFolder("ErrorLog.txt"), env.root().path() + "/.local/share/ralvio/");
}

TEST(Folders, workingFolderIsTheCurrentFolder) {
    test::IsolatedEnvironment env;
    EXPECT_EQ(canonical(Folders::workingFolder()), canonical(env.eventFolder()));
    // Unlike the other folders here, this one comes without a trailing slash, so a caller must add
    // it before a file name.
    EXPECT_NE(Folders::workingFolder().back(), '/');
}

}  // namespace
