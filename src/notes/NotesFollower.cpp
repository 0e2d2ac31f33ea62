/*
 * Keeps the note cursors and the ticker's caption in step with the trip. An opened notes file or a
 * cursor restart empties the line through restartCursors, then showDueNotes refills it if the
 * window is open; a tick only adds to it. The cursors live in the shared AppState, the caption in
 * ticker_.
 */
#include "notes/NotesFollower.h"

#include "data/NotesFile.h"
#include "notes/NoteCursorRules.h"
#include "session/AppState.h"

namespace ralvio {

// The cursors are placed in every play state: a start position applied before
// Play must find them at that position, not at the last stage's.
void NotesFollower::restartCursors() {
    const NotesFile& file = state_.stage.notes;
    if (!file.isOpen()) return;
    resyncNoteCursors(file, state_.notes, state_.transport.wrcPaceOn, state_.trip.currentTrip);
    ticker_.clear();
    view_.showCaption(ticker_.caption());
}

void NotesFollower::showDueNotes(int32_t trip) {
    if (!state_.ready.notes || state_.transport.playState == PlayState::Play) return;
    // False means the caption is unchanged, so ticks between notes cost no measuring or
    // relabelling.
    if (!ticker_.showDue(state_.stage.notes, state_.notes, state_.transport.wrcPaceOn, trip)) return;
    ticker_.fit(view_.tickerLeft(), view_.clientWidth(),
                [this](std::string_view caption) { return view_.captionWidth(caption); });
    view_.showCaption(ticker_.caption());
}

void NotesFollower::openTicker() {
    ticker_.clear();
    view_.showCaption(ticker_.caption());
    showDueNotes(state_.trip.currentTrip);
}

void NotesFollower::notesOpened(int32_t currentTrip, bool /*atPlay*/) {
    restartCursors();
    if (state_.shell.shown.notes) {
        // Notes due at or below the given trip are taken, so at trip 500 the extra 1 also admits a
        // note due at 501.
        showDueNotes(currentTrip + 1);
        view_.repaintNow();
    }
}

void NotesFollower::ticked(const PlaybackPosition& position) {
    if (state_.shell.shown.notes) showDueNotes(position.currentTrip);
}

void NotesFollower::cursorsRestarted(const PlaybackPosition& position) {
    restartCursors();
    if (state_.shell.shown.notes) showDueNotes(position.currentTrip + 1);
}

}  // namespace ralvio
