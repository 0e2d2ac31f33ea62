#pragma once
// The notes' icons and menu item on the main window: open and close the notes
// window, open the printed notes, switch the note sound on and off, and
// "Check for missing sound definitions".
#include <QObject>
#include <functional>
#include <string>

namespace ralvio {

struct AppState;

class MainWindow;
class NoteCalls;
class NotesWindow;
class UserDialogs;

class NotesCommands : public QObject {
public:
    static constexpr const char* kNoNotesMessage = "No notes from Torva Inertia Based Notes System available";
    static constexpr const char* kShowNotesHint =
        "View notes from Torva Inertia Based Notes System for stage";
    static constexpr const char* kHideNotesHint = "Hide notes for stage";

    // Opens a document with the desktop's viewer (Shell::open unless replaced).
    using DocumentOpener = std::function<bool(const std::string& path)>;

    // Binds and offers its icons and menu item of `window`.
    NotesCommands(AppState& state, MainWindow& window, NotesWindow& notes, NoteCalls& calls,
                  UserDialogs& dialogs);

    void setDocumentOpener(DocumentOpener opener) { openDocument_ = std::move(opener); }

    void showNotes();         // ImgShowNotes: the notes window opens or closes
    void showPrintedNotes();  // ImgShowPrintedNotes
    void noNotes();           // ImgShowNotesNo, ImgShowPrintedNotesNo
    void switchSoundOn();     // ImgNotesSound
    void switchSoundOff();    // ImgNotesSoundNo
    void checkForMissingSounds();

private:
    AppState& state_;
    MainWindow& window_;
    NotesWindow& notes_;
    NoteCalls& calls_;
    UserDialogs& dialogs_;
    DocumentOpener openDocument_;
};

}  // namespace ralvio
