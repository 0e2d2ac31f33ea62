#include "shell/Program.h"

#include "platform/VideoWidget.h"

namespace ralvio {

Program::Program(AppState& state, const QStringList& arguments, ProgramOptions options)
    : mediaPlayer1_(std::make_unique<MpvPlayer>(options.player)),
      camera2Player_(std::make_unique<MpvPlayer>(options.player)) {
    windows_ = createWindows(
        state, arguments,
        [&](TForm1& form) {
            playback_ = std::make_unique<MainWindowPlayback>(state, form, *mediaPlayer1_,
                                                             camera2Player_.get(), options.clock);
            if (auto* video = dynamic_cast<VideoWidget*>(form.ui().animate1))
                video->setSource(mediaPlayer1_.get());
            form.setHooks(playback_->hooks());
        },
        [&](AppWindows& w) {
            playback_->attachWindows(w);
            w.camera2->setPlayer(camera2Player_.get());
            w.camera2->animate1()->setSource(camera2Player_.get());
            w.camera2->formResize();
        });
}

Program::~Program() {
    // The players stop before their pictures' widgets go.
    mediaPlayer1_->close();
    camera2Player_->close();
}

}  // namespace ralvio
