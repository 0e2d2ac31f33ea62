/*
 * Runs the settings entries of the menu. The constructor binds each entry to a handler, which asks
 * through the host's dialogs, limits the answer where a range applies and stores it with
 * Settings::write. Handlers whose value is also in use elsewhere then pass it on: to the tick
 * timer, the session state, a menu caption or a callback. The sound volume is the exception, going
 * straight to the video player without being stored.
 */
#include "shell/SettingsCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <optional>

#include "catalogue/StageCaptions.h"
#include "common/Numbers.h"
#include "common/SettingsKeys.h"
#include "platform/MediaPlayer.h"
#include "platform/UserDialogs.h"
#include "playback/MainWindowView.h"
#include "playback/PlaybackController.h"
#include "session/AppState.h"

namespace ralvio {

namespace {

inline constexpr const char* kIntegerExpected = "Interger value expected. Not saved";

// Asks with the current value as default (Cancel gives it back); nullopt after
// the refusal message when the answer is not a whole number.
std::optional<int32_t> askWholeNumber(UserDialogs& dialogs, const char* caption, const char* prompt,
                                      int32_t current) {
    const std::string answer = dialogs.inputBox(caption, prompt, std::to_string(current));
    // An empty optional means the user has already been told, so callers just skip the write.
    const auto value = ParseWholeNumber(answer);
    if (!value) dialogs.showMessage(kIntegerExpected);
    return value;
}

}  // namespace

// The handlers capture this, so the object must outlive any use of the bound menu entries.
SettingsCommands::SettingsCommands(CommandHost& host, MediaPlayer& video) : host_(host), video_(video) {
    host.bind(MenuItem::UpdateInterval, [this] { updateInterval(); });
    host.bind(MenuItem::ReverseSpeed, [this] { reverseSpeed(); });
    host.bind(MenuItem::AdvanceCallDistance, [this] { distanceToAdvanceNotesCall(); });
    host.bind(MenuItem::SetCameraDelayAtStart, [this] { setCameraDelayAtStart(); });
    host.bind(MenuItem::SoundDefinitionsFolder, [this] { setFolderForSoundsDefinitions(); });
    host.bind(MenuItem::ShowSecondCamera, [this] { showSecondCamera(); });
    host.bind(MenuItem::SetSoundVolume, [this] { setSoundVolume(); });
}

void SettingsCommands::updateInterval() {
    const int32_t current = Settings::read(Settings::kImageUpdateInterval);
    if (auto v =
            askWholeNumber(host_.dialogs(), "Input image update interval (minimum 20 ms)", "(ms)", current)) {
        // Too small an answer is raised to the minimum, not refused. Cancel takes this path too,
        // with the current value, so a stored interval below the minimum is corrected as well.
        const int32_t interval = std::max(*v, Settings::kMinUpdateInterval);
        Settings::write(Settings::kImageUpdateInterval, interval);
        // The timer keeps its own interval, so storing the setting alone would not change the
        // running pace.
        host_.view().setTickInterval(interval);
    }
    host_.view().showStageCaptions();
}

void SettingsCommands::reverseSpeed() {
    const int32_t current = Settings::read(Settings::kReverseSpeed);
    if (auto v = askWholeNumber(host_.dialogs(), "Input reverse speed (5-20)", "", current))
        Settings::write(Settings::kReverseSpeed,
                        std::clamp(*v, Settings::kMinReverseSpeed, Settings::kMaxReverseSpeed));
    host_.view().showStageCaptions();
}

void SettingsCommands::distanceToAdvanceNotesCall() {
    const int32_t current = Settings::read(Settings::kAdvanceDist);
    if (auto v = askWholeNumber(host_.dialogs(), "Input distance to advance notes", "", current)) {
        const int32_t distance = std::max(*v, Settings::kMinAdvanceDist);
        Settings::write(Settings::kAdvanceDist, distance);
        // The session holds its own copy of the distance; it gets the limited value, not the typed
        // one, so both agree.
        host_.state().notes.noteAdvanceDistance = distance;
    }
    host_.view().showStageCaptions();
}

void SettingsCommands::setCameraDelayAtStart() {
    const int32_t current = Settings::read(Settings::kCameraDelayAtStart);
    if (auto v = askWholeNumber(host_.dialogs(), "Input camera delay at start (ms)", "(ms)", current)) {
        // Stored as entered, with no limits applied here. The menu caption is then built from the
        // setting as read back.
        Settings::write(Settings::kCameraDelayAtStart, *v);
        host_.setCaption(MenuItem::SetCameraDelayAtStart,
                         StageCaptions::cameraDelayAtStart(Settings::read(Settings::kCameraDelayAtStart)));
    }
}

void SettingsCommands::setFolderForSoundsDefinitions() {
    FilePick pick;
    pick.folder = Settings::read(Settings::kSoundLib);
    const std::optional<std::string> picked = host_.pickFile(pick);
    if (!picked) return;
    // Only the folder of the chosen file is kept, with its separator.
    const QString folder = QFileInfo(QString::fromStdString(*picked)).absolutePath();
    QString stored = QDir::fromNativeSeparators(folder);
    // A drive root such as C:/ already ends with the separator; C:/Sounds becomes C:/Sounds/.
    if (!stored.endsWith('/')) stored += '/';
    Settings::write(Settings::kSoundLib, stored.toStdString());
    if (soundLibraryChanged_) soundLibraryChanged_(Settings::read(Settings::kSoundLib));
}

void SettingsCommands::showSecondCamera() {
    // The menu entry's check mark is the input here: it is stored, then set again from the stored
    // value.
    Settings::write(Settings::kShowSecondCamera, host_.isChecked(MenuItem::ShowSecondCamera));
    host_.setChecked(MenuItem::ShowSecondCamera, Settings::read(Settings::kShowSecondCamera));
    // Unchecking hides the window only if it is marked as shown and a hider has been set. Checking
    // opens no window here.
    if (!host_.isChecked(MenuItem::ShowSecondCamera) && hideSecondCamera_ &&
        host_.state().shell.shown.camera2)
        hideSecondCamera_();
}

void SettingsCommands::setSoundVolume() {
    // The box offers a fixed 1000, not the current volume.
    const std::string answer = host_.dialogs().inputBox("Set sound volume", "0..1000", "1000");
    PlaybackController::setVideoVolume(video_, DigitsToInt(answer));
}

}  // namespace ralvio
