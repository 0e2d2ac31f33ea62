#pragma once
// The spoken notes. As the trip reaches a note's due trip its word is called
// from the sound library, one word at a time: the next due note follows when
// the player reports the end of the last one. After a jump, and when playback
// starts, every note up to the position is called back to back (waiting).
// Calls are made while the stage holds race-mode notes and the note sound is
// on. The calls keep their own cursor: what the notes window reads does not
// move it.
#include <cstdint>

#include "data/NoteRecord.h"
#include "notes/SoundLibrary.h"
#include "playback/Instrument.h"

namespace ralvio {

struct AppState;

class MainWindowView;
class SoundClipPlayer;
class UserDialogs;

class NoteCalls : public Instrument {
public:
    // Width of the advance bar: (advanceTimeMs - 1000) / 50 pixels, 0 to 100.
    static int advanceBarWidth(int32_t advanceTimeMs);

    NoteCalls(AppState& state, SoundClipPlayer& player, MainWindowView& view, UserDialogs& dialogs);
    ~NoteCalls() override;
    NoteCalls(const NoteCalls&) = delete;
    NoteCalls& operator=(const NoteCalls&) = delete;

    SoundLibrary& soundLibrary() { return library_; }

    // The call pass: notes due at `trip` from the call cursor on. Without wait,
    // one note a pass; with wait, every note due, and the notes of the chain
    // that follows, each to its end. Nothing while the player still sounds.
    void callDueNotes(int32_t trip, bool wait);
    // The player reported the end of a word: the next due note, if playback runs.
    void playerFinished();

    // Calls are wanted now: race-mode notes, sound on, a notes file open.
    bool callsWanted() const;

    // Instrument
    void notesOpened(int32_t currentTrip, bool atPlay) override;
    void ticked(const PlaybackPosition& position) override;
    void cursorsRestarted(const PlaybackPosition& position) override;

private:
    bool readNote(int32_t i, NoteRecord& note) const;

    AppState& state_;
    SoundClipPlayer& player_;
    MainWindowView& view_;
    SoundLibrary library_;
    bool passRunning_ = false;
};

}  // namespace ralvio
