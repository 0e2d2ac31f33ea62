#pragma once
// The second camera's window: its own video area Animate1, filled by the
// second camera's player. It follows the stage video (FollowingVideo) while it
// is shown, and as an instrument its caption shows both players' positions.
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

    VideoWidget* animate1() const { return animate1_; }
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

    // Instrument: "MP1: <stage video>  MP2: <this video>" in milliseconds.
    void videoPositionShown(int64_t videoPositionMs) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::string videoPath(const std::string& stageVideoFile) const;

    AppState& state_;
    MediaPlayer& player_;
    UserDialogs& dialogs_;
    VideoWidget* animate1_ = nullptr;
};

}  // namespace ralvio
