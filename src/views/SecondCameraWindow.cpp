/*
 * Runs a second player beside the stage video and paints its frames in a child video area. The
 * playback calls go straight to that player, while the title pairs the stage position last
 * reported with the player's own. Opening, resizing and showing a first picture also keep the
 * player's display rectangle or the area's visibility in step.
 */
#include "views/SecondCameraWindow.h"

#include "common/CompanionFiles.h"
#include "common/SettingsKeys.h"
#include "platform/FrameSource.h"
#include "platform/MediaPlayer.h"
#include "platform/UserDialogs.h"
#include "session/AppState.h"
#include "widgets/VideoWidget.h"

namespace ralvio {

SecondCameraWindow::SecondCameraWindow(AppState& state, MediaPlayer& player, UserDialogs& dialogs)
    : PlacedWindow(Settings::WindowSection::Camera2), state_(state), player_(player), dialogs_(dialogs) {
    setWindowTitle("Camera 2");
    videoArea_ = new VideoWidget(this);
    videoArea_->setObjectName("Animate1");
    // The cast yields null for a player that is no FrameSource.
    videoArea_->setSource(dynamic_cast<FrameSource*>(&player));
    restorePlacement();
    layOut();
    reportShownIn(state_.shell.shown.camera2);
}

void SecondCameraWindow::layOut() {
    videoArea_->setGeometry(0, 0, width(), height());
    player_.setDisplayRect(0, 0, videoArea_->width(), videoArea_->height());
}

void SecondCameraWindow::resizeEvent(QResizeEvent* event) {
    PlacedWindow::resizeEvent(event);
    layOut();
}

std::string SecondCameraWindow::videoPath(const std::string& stageVideoFile) const {
    return Companion::locate(Companion::secondCameraVideo(stageVideoFile), state_.stage.eventFolder);
}

bool SecondCameraWindow::following() const {
    return state_.shell.shown.camera2;
}

bool SecondCameraWindow::available(const std::string& stageVideoFile) const {
    // Needs both the user's setting and a file that was found; an empty path means none.
    return Settings::read(Settings::kShowSecondCamera) && !videoPath(stageVideoFile).empty();
}

void SecondCameraWindow::openVideo(const std::string& stageVideoFile) {
    show();
    raise();
    // A failed open is reported, yet speed and geometry are still set.
    if (!player_.open(videoPath(stageVideoFile))) dialogs_.showMessage(player_.errorText());
    player_.setSpeed(1.0);
    // A 325 x 245 window gives a 320 x 240 area at (1, 1); the clamp keeps tiny windows from going
    // negative. The next resize returns to layOut's full area.
    const QRect area(1, 1, std::max(0, width() - 5), std::max(0, height() - 5));
    videoArea_->setGeometry(area);
    player_.setDisplayRect(0, 0, area.width(), area.height());
}

void SecondCameraWindow::closeVideo() {
    player_.close();
}

void SecondCameraWindow::seekVideo(int64_t ms) {
    player_.seekMs(ms);
}

void SecondCameraWindow::playVideo() {
    player_.play();
}

void SecondCameraWindow::stopVideo() {
    player_.stop();
}

void SecondCameraWindow::setVideoSpeed(double speed) {
    player_.setSpeed(speed);
}

void SecondCameraWindow::showFirstPicture() {
    videoArea_->hide();
    player_.play();
    videoArea_->show();
    // The toggle pauses only a player that is playing, so one that failed to start is left alone.
    if (player_.mode() == PlayerMode::Playing) player_.pauseToggle();
}

int64_t SecondCameraWindow::videoPositionMs() const {
    return player_.positionMs();
}

void SecondCameraWindow::videoPositionShown(int64_t videoPositionMs) {
    // A caption no one sees is not written: each new one is a round to the
    // window manager, at every tick.
    stageVideoMs_ = videoPositionMs;
    if (state_.shell.shown.camera2) showPositions();
}

void SecondCameraWindow::showPositions() {
    // Nothing to show until the first stage position has arrived.
    if (!stageVideoMs_) return;
    const int64_t own = player_.positionMs();
    if (shownPositions_ == std::pair{*stageVideoMs_, own}) return;
    shownPositions_ = {*stageVideoMs_, own};
    setWindowTitle("MP1: " + QString::number(*stageVideoMs_) + "  MP2: " + QString::number(own));
}

void SecondCameraWindow::showEvent(QShowEvent* event) {
    PlacedWindow::showEvent(event);
    showPositions();
}

}  // namespace ralvio
