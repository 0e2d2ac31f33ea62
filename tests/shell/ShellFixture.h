#pragma once
// Shared set-up of the main window tests: an isolated event folder, settings
// and program folder, Stages.def builders and the windows started in order.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "common/SettingsKeys.h"
#include "platform/ProfileFile.h"
#include "session/AppState.h"
#include "shell/Program.h"
#include "support/MeasuredDataBuilder.h"
#include "support/ModalAnswer.h"
#include "support/TestSupport.h"
#include "support/UiApplication.h"

namespace ralvio::test {

// One stage block of Stages.def, CR LF lines.
inline std::string stageBlock(const std::string& video, const std::string& name, int hideLowerPercent = 0,
                              const std::string& flags = "1000000000") {
    const std::string lines[] = {video,
                                 name,
                                 "5000",
                                 " 1.00000000000000E+0000",
                                 " 1.00000000000000E+0000",
                                 "0",
                                 "100",
                                 "0",
                                 "0",
                                 "0",
                                 "0",
                                 "0",
                                 flags,
                                 std::to_string(hideLowerPercent)};
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

inline std::string stagesDef(const std::string& event, const std::vector<std::string>& names) {
    std::string out = "4\r\n14\r\n" + event + "\r\n\r\n";
    for (std::size_t i = 0; i < names.size(); ++i)
        out += stageBlock("SS" + std::to_string(i + 1) + ".MPG", names[i]);
    return out;
}

class ShellTest : public ::testing::Test {
protected:
    ShellTest() { uiApplication(); }

    // Files of the event folder (the working folder).
    const TempFolder& root() const { return env_.root(); }
    void writeEventFile(const std::string& name, const std::string& bytes) const {
        root().write("event/" + name, bytes);
    }
    std::string readEventFile(const std::string& name) const { return root().read("event/" + name); }
    void writeProgramFile(const std::string& name, const std::string& bytes) const {
        root().write("program/" + name, bytes);
    }
    std::string readProgramFile(const std::string& name) const { return root().read("program/" + name); }
    bool programFileExists(const std::string& name) const { return root().exists("program/" + name); }

    int iniInt(const char* section, const char* key, int fallback = -12345) const {
        return ProfileFile::readInt(kRalvioIni, section, key, fallback);
    }
    std::string iniString(const char* section, const char* key) const {
        return ProfileFile::readString(kRalvioIni, section, key, "<missing>");
    }
    void setIni(const char* section, const char* key, int value) const {
        ASSERT_TRUE(ProfileFile::writeInt(kRalvioIni, section, key, value));
    }

    ~ShellTest() override { program_.reset(); }

    // Creates all windows and runs the start-up sequence; no dialog may appear
    // unless the caller's ModalAnswer plans it. The start-up timer runs, but its
    // ticks come only when the test calls them: a test that takes longer than
    // the timer's second on a busy machine would otherwise have the stage
    // opened, with its messages, in the middle of whatever it does then.
    AppWindows& start(const QStringList& arguments = {}) {
        ProgramOptions options;
        options.player.audioOutput = "null";
        options.player.audioOutputFromEnvironment = false;
        program_.reset();
        program_ = std::make_unique<Program>(state_, arguments, options);
        program_->windows().main->controls().openStageTimer->blockSignals(true);
        return program_->windows();
    }

    // Measured data and a map picture beside a stage's video (which need not exist).
    void giveData(const std::string& video) const {
        MeasuredDataBuilder(10).writeBesideVideo(video);
        writeEventFile(video.substr(0, video.size() - 4) + "Map.BMP", "BM");
    }

    // An event whose stages have measured data (so the start-up has nothing
    // to report), started after the first start.
    AppWindows& startWithStages(const std::vector<std::string>& names, const QStringList& arguments = {}) {
        writeEventFile("Stages.def", stagesDef("Rally Test", names));
        for (std::size_t i = 0; i < names.size(); ++i) giveData("SS" + std::to_string(i + 1) + ".MPG");
        setIni("Common", "first_start", 0);
        ModalAnswer noDialog = ModalAnswer::none();
        return start(arguments);
    }

    // Ends the program as Exit does: every window is destroyed.
    void stop() { program_.reset(); }

    static QStringList listed(const QComboBox* box) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        return items;
    }

    IsolatedEnvironment env_;
    AppState state_;
    std::unique_ptr<Program> program_;
};

// A menu item of the main window by its name, as a user finds it.
inline QAction* action(const QWidget& window, const char* name) {
    QAction* item = window.findChild<QAction*>(name);
    EXPECT_NE(item, nullptr) << name;
    return item;
}

}  // namespace ralvio::test
