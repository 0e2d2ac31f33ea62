#pragma once
// What the current stage offers, as the icon bar shows it: each flag is one
// slot's available picture shown (true) or the not-available one beneath it.
namespace ralvio {

// The notes-sound slot has three pictures.
enum class NoteSound {
    NotPresent,  // "No notes sound present": no notes or an incomplete sound library
    Off,         // ImgNotesSound: available, click turns it on
    On,          // ImgNotesSoundNo: calls are spoken
};

struct StageAvailability {
    bool overView = true;
    bool stageMap = true;
    NoteSound noteSound = NoteSound::Off;
    bool showNotes = true;
    bool gps = true;
    bool roadBook = true;
    bool printedNotes = true;
    bool speedProfile = true;
    bool altPlot = true;
    bool google = false;
    bool goToGoogle = false;

    bool noteSoundOn() const { return noteSound == NoteSound::On; }
};

}  // namespace ralvio
