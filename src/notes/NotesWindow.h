#pragma once
// The stage's pace notes as a running line (the ticker LblNotes): notes are
// added as the trip reaches them and the oldest text leaves at the left.
// Hidden until the user opens it with the notes icon. It follows the playback:
// it places the note cursors when the notes open and after every jump.
#include <QString>

#include "notes/NotesTicker.h"
#include "playback/Instrument.h"
#include "session/AppState.h"
#include "widgets/PlacedWindow.h"

class QLabel;

namespace ralvio {

class ReadinessLabel;

class NotesWindow : public PlacedWindow, public Instrument {
    Q_OBJECT
public:
    static constexpr int kDesignClientHeight = 28;
    static constexpr int kTickerLeft = 8;

    explicit NotesWindow(AppState& state);

    ReadinessLabel* lblMode() const { return lblMode_; }
    QLabel* lblNotes() const { return lblNotes_; }
    // The sound library folder as the note calls use it (Sound/SoundLib).
    QLabel* lblSoundLib() const { return lblSoundLib_; }
    void setSoundLibrary(const QString& folder);

    // Both note cursors placed for the current trip, the ticker emptied.
    void restartCursors();
    // Adds the notes due at `trip` (once the window is made and playback has started).
    void showDueNotes(int32_t trip);
    // The notes icon opened the window: the line starts afresh at the current trip.
    void openTicker();

    // Instrument
    void stageClosed() override { hide(); }
    void notesOpened(int32_t currentTrip, bool atPlay) override;
    void ticked(const PlaybackPosition& position) override;
    void cursorsRestarted(const PlaybackPosition& position) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showCaption();
    int captionWidth(const QString& text) const;

    AppState& state_;
    NotesTicker ticker_;
    QLabel* lblNotes_ = nullptr;
    ReadinessLabel* lblMode_ = nullptr;
    QLabel* lblSoundLib_ = nullptr;
    int heightBeforeResize_ = kDesignClientHeight;
};

}  // namespace ralvio
