#pragma once
// The stage tools in the running program: an event of three stages written in
// the forms a save writes (so a save changes only what its tool changes), the
// middle one selected, and the Tools menu chosen from as a user does.
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "catalogue/StageFile.h"
#include "common/CompanionFiles.h"
#include "common/TextLines.h"
#include "support/MouseClicks.h"

namespace ralvio::test {

inline StageRecord toolStage(const std::string& video, const std::string& name, double unitFactor) {
    StageRecord s;
    s.videoFile = video;
    s.stageName = name;
    s.tripAtFF = 8000;
    s.unitFactor = unitFactor;
    s.dx = 1.0;
    s.tripAtSOM = 20;
    s.tripAtStartOfStage = 150;
    s.hideLowerPercent = 10;
    return s;
}

// Stage 1's block holds lines 19 to 32: the video on 19, the name on 20, the
// flying finish 21, dx 23, start of data 24, start of stage 25, flags 31 and
// the hidden share 32.
inline std::vector<StageRecord> threeToolStages() {
    return {toolStage("SS1.MPG", "SS1 Granberget", 1.0), toolStage("SS2.MPG", "SS2 Lovasen", 1.0),
            toolStage("SS3.MPG", "SS3 Rosberg (miles)", 1.6093)};
}

inline std::string stageFileOf(const std::vector<StageRecord>& stages) {
    std::vector<std::string> lines = {"4", "14", "Rally Test", ""};
    for (const StageRecord& s : stages)
        for (const std::string& line : StageFile::stageLines(s)) lines.push_back(line);
    return TextLines::join(lines);
}

// The lines of `after` that differ from `before`, by number from 1; a line
// count that changed shows as line 0.
inline std::map<int, std::string> changedLines(const std::string& before, const std::string& after) {
    const std::vector<std::string> a = TextLines::split(before);
    const std::vector<std::string> b = TextLines::split(after);
    std::map<int, std::string> changed;
    if (a.size() != b.size())
        changed[0] = std::to_string(a.size()) + " -> " + std::to_string(b.size()) + " lines";
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) changed[static_cast<int>(i + 1)] = b[i];
    return changed;
}

class StageToolsTest : public ShellTest {
protected:
    // The event started and shown, its first stage opened as a second after
    // start (these stages have data and descriptions but no video).
    MainWindow& startEvent(const std::vector<StageRecord>& stages = threeToolStages(), int selected = 1) {
        writeEventFile("Stages.def", stageFileOf(stages));
        for (const StageRecord& s : stages) {
            // A Windows path finds nothing here; a folder of the event is made.
            if (s.videoFile.find('\\') != std::string::npos) continue;
            const std::string folder = Companion::folderOf(s.videoFile);
            if (!folder.empty())
                QDir(QString::fromStdString(env_.eventFolder())).mkpath(QString::fromStdString(folder));
            giveData(s.videoFile);
            writeEventFile(s.videoFile.substr(0, s.videoFile.size() - 3) + "TXT",
                           s.stageName + "\r\nGravel\r\n");
        }
        setIni("Common", "first_start", 0);
        setIni("Video", "ItemIndex", selected);
        ModalAnswer noVideo(ModalAnswer::ok());
        MainWindow& main = *start().main;
        main.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&main));
        // The start-up timer's tick that opens the remembered stage, which the
        // shell fixture leaves to the test.
        main.openStageTimerFired();
        EXPECT_FALSE(state_.transport.startPending);
        EXPECT_TRUE(noVideo.waitUntilDone());
        // Shortcuts reach only the active window, as on a desktop.
        main.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
        return main;
    }

    // A Tools item chosen with the mouse: "Tools" in the menu bar, then the item.
    void chooseTool(MainWindow& main, const char* name) {
        QMenuBar* bar = main.menuBar();
        QMenu* tools = main.findChild<QMenu*>("Tools1");
        ASSERT_NE(tools, nullptr);
        QAction* item = action(main, name);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled()) << name;
        clickAt(bar, bar->actionGeometry(tools->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([tools] { return tools->isVisible(); }, 5000))
            << "the Tools menu did not open";
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tools));
        QTest::mouseClick(tools->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          tools->actionGeometry(item).center());
    }

    // Files of the event folder (temporary files left behind would show here).
    QStringList eventFiles() const {
        QStringList names =
            QDir(QString::fromStdString(env_.eventFolder())).entryList(QDir::Files | QDir::Hidden);
        names.sort();
        return names;
    }
};

}  // namespace ralvio::test
