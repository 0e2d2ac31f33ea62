#pragma once
// The stage's pace notes as a running line (the ticker LblNotes): notes are
// added as the trip reaches them and the oldest text leaves at the left.
// Hidden until the user opens it with the notes icon. It follows the playback
// through its NotesFollower, which also places the note cursors.
#include <QString>

#include "notes/NotesFollower.h"
#include "playback/Instrument.h"
#include "widgets/PlacedWindow.h"

class QLabel;

namespace ralvio {

struct AppState;

class ReadinessLabel;

class NotesWindow : public PlacedWindow, public Instrument, private TickerView {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 836;
    static constexpr int kDesignClientHeight = 28;
    static constexpr int kTickerLeft = 8;

    explicit NotesWindow(AppState& state);

    ReadinessLabel* readinessLabel() const { return readinessLabel_; }
    QLabel* notesLine() const { return notesLine_; }
    // The sound library folder as the note calls use it (Sound/SoundLib).
    QLabel* soundLibraryLabel() const { return soundLibraryLabel_; }
    void setSoundLibrary(const QString& folder);

    NotesFollower& follower() { return follower_; }

    // Instrument
    void stageClosed() override { hide(); }
    void notesOpened(int32_t currentTrip, bool atPlay) override {
        follower_.notesOpened(currentTrip, atPlay);
    }
    void ticked(const PlaybackPosition& position) override { follower_.ticked(position); }
    void cursorsRestarted(const PlaybackPosition& position) override { follower_.cursorsRestarted(position); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // TickerView
    int tickerLeft() const override;
    int clientWidth() const override { return width(); }
    int captionWidth(std::string_view caption) const override;
    void showCaption(const std::string& caption) override;
    void repaintNow() override { repaint(); }

    AppState& state_;
    NotesFollower follower_;
    QLabel* notesLine_ = nullptr;
    ReadinessLabel* readinessLabel_ = nullptr;
    QLabel* soundLibraryLabel_ = nullptr;
    int heightBeforeResize_ = kDesignClientHeight;
};

}  // namespace ralvio
