#pragma once
// Window showing the stage's pace notes as a running line; hidden until opened.
#include <QString>

#include "playback/AppState.h"
#include "shell/WindowPlacement.h"

class QLabel;

namespace ralvio {

class TFrmNotes : public PlacedWindow {
    Q_OBJECT
public:
    explicit TFrmNotes(AppState& state);

    QLabel* lblMode() const { return lblMode_; }
    // The sound library folder as the note calls use it (Sound/SoundLib).
    QLabel* lblSoundLib() const { return lblSoundLib_; }
    void setSoundLibrary(const QString& folder);

private:
    AppState& state_;
    QLabel* lblMode_ = nullptr;
    QLabel* lblSoundLib_ = nullptr;
};

}  // namespace ralvio
