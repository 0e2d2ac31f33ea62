#pragma once
// What the notes window does as the playback moves: it places the note
// cursors when the stage's notes open and after every jump, and adds the notes
// that fall due to its running line while the window is open. The window shows
// the line (TickerView); this holds the rules.
#include <cstdint>
#include <string>
#include <string_view>

#include "notes/NotesTicker.h"
#include "playback/Instrument.h"

namespace ralvio {

struct AppState;

// The label that shows the running line.
class TickerView {
public:
    virtual ~TickerView() = default;
    virtual int tickerLeft() const = 0;
    virtual int clientWidth() const = 0;
    // Width the label takes for this caption (Windows-1252 bytes).
    virtual int captionWidth(std::string_view caption) const = 0;
    virtual void showCaption(const std::string& caption) = 0;
    virtual void repaintNow() = 0;
};

class NotesFollower : public Instrument {
public:
    NotesFollower(AppState& state, TickerView& view) : state_(state), view_(view) {}

    const std::string& caption() const { return ticker_.caption(); }

    // Both note cursors placed for the current trip, the line emptied.
    void restartCursors();
    // Adds the notes due at `trip`, once the window is made and playback has started.
    void showDueNotes(int32_t trip);
    // The window was opened: the line starts afresh at the current trip.
    void openTicker();

    // Instrument
    void notesOpened(int32_t currentTrip, bool atPlay) override;
    void ticked(const PlaybackPosition& position) override;
    void cursorsRestarted(const PlaybackPosition& position) override;

private:
    AppState& state_;
    TickerView& view_;
    NotesTicker ticker_;
};

}  // namespace ralvio
