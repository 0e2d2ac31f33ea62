#pragma once
// The second camera's window: its own video area Animate1, filled by the
// second-camera player, which playback opens and drives alongside MediaPlayer1.
#include "playback/AppState.h"
#include "shell/WindowPlacement.h"

namespace ralvio {

class MediaPlayer;
class VideoWidget;

class TFrmCamera2 : public PlacedWindow {
    Q_OBJECT
public:
    explicit TFrmCamera2(AppState& state);

    VideoWidget* animate1() const { return animate1_; }
    // The player that draws into Animate1; its display rectangle follows the window.
    void setPlayer(MediaPlayer* player) { player_ = player; }
    void formResize();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    AppState& state_;
    VideoWidget* animate1_ = nullptr;
    MediaPlayer* player_ = nullptr;
};

}  // namespace ralvio
