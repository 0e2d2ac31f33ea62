#pragma once
// The notes' icons and menu item on the main window: open and close the notes
// window, open the printed notes, switch the note sound on and off, and
// "Check for missing sound definitions".
#include <functional>
#include <string>

#include "commands/CommandHost.h"

namespace ralvio {

class NoteCalls;
class NotesWindow;

class NotesCommands : public CommandSet {
public:
    static constexpr const char* kNoNotesMessage = "No notes from Torva Inertia Based Notes System available";
    static constexpr const char* kHideNotesHint = "Hide notes for stage";

    // Opens a document with the desktop's viewer (Shell::open unless replaced).
    using DocumentOpener = std::function<bool(const std::string& path)>;

    // Binds and offers its icons and menu item.
    NotesCommands(CommandHost& host, NotesWindow& notes, NoteCalls& calls);

    void setDocumentOpener(DocumentOpener opener) { openDocument_ = std::move(opener); }

    void showNotes();         // ImgShowNotes: the notes window opens or closes
    void showPrintedNotes();  // ImgShowPrintedNotes
    void noNotes();           // ImgShowNotesNo, ImgShowPrintedNotesNo
    void switchSoundOn();     // ImgNotesSound
    void switchSoundOff();    // ImgNotesSoundNo
    void checkForMissingSounds();

private:
    CommandHost& host_;
    AppState& state_;
    NotesWindow& notes_;
    NoteCalls& calls_;
    DocumentOpener openDocument_;
};

}  // namespace ralvio
