#pragma once
// The whole program on a real stage: a generated counter video (each frame shows
// its own number), its measured data file and Stages.def in an isolated event
// folder, played by libmpv without sound, offscreen. Controls are found by name.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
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
#include "support/MouseClicks.h"
#include "support/StageFixture.h"
#include "support/TestMedia.h"
#include "support/TestSupport.h"
#include "support/UiApplication.h"
#include "views/TripMeterWindow.h"
#include "widgets/PictureControl.h"

namespace ralvio::test {

inline constexpr double kFps = 25.0;
inline constexpr double kVideoSeconds = 4.0;
inline constexpr int32_t kRecords = 100;  // one a frame: 40 ms and 1 m apart

// Records 40 ms apart in the video from 0, 25 m/s (90 km/h), throttle full.
inline MeasuredDataBuilder frameData(int32_t n = kRecords) {
    MeasuredDataBuilder data(n);
    data.videoTimeMs([](int32_t i) { return i * 40; })
        .speed([](int32_t) { return 25.0; })
        .throttleState([](int32_t) { return 1; });
    return data;
}

class PlayingStageTest : public ::testing::Test {
protected:
    PlayingStageTest() { uiApplication(); }
    ~PlayingStageTest() override { program_.reset(); }

    std::string eventFile(const std::string& name) const { return env_.eventFolder() + "/" + name; }

    // The counter video under `name` in the event folder.
    void addVideo(const std::string& name) const {
        const std::string video = counterVideo(VideoFormat::Xvid, kVideoSeconds, kFps);
        QFile::remove(QString::fromStdString(eventFile(name)));
        if (!QFile::copy(QString::fromStdString(video), QString::fromStdString(eventFile(name))))
            throw std::runtime_error("cannot copy the test video");
    }
    // Stages.def; each stage's video (unless `withVideo` is false) and its stage map,
    // so no DefaultMap.BMP is needed. `data` becomes stage 0's measured data.
    void setStages(const std::vector<StageRecord>& stages, const MeasuredDataBuilder& data = frameData(),
                   bool withVideo = true) const {
        writeStagesDef(env_.eventFolder(), stages);
        for (const StageRecord& s : stages) {
            if (withVideo) addVideo(s.videoFile);
            touch(eventFile(s.videoFile.substr(0, s.videoFile.size() - 4) + "Map.BMP"));
        }
        if (data.count() > 0 || data.bytes().size() > 0)
            data.writeBesideVideo(eventFile(stages[0].videoFile));
    }

    // Creates the windows and runs the start-up sequence; no dialog may come.
    void startProgram(const QStringList& arguments = {}) {
        ModalAnswer noDialog = ModalAnswer::none();
        ProgramOptions options;
        options.player.audioOutput = "null";
        options.player.audioOutputFromEnvironment = false;
        program_ = std::make_unique<Program>(state_, arguments, options);
        form().show();
    }
    // The first tick of the start-up timer: the stage's video opens at its first picture.
    void openStage() { form().openStageTimerFired(); }
    void startAndOpen() {
        startProgram();
        ModalAnswer noDialog = ModalAnswer::none();
        openStage();
    }

    MainWindow& form() { return program_->mainWindow(); }
    TripMeterWindow& tripMeter() { return *program_->windows().tripMeter; }
    MpvPlayer& player() { return program_->mpvStageVideo(); }
    template <typename T = QWidget>
    T* find(const char* name) {
        T* w = form().findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QAbstractButton* button(const char* name) { return find<QAbstractButton>(name); }
    QString text(const char* label) { return find<QLabel>(label)->text(); }
    QString playCaption() { return button("BtnPlay")->text(); }
    // The control's own visibility, as the program sets it (the window may be hidden).
    bool shown(const char* name) {
        QWidget* w = find(name);
        return w && w->isVisibleTo(w->parentWidget());
    }
    // A user's click: pressed and released at the control's middle, through the window.
    void click(const char* name) { clickAt(find(name)); }

    int32_t index() const { return state_.transport.dataIndex; }
    QString tripReading() { return tripMeter().tripReading()->text(); }
    // The frame number Animate1 shows (-1 when it shows no counter).
    int frameOnScreen() {
        QWidget* area = find("Animate1");
        return decodeFrameCounter(area->grab().toImage());
    }
    // Runs the event loop (timers, player events) for ms.
    static void runFor(int ms) {
        waitUntil([] { return false; }, ms);
    }

    IsolatedEnvironment env_;
    AppState state_;
    std::unique_ptr<Program> program_;
};

}  // namespace ralvio::test
