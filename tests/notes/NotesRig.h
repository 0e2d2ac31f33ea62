#pragma once
// The playback rig with the notes: the notes window's follower (on a recording
// ticker whose characters are 7 pixels wide) and the note calls on a scripted
// clip player, registered as the program registers them, with a sound library
// and AscToAns.txt in the isolated folders.
#include <string>

#include "notes/NoteCalls.h"
#include "notes/NotesFollower.h"
#include "support/NotesBuilders.h"
#include "support/PlaybackRig.h"
#include "support/ScriptedClipPlayer.h"

namespace ralvio::test {

class RecordingTicker : public TickerView {
public:
    std::string caption;
    int width = 836;
    int repaints = 0;
    int tickerLeft() const override { return 8; }
    int clientWidth() const override { return width; }
    int captionWidth(std::string_view c) const override { return static_cast<int>(c.size()) * 7; }
    void showCaption(const std::string& c) override { caption = c; }
    void repaintNow() override { ++repaints; }
};

struct NotesRig : PlaybackRig {
    ScriptedClipPlayer clips;
    RecordingTicker ticker;
    NotesFollower follower{app, ticker};
    NoteCalls calls{app, clips, view, dialogs};

    NotesRig() {
        instruments.add(follower);
        instruments.add(calls);
        clips.log = &log;
        app.ready.notes = true;
        app.notes.noteAdvanceDistance = 50;
        app.notes.soundLibrary = env.root().path() + "/sounds/";
        touch(env.programFolder() + "/AscToAns.txt", "'\r\n\xB4\r\n");
    }

    // One word a wav file, named after the word ("left" -> "left.wav").
    static SoundDefinitionsBuilder words(int32_t code, std::initializer_list<const char*> list) {
        SoundDefinitionsBuilder b;
        for (const char* w : list) b.add(code, w, std::string(w) + ".wav");
        return b;
    }
    void setLibrary(const SoundDefinitionsBuilder& notes,
                    const SoundDefinitionsBuilder& system = systemWords()) {
        writeSoundLibrary(app.notes.soundLibrary, notes, system);
    }

    // A stage with race-mode notes, `records` of measured data (1 m, 40 ms each
    // from 1000 ms) and these notes.
    void setNotesStage(const NotesFileBuilder& notes, int32_t records = 400) {
        StageRecord stage = simpleStage();
        stage.stageFlags = "2000000000";
        setStage(stage, evenData(records));
        notes.write(file("SS1.twn"));
    }
    void soundOn() { app.available.noteSound = NoteSound::On; }
    void windowShown() { app.shell.shown.notes = true; }
};

}  // namespace ralvio::test
