#pragma once
// The Google Earth icons of the main window: ImgGoogle opens the stage's
// speed-coloured trace (video base + "kml", made elsewhere), ImgGoToGoogle
// writes location.kml for the current record and opens it. Files are opened
// with the desktop's viewer for KML; where none is set up, a message says
// which file that was, so the user can open it by hand.
#include <functional>
#include <string>

#include "commands/CommandHost.h"

namespace ralvio {

class GoogleEarthCommands : public CommandSet {
public:
    static constexpr const char* kNoInformationMessage = "No information for Google Earth available";

    // Opens a file with the desktop's viewer (Shell::open unless replaced); false when nothing did.
    using DocumentOpener = std::function<bool(const std::string& path)>;

    // Binds and offers the four icons of the two slots.
    explicit GoogleEarthCommands(CommandHost& host);

    void setDocumentOpener(DocumentOpener opener) { openDocument_ = std::move(opener); }

    void openTrace();     // ImgGoogle
    void noTrace();       // ImgGoogleNo
    void goToLocation();  // ImgGoToGoogle: WriteLocationKml, then open it

    // The message when no program opened the file at `path`; `what` says what it holds.
    static std::string noViewerMessage(const std::string& what, const std::string& path);

private:
    void open(const std::string& path, const char* what);

    CommandHost& host_;
    AppState& state_;
    DocumentOpener openDocument_;
};

}  // namespace ralvio
