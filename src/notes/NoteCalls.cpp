#include "notes/NoteCalls.h"

#include <algorithm>

#include "data/NotesFile.h"
#include "notes/NoteCodes.h"
#include "notes/NoteCursorRules.h"
#include "platform/SoundClipPlayer.h"
#include "playback/MainWindowView.h"
#include "session/AppState.h"

namespace ralvio {

int NoteCalls::advanceBarWidth(int32_t advanceTimeMs) {
    const int64_t width = (static_cast<int64_t>(advanceTimeMs) - 1000) / 50;  // truncates toward zero
    return static_cast<int>(std::clamp<int64_t>(width, 0, 100));
}

NoteCalls::NoteCalls(AppState& state, SoundClipPlayer& player, MainWindowView& view, UserDialogs& dialogs)
    : state_(state), player_(player), view_(view), library_(state, player, dialogs) {
    player_.setFinishedHandler([this] { playerFinished(); });
}

NoteCalls::~NoteCalls() {
    player_.setFinishedHandler({});
}

bool NoteCalls::callsWanted() const {
    const std::string& flags = state_.stage.record.stageFlags;
    return !flags.empty() && flags[0] == '2' && state_.available.noteSoundOn() && state_.stage.notes.isOpen();
}

bool NoteCalls::readNote(int32_t i, NoteRecord& note) const {
    return state_.stage.notes.read(i, note);
}

void NoteCalls::callDueNotes(int32_t trip, bool wait) {
    // A word still sounding: the due notes wait for its end. A pass that is
    // running (a message box of a call lets events in) is not entered again.
    if (passRunning_ || player_.playing()) return;
    passRunning_ = true;
    NoteCursors& c = state_.notes;
    const bool wrcPace = state_.transport.wrcPaceOn;
    int32_t chainKey = 0;
    NoteRecord note;
    if (c.noteCallTrip <= trip) {
        while (readNote(c.noteCallIndex, note)) {
            if (NoteCodes::isCalled(note.noteCode)) {
                // The bar is seen only while the sound is on; a late word leaves it alone.
                if (state_.available.noteSoundOn()) view_.showAdvanceBar(advanceBarWidth(note.advanceTimeMs));
                library_.callNoteWord(note.noteCode, note.noteText(), Definitions::Notes, wait);
            }
            c.noteCallIndex += 1;
            if (!readNote(c.noteCallIndex, note)) {
                c.noteCallTrip = NoteCursors::kNothingFurther;
                break;
            }
            c.noteCallTrip = dueTrip(note, wrcPace, c.noteAdvanceDistance);
            if (!wait) break;
            // A chain goes on through the notes of its call group, due or not.
            if (c.noteCallTrip > trip && note.callGroup != chainKey) break;
            chainKey = note.callGroup;
        }
    }
    passRunning_ = false;
    view_.runTickTimer(true);
}

void NoteCalls::playerFinished() {
    if (player_.playing() || state_.transport.playState == PlayState::Play) return;
    callDueNotes(state_.trip.currentTrip, false);
}

void NoteCalls::notesOpened(int32_t currentTrip, bool atPlay) {
    if (atPlay && state_.transport.hasData() && callsWanted()) callDueNotes(currentTrip + 1, true);
}

void NoteCalls::ticked(const PlaybackPosition& position) {
    if (callsWanted()) callDueNotes(position.currentTrip, false);
}

void NoteCalls::cursorsRestarted(const PlaybackPosition& position) {
    if (callsWanted()) callDueNotes(position.currentTrip + 1, true);
}

}  // namespace ralvio
