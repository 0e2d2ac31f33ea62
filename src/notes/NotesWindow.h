#pragma once
// The stage's pace notes as a running line; hidden until the user opens it.
#include <QString>

#include "playback/Instrument.h"
#include "session/AppState.h"
#include "widgets/PlacedWindow.h"

class QLabel;

namespace ralvio {

class ReadinessLabel;

class NotesWindow : public PlacedWindow, public Instrument {
    Q_OBJECT
public:
    explicit NotesWindow(AppState& state);

    ReadinessLabel* lblMode() const { return lblMode_; }
    // The sound library folder as the note calls use it (Sound/SoundLib).
    QLabel* lblSoundLib() const { return lblSoundLib_; }
    void setSoundLibrary(const QString& folder);

    // Instrument
    void stageClosed() override { hide(); }

private:
    AppState& state_;
    ReadinessLabel* lblMode_ = nullptr;
    QLabel* lblSoundLib_ = nullptr;
};

}  // namespace ralvio
