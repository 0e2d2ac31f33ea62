#pragma once
// The whole program on a stage with measured data and a map picture, the
// stage video played by a scripted player: the ticks come from the test, not
// from the timers. Header only, for the test_ui_ programs of the views.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <memory>
#include <string>

#include "catalogue/StageRecord.h"
#include "common/Numbers.h"
#include "common/SettingsKeys.h"
#include "data/NoteRecord.h"
#include "platform/ProfileFile.h"
#include "session/AppState.h"
#include "shell/Program.h"
#include "support/MeasuredDataBuilder.h"
#include "support/ModalAnswer.h"
#include "support/MouseClicks.h"
#include "support/ScriptedPlayer.h"
#include "support/StageFixture.h"
#include "support/TestSupport.h"
#include "support/UiApplication.h"
#include "widgets/PictureControl.h"

namespace ralvio::test {

inline const QRgb kBlue = qRgb(0, 0, 255);
inline const QRgb kRed = qRgb(255, 0, 0);
inline const QRgb kYellow = qRgb(255, 255, 0);

// Pixels of `image` with this colour.
inline int countColour(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    return n;
}
inline bool colourAt(const QImage& image, QPoint p, QRgb colour) {
    return image.valid(p) && (image.pixel(p) & 0xffffff) == (colour & 0xffffff);
}

// N records 1 m and 40 ms apart, a trace across a few hundred metres of
// forest, speeds and altitudes that vary: the fastest (35 m/s) at record 300,
// a stop at 301.
inline MeasuredDataBuilder stageData(int32_t n = 600) {
    MeasuredDataBuilder data(n);
    data.videoTimeMs([](int32_t i) { return 1000 + 40 * i; })
        .speed([](int32_t i) {
            return i == 300 ? 35.0 : i == 301 ? 0.0 : 15.0 + 10.0 * std::sin(i / 40.0) + (i % 7);
        })
        .altitude([](int32_t i) { return 150.0 + 30.0 * std::cos(i / 90.0); })
        .position([](int32_t i) { return 16.0 + 0.00002 * i + 0.0008 * std::sin(i / 60.0); },
                  [](int32_t i) { return 60.0 + 0.000012 * i + 0.0005 * std::cos(i / 75.0); });
    return data;
}

// A stage of 600 records from 0 m, the flying finish at 550 m.
inline StageRecord viewStage(const std::string& video = "SS1.avi") {
    StageRecord s = simpleStage(video);
    s.tripAtFF = 550;
    return s;
}

class ViewsTest : public ::testing::Test {
protected:
    ViewsTest() { uiApplication(); }
    ~ViewsTest() override { program_.reset(); }

    std::string eventFile(const std::string& name) const { return env_.eventFolder() + "/" + name; }

    // Stages.def, the video stand-in, the measured data and (unless empty) a
    // map picture of that size.
    void setStage(const StageRecord& stage, const MeasuredDataBuilder& data = stageData(),
                  QSize mapPicture = QSize(800, 600)) {
        stage_ = stage;
        writeStagesDef(env_.eventFolder(), {stage});
        touch(eventFile(stage.videoFile));
        data.writeBesideVideo(eventFile(stage.videoFile));
        if (!mapPicture.isEmpty()) writeMapPicture(mapPicture);
        ASSERT_TRUE(ProfileFile::writeInt(kRalvioIni, "Common", "first_start", 0));
    }
    std::string mapPictureFile() const {
        return eventFile(stage_.videoFile.substr(0, stage_.videoFile.size() - 4) + "Map.BMP");
    }
    void writeMapPicture(QSize size) const {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(qRgb(238, 240, 226));
        ASSERT_TRUE(picture.save(QString::fromStdString(mapPictureFile()), "BMP"));
    }
    void writeNotes(const std::vector<NoteRecord>& notes) const {
        const std::string& v = stage_.videoFile;
        ASSERT_TRUE(writeNoteRecords(eventFile(v.substr(0, v.size() - 3) + "twn"), notes));
    }

    // The windows created, the start-up sequence run and the stage's first picture shown.
    void start() {
        ModalAnswer noDialog = ModalAnswer::none();
        ProgramOptions options;
        options.stageVideo = &player_;
        program_ = std::make_unique<Program>(state_, QStringList{}, options);
        MainWindow& main = program_->mainWindow();
        main.show();
        main.controls().tickTimer->setInterval(3600 * 1000);  // ticks come from tick()
        main.openStageTimerFired();
        main.controls().openStageTimer->stop();
    }
    // One tick of the playback after the video moved on by ms.
    void tick(int ms = 40) {
        player_.advance(ms);
        program_->playback().tickTimerFired();
    }
    void play() { clickAt(program_->mainWindow().controls().playButton); }

    MainWindow& main() { return program_->mainWindow(); }
    AppWindows& windows() { return program_->windows(); }
    PictureControl* icon(Pictures::Icon slot, bool available = true) {
        const IconSlot& s = main().controls().icons[static_cast<int>(slot)];
        return available ? s.available : s.unavailable;
    }
    // A user's click on an icon of the main window's bar.
    void clickIcon(Pictures::Icon slot, bool available = true) { clickAt(icon(slot, available)); }
    QAction* menuItem(const char* name) {
        QAction* item = main().findChild<QAction*>(name);
        EXPECT_NE(item, nullptr) << name;
        return item;
    }
    QString playCaption() { return main().controls().playButton->text(); }

    MeasuredDataRecord record(int32_t i) const {
        MeasuredDataRecord r;
        EXPECT_TRUE(state_.stage.data.read(i, r)) << i;
        return r;
    }
    int32_t index() const { return state_.transport.dataIndex; }
    std::string stagesDef() const { return env_.root().read("event/Stages.def"); }

    IsolatedEnvironment env_;
    AppState state_;
    ScriptedPlayer player_;
    StageRecord stage_;
    std::unique_ptr<Program> program_;
};

}  // namespace ralvio::test
