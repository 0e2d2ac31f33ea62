// The setting commands of the Settings and Tools menus. Numeric answers are
// read strictly: anything but a whole number is refused and nothing is stored.
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>

#include "common/Numbers.h"
#include "common/SettingsKeys.h"
#include "notes/NotesWindow.h"
#include "platform/Dialogs.h"
#include "playback/Camera2Window.h"
#include "shell/MainWindow.h"

namespace ralvio {

namespace {

inline constexpr const char* kIntegerExpected = "Interger value expected. Not saved";

// Asks with the current value as default (Cancel gives it back); nullopt after
// the refusal message when the answer is not a whole number.
std::optional<int32_t> askWholeNumber(const char* caption, const char* prompt, int32_t current) {
    const QString answer = Dialogs::inputBox(caption, prompt, QString::number(current));
    const auto value = ParseWholeNumber(answer.toStdString());
    if (!value) Dialogs::showMessage(kIntegerExpected);
    return value;
}

}  // namespace

void TForm1::updateIntervalClick() {
    const int32_t current = Settings::read(Settings::kImageUpdateInterval);
    if (auto v = askWholeNumber("Input image update interval (minimum 20 ms)", "(ms)", current)) {
        const int32_t interval = std::max(*v, Settings::kMinUpdateInterval);
        Settings::write(Settings::kImageUpdateInterval, interval);
        ui_.timerUpdateRate->setInterval(interval);
    }
    refreshCaptionsAndStageList();
}

void TForm1::reverseSpeedClick() {
    const int32_t current = Settings::read(Settings::kReverseSpeed);
    if (auto v = askWholeNumber("Input reverse speed (5-20)", "", current))
        Settings::write(Settings::kReverseSpeed,
                        std::clamp(*v, Settings::kMinReverseSpeed, Settings::kMaxReverseSpeed));
    refreshCaptionsAndStageList();
}

void TForm1::distanceToAdvAnceNotesCallClick() {
    const int32_t current = Settings::read(Settings::kAdvanceDist);
    if (auto v = askWholeNumber("Input distance to advance notes", "", current)) {
        const int32_t distance = std::max(*v, Settings::kMinAdvanceDist);
        Settings::write(Settings::kAdvanceDist, distance);
        state_.playback.noteAdvanceDistance = distance;
    }
    refreshCaptionsAndStageList();
}

void TForm1::setCameraDelayAtStartClick() {
    const int32_t current = Settings::read(Settings::kCameraDelayAtStart);
    if (auto v = askWholeNumber("Input camera delay at start (ms)", "(ms)", current)) {
        Settings::write(Settings::kCameraDelayAtStart, *v);
        action("SetCameraDelayAtStart")
            ->setText(QString("Set camera delay at start (%1 ms)")
                          .arg(Settings::read(Settings::kCameraDelayAtStart)));
    }
}

void TForm1::setFolderForSoundsDefinitionsClick() {
    QFileDialog* dialog = ui_.openDialog1;
    dialog->setDirectory(QString::fromStdString(Settings::read(Settings::kSoundLib)));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return;
    // Only the folder of the chosen file is kept, with its separator.
    const QString folder = QFileInfo(dialog->selectedFiles().first()).absolutePath();
    QString stored = QDir::fromNativeSeparators(folder);
    if (!stored.endsWith('/')) stored += '/';
    Settings::write(Settings::kSoundLib, stored.toStdString());
    const QString readBack = QString::fromStdString(Settings::read(Settings::kSoundLib));
    if (peers_.notes) peers_.notes->setSoundLibrary(readBack);
}

void TForm1::showSecondCameraClick() {
    QAction* item = action("ShowSecondCamera");
    Settings::write(Settings::kShowSecondCamera, item->isChecked());
    item->setChecked(Settings::read(Settings::kShowSecondCamera));
    if (!item->isChecked() && peers_.camera2 && peers_.camera2->isVisible()) peers_.camera2->hide();
}

void TForm1::setSoundVolumeClick() {
    const QString answer = Dialogs::inputBox("Set sound volume", "0..1000", "1000");
    const int32_t volume = DigitsToInt(answer.toStdString());
    if (hooks_.setVideoVolume) hooks_.setVideoVolume(volume);
}

}  // namespace ralvio
