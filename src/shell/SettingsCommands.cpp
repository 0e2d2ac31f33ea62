/*
 * Connects menu items to commands that change stored settings. A typical command reads the current
 * value, asks for a new one, limits it to a range and writes it. Where the running program holds
 * its own copy of a setting, such as the tick timer's interval or the notes' advance distance, the
 * command updates that as well, so the change takes effect without a restart. The sound folder and
 * second camera commands reach other windows through a callback and a pointer that are set after
 * construction.
 */
#include "shell/SettingsCommands.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "catalogue/StageCaptions.h"
#include "common/Numbers.h"
#include "common/SettingsKeys.h"
#include "platform/Dialogs.h"
#include "platform/MediaPlayer.h"
#include "playback/PlaybackController.h"
#include "session/AppState.h"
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

// The main window becomes the QObject parent and so deletes this object; callers create it with
// new and don't free it.
SettingsCommands::SettingsCommands(AppState& state, MainWindow& window, MediaPlayer& video)
    : QObject(&window), state_(state), window_(window), video_(video) {
    const MenuItems& m = window.menu();
    const std::pair<QAction*, void (SettingsCommands::*)()> commands[] = {
        {m.updateInterval, &SettingsCommands::updateInterval},
        {m.reverseSpeed, &SettingsCommands::reverseSpeed},
        {m.distanceToAdvAnceNotesCall, &SettingsCommands::distanceToAdvanceNotesCall},
        {m.setCameraDelayAtStart, &SettingsCommands::setCameraDelayAtStart},
        {m.setFolderForSoundsDefinitions, &SettingsCommands::setFolderForSoundsDefinitions},
        {m.showSecondCamera, &SettingsCommands::showSecondCamera},
        {m.setSoundVolume, &SettingsCommands::setSoundVolume},
    };
    // Each item is connected before it is offered to the window.
    for (auto [item, command] : commands) {
        connect(item, &QAction::triggered, this, command);
        window.offerCommand(item);
    }
}

void SettingsCommands::updateInterval() {
    const int32_t current = Settings::read(Settings::kImageUpdateInterval);
    if (auto v = askWholeNumber("Input image update interval (minimum 20 ms)", "(ms)", current)) {
        // A number below the minimum is raised to it, not refused. Cancel returns the current
        // value, so that is simply stored again.
        const int32_t interval = std::max(*v, Settings::kMinUpdateInterval);
        Settings::write(Settings::kImageUpdateInterval, interval);
        window_.controls().tickTimer->setInterval(interval);
    }
    // Runs after a refused answer too, since it stands outside the if.
    window_.refreshCaptionsAndStageList();
}

void SettingsCommands::reverseSpeed() {
    const int32_t current = Settings::read(Settings::kReverseSpeed);
    if (auto v = askWholeNumber("Input reverse speed (5-20)", "", current))
        Settings::write(Settings::kReverseSpeed,
                        std::clamp(*v, Settings::kMinReverseSpeed, Settings::kMaxReverseSpeed));
    window_.refreshCaptionsAndStageList();
}

void SettingsCommands::distanceToAdvanceNotesCall() {
    const int32_t current = Settings::read(Settings::kAdvanceDist);
    if (auto v = askWholeNumber("Input distance to advance notes", "", current)) {
        const int32_t distance = std::max(*v, Settings::kMinAdvanceDist);
        Settings::write(Settings::kAdvanceDist, distance);
        // This session copy is otherwise filled from the setting at start-up, so without this line
        // the old distance would stay in use.
        state_.notes.noteAdvanceDistance = distance;
    }
    window_.refreshCaptionsAndStageList();
}

void SettingsCommands::setCameraDelayAtStart() {
    const int32_t current = Settings::read(Settings::kCameraDelayAtStart);
    if (auto v = askWholeNumber("Input camera delay at start (ms)", "(ms)", current)) {
        Settings::write(Settings::kCameraDelayAtStart, *v);
        // The caption is built from the setting as read back, the same way the start-up sequence
        // builds it.
        window_.menu().setCameraDelayAtStart->setText(QString::fromStdString(
            StageCaptions::cameraDelayAtStart(Settings::read(Settings::kCameraDelayAtStart))));
    }
}

void SettingsCommands::setFolderForSoundsDefinitions() {
    QFileDialog* dialog = window_.controls().openDialog1;
    dialog->setDirectory(QString::fromStdString(Settings::read(Settings::kSoundLib)));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return;
    // Only the folder of the chosen file is kept, with its separator.
    const QString folder = QFileInfo(dialog->selectedFiles().first()).absolutePath();
    QString stored = QDir::fromNativeSeparators(folder);
    // Qt's absolutePath ends without a slash except at a root: "D:/Sounds" becomes "D:/Sounds/",
    // while "D:/" stays as it is.
    if (!stored.endsWith('/')) stored += '/';
    Settings::write(Settings::kSoundLib, stored.toStdString());
    // Calling an empty std::function throws, so the check is needed until a callback has been set.
    if (soundLibraryChanged_)
        soundLibraryChanged_(QString::fromStdString(Settings::read(Settings::kSoundLib)));
}

void SettingsCommands::showSecondCamera() {
    QAction* item = window_.menu().showSecondCamera;
    Settings::write(Settings::kShowSecondCamera, item->isChecked());
    item->setChecked(Settings::read(Settings::kShowSecondCamera));
    // Turning the setting off hides a window that is showing; turning it on opens nothing here.
    if (!item->isChecked() && secondCamera_ && state_.shell.shown.camera2) secondCamera_->hide();
}

void SettingsCommands::setSoundVolume() {
    const QString answer = Dialogs::inputBox("Set sound volume", "0..1000", "1000");
    // Acts on the player given at construction; the volume is not written to the settings here.
    PlaybackController::setVideoVolume(video_, DigitsToInt(answer.toStdString()));
}

}  // namespace ralvio
