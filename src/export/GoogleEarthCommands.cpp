/*
 * Turns clicks on the Google Earth pictures into opened KML documents. The constructor binds the
 * handlers, and the host runs them from then on. The trace is looked up among the stage's files at
 * each click, while the location file is first written from the record the transport stands on.
 * Both paths end in open(), which hands the file to the viewer and shows its full path when
 * nothing took it.
 */
#include "export/GoogleEarthCommands.h"

#include <QFileInfo>
#include <QString>

#include "common/CompanionFiles.h"
#include "common/EventFiles.h"
#include "export/LocationKml.h"
#include "platform/Shell.h"
#include "platform/UserDialogs.h"
#include "playback/StageOpening.h"
#include "session/AppState.h"

namespace ralvio {

namespace {

std::string absolute(const std::string& path) {
    // A relative path is completed from the process's current directory. The file need not exist
    // yet, which matters for the location file before its first write.
    return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
}

constexpr BarIcon kTrace{Pictures::Icon::Google};
constexpr BarIcon kNoTrace{Pictures::Icon::Google, IconPicture::NotAvailable};
constexpr BarIcon kGoTo{Pictures::Icon::GoToGoogle};
constexpr BarIcon kNoGoTo{Pictures::Icon::GoToGoogle, IconPicture::NotAvailable};

}  // namespace

GoogleEarthCommands::GoogleEarthCommands(CommandHost& host)
    : host_(host), state_(host.state()), openDocument_(&Shell::open) {
    host.bind(kTrace, [this] { openTrace(); });
    host.bind(kNoTrace, [this] { noTrace(); });
    host.bind(kGoTo, [this] { goToLocation(); });
    // Lies beneath ImgGoToGoogle and does not react; it only tells.
    host.bind(kNoGoTo, {});
}

std::string GoogleEarthCommands::noViewerMessage(const std::string& what, const std::string& path) {
    return "No program on this computer opens KML files, so Google Earth was not started.\n" + what + " " +
           absolute(path);
}

void GoogleEarthCommands::open(const std::string& path, const char* what) {
    // An empty opener set through setDocumentOpener counts as no viewer; calling it unchecked
    // would throw.
    if (!openDocument_ || !openDocument_(path)) host_.dialogs().showMessage(noViewerMessage(what, path));
}

void GoogleEarthCommands::openTrace() {
    const std::string trace = locateStageFile(
        state_.stage, Companion::companionFile(state_.stage.record.videoFile, Companion::kGoogleEarth));
    // Gone since the stage was loaded: there is nothing to open.
    if (trace.empty()) {
        noTrace();
        return;
    }
    open(trace, "The stage's trace is");
}

void GoogleEarthCommands::noTrace() {
    host_.dialogs().showMessage(kNoInformationMessage);
}

void GoogleEarthCommands::goToLocation() {
    const StageSession& stage = state_.stage;
    // The working folder's file by its full name, as the messages name it.
    const std::string path = absolute(EventFiles::path(stage.eventFolder, EventFiles::kLocationKml));
    const GoogleEarth::LocationWrite written =
        GoogleEarth::WriteLocationKml(path, stage.data, state_.transport.dataIndex);
    // Outcomes other than Written return before open(), so a location file left from an earlier
    // click is not shown as the current place.
    switch (written.outcome) {
        case GoogleEarth::LocationWrite::Outcome::NoCoordinates:
            host_.dialogs().showMessage(GoogleEarth::kNoCoordinatesMessage);
            return;
        case GoogleEarth::LocationWrite::Outcome::Failed:
            host_.dialogs().showMessage(written.io.message);
            return;
        case GoogleEarth::LocationWrite::Outcome::Written:
            open(path, "The current location was written to");
            return;
    }
}

}  // namespace ralvio
