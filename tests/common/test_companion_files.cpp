/*
 * Checks how the names of the files beside a stage video are derived from its path, and how such
 * names are then found on disk. The derivations are compared as plain strings in tables of cases,
 * with no file involved. The lookups run against temporary folders, where an exact name wins over
 * one that differs in letter case. One case joins the two halves: a Windows-style video path gives
 * a companion name, which is then located under an event folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/CompanionFiles.h"
#include "common/EventFiles.h"
#include "support/TestSupport.h"

using namespace ralvio;
using ralvio::test::TempFolder;

// Names are built by cutting characters off the end. For "x.mpeg" the last three go, leaving
// "x.m", and "twV" makes "x.mtwV"; the map drops four, so "x." becomes "x.Map.BMP", and the second
// video puts "Sec" before the last four. A path under four characters gives empty names, and the
// map and second video need five.
TEST(CompanionFiles, namesFollowTheVideoPathByPosition) {
    const struct {
        const char* video;
        const char* base;
        const char* data;
        const char* map;
        const char* second;
    } cases[] = {
        {"SS1.MPG", "SS1.", "SS1.twV", "SS1Map.BMP", "SS1Sec.MPG"},
        {"C:\\Rally\\SS3.avi", "C:\\Rally\\SS3.", "C:\\Rally\\SS3.twV", "C:\\Rally\\SS3Map.BMP",
         "C:\\Rally\\SS3Sec.avi"},
        {"x.mpeg", "x.m", "x.mtwV", "x.Map.BMP", "x.Secmpeg"},  // cut by position, not at the dot
        {"", "", "", "", ""},
        {"ab", "", "", "", ""},
        {"a.b", "", "", "", ""},
        {".avi", ".", ".twV", "", ""},
        {"S.avi", "S.", "S.twV", "SMap.BMP", "SSec.avi"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Companion::videoBase(c.video), c.base) << c.video;
        EXPECT_EQ(Companion::companionFile(c.video, Companion::kMeasuredData), c.data) << c.video;
        EXPECT_EQ(Companion::stageMapPicture(c.video), c.map) << c.video;
        EXPECT_EQ(Companion::secondCameraVideo(c.video), c.second) << c.video;
    }
    EXPECT_EQ(Companion::companionFile("SS1.MPG", Companion::kNotes), "SS1.twn");
    EXPECT_EQ(Companion::companionFile("SS1.MPG", Companion::kDescription), "SS1.TXT");
}

// The cut falls after the last separator of either kind, and the folder keeps that separator, so
// folder and name joined give the path back.
TEST(CompanionFiles, foldersAndNamesSplitAtEitherSeparator) {
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"C:\\Rally\\SS3.avi", "C:\\Rally\\", "SS3.avi"},
        {"/home/u/ev/SS1.MPG", "/home/u/ev/", "SS1.MPG"},
        {"videos/sub\\SS2.avi", "videos/sub\\", "SS2.avi"},
        {"SS1.MPG", "", "SS1.MPG"},
        {"dir/", "dir/", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Companion::folderOf(c.path), c.folder) << c.path;
        EXPECT_EQ(Companion::bareFileName(c.path), c.name) << c.path;
    }
    EXPECT_EQ(Companion::overviewPicture("C:\\Rally\\SS3.avi"), "C:\\Rally\\OverView.BMP");
    EXPECT_EQ(Companion::overviewPicture("SS3.avi"), "OverView.BMP");
}

// A working folder with or without its closing slash gives one slash in the result. Rooted paths
// and those with a drive letter are not put under it, and an empty path stays empty instead of
// turning into the folder itself.
TEST(CompanionFiles, localPathTurnsSeparatorsAndPutsRelativePathsInTheWorkingFolder) {
    const struct {
        const char* path;
        const char* working;
        const char* local;
    } cases[] = {
        {"videos\\SS1.MPG", "/ev", "/ev/videos/SS1.MPG"},
        {"SS1.MPG", "/ev/", "/ev/SS1.MPG"},
        {"SS1.MPG", "", "SS1.MPG"},
        {"/abs/SS1.MPG", "/ev", "/abs/SS1.MPG"},
        {"C:\\Rally\\SS3.avi", "/ev", "C:/Rally/SS3.avi"},
        {"\xc5re.avi", "/ev", "/ev/\xc3\x85re.avi"},  // Windows-1252 to UTF-8
        {"\x80.avi", "", "\xe2\x82\xac.avi"},         // the euro sign of the code page
        {"", "/ev", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Companion::localPath(c.path, c.working), c.local) << c.path;
}

TEST(CompanionFiles, findExistingPrefersTheExactNameThenOneDifferingInCase) {
    TempFolder dir;
    dir.write("SS1.twv", "lower");
    dir.write("ss1map.bmp", "map");
    dir.write("Exact.TXT", "exact");
    // Needs a file system that tells letter case apart; elsewhere this write would land in
    // Exact.TXT.
    dir.write("exact.txt", "other");
    const std::string folder = dir.path() + "/";

    EXPECT_EQ(Companion::findExisting(folder + "SS1.twv"), folder + "SS1.twv");
    EXPECT_EQ(Companion::findExisting(folder + "SS1.twV"), folder + "SS1.twv");
    EXPECT_EQ(Companion::findExisting(folder + "SS1Map.BMP"), folder + "ss1map.bmp");
    EXPECT_EQ(Companion::findExisting(folder + "exact.txt"), folder + "exact.txt");
    EXPECT_EQ(Companion::findExisting(folder + "EXACT.txt"), folder + "Exact.TXT");  // first in name order
    EXPECT_EQ(Companion::findExisting(folder + "SS2.twV"), "");
    EXPECT_EQ(Companion::findExisting(folder + "nofolder/SS1.twv"), "");
    EXPECT_EQ(Companion::findExisting(""), "");

    // A Windows path relative to the event folder, as Stages.def may hold it.
    TempFolder event;
    std::filesystem::create_directory(event.file("Sub"));
    event.write("Sub/ss4.TWV", "data");
    EXPECT_EQ(
        Companion::locate(Companion::companionFile("Sub\\SS4.avi", Companion::kMeasuredData), event.path()),
        event.path() + "/Sub/ss4.TWV");
    // The two-letter video gives an empty companion name, which must not resolve to the event
    // folder.
    EXPECT_EQ(Companion::locate(Companion::companionFile("ab", Companion::kMeasuredData), event.path()), "");
}

TEST(EventFiles, theExactNameFirstThenAnotherLetterCaseElseTheNameToCreate) {
    ralvio::test::TempFolder dir;
    // With nothing on disk, path still answers with the name to create, while existing answers
    // with an empty string.
    EXPECT_EQ(EventFiles::path(dir.path(), EventFiles::kReadMe), dir.file("Read Me.txt"));
    EXPECT_EQ(EventFiles::existing(dir.path() + "/", EventFiles::kReadMe), "");
    dir.write("read me.TXT", "x");
    EXPECT_EQ(EventFiles::path(dir.path() + "/", EventFiles::kReadMe), dir.file("read me.TXT"));
    dir.write("Read Me.txt", "y");
    EXPECT_EQ(EventFiles::existing(dir.path(), EventFiles::kReadMe), dir.file("Read Me.txt"));
    // The current folder by "" or ".": the bare name.
    EXPECT_EQ(EventFiles::path("", "Intro.BMP"), "Intro.BMP");
    EXPECT_EQ(EventFiles::path(".", "Intro.BMP"), "Intro.BMP");
}
