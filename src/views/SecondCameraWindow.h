#pragma once
// The second camera's window: its own video area Animate1, filled by the
// second camera's player. It follows the stage video (FollowingVideo) while it
// is shown, and as an instrument its caption shows both players' positions.
#include <optional>
#include <utility>

#include "playback/FollowingVideo.h"
#include "playback/Instrument.h"
#include "widgets/PlacedWindow.h"

namespace ralvio {

struct AppState;

class MediaPlayer;
class UserDialogs;
class VideoWidget;

class SecondCameraWindow : public PlacedWindow, public FollowingVideo, public Instrument {
    Q_OBJECT
public:
    SecondCameraWindow(AppState& state, MediaPlayer& player, UserDialogs& dialogs);

    VideoWidget* videoArea() const { return videoArea_; }
    void layOut();

    // FollowingVideo
    bool following() const override;
    bool available(const std::string& stageVideoFile) const override;
    void openVideo(const std::string& stageVideoFile) override;
    void hideWindow() override { hide(); }
    void closeVideo() override;
    void seekVideo(int64_t ms) override;
    void playVideo() override;
    void stopVideo() override;
    void setVideoSpeed(double speed) override;
    void showFirstPicture() override;
    int64_t videoPositionMs() const override;

    // Instrument: "MP1: <stage video>  MP2: <this video>" in milliseconds, in
    // the caption while the window is shown (and brought up to date on show).
    void videoPositionShown(int64_t videoPositionMs) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::string videoPath(const std::string& stageVideoFile) const;
    void showPositions();

    AppState& state_;
    MediaPlayer& player_;
    UserDialogs& dialogs_;
    VideoWidget* videoArea_ = nullptr;
    std::optional<int64_t> stageVideoMs_;                        // the last position the tick showed
    std::optional<std::pair<int64_t, int64_t>> shownPositions_;  // those in the caption
};

}  // namespace ralvio
