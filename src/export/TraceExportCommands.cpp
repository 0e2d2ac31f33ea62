/*
 * Exports the current stage's trace as a KML and a GPX file when its menu item is chosen. The
 * stage's data is collected once, and both texts are made from that one trace, so the two files
 * agree. A failed collection or write shows its own message and ends the export, and the closing
 * message names both files.
 */
#include "export/TraceExportCommands.h"

#include <QFileInfo>
#include <QString>

#include "common/CompanionFiles.h"
#include "common/EventFiles.h"
#include "export/StageTrace.h"
#include "export/TraceGpx.h"
#include "export/TraceKml.h"
#include "platform/AtomicFile.h"
#include "platform/UserDialogs.h"
#include "session/AppState.h"

namespace ralvio {

namespace {

std::string absolute(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
}

}  // namespace

TraceExportCommands::TraceExportCommands(CommandHost& host) : host_(host) {
    host.bind(MenuItem::ExportStageTrace, [this] { exportStageTrace(); });
}

std::string TraceExportCommands::traceFile(const std::string& eventFolder, const std::string& videoFile,
                                           const char* extension) {
    std::string name = Companion::bareFileName(Companion::localPath(videoFile));
    // Cuts at the last dot alone: "run.2.mpg" gives "run.2". A dot in first place is kept, so
    // ".mpg" stays whole instead of becoming empty.
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
    if (name.empty()) name = "stage";
    return absolute(EventFiles::path(eventFolder, name + " trace." + extension));
}

void TraceExportCommands::exportStageTrace() {
    const StageSession& stage = host_.state().stage;
    UserDialogs& dialogs = host_.dialogs();
    StageTrace trace;
    switch (collectStageTrace(stage, trace)) {
        case TraceCollection::NoMeasuredData:
            dialogs.showMessage(kNoDataMessage);
            return;
        case TraceCollection::NoPositions:
            dialogs.showMessage(kNoCoordinatesMessage);
            return;
        case TraceCollection::ReadFailed:
            dialogs.showMessage(ioErrorText(kCannotReadFile, stage.data.path(), 0));
            return;
        case TraceCollection::Collected:
            break;
    }
    const std::string kml = traceFile(stage.eventFolder, stage.record.videoFile, "kml");
    const std::string gpx = traceFile(stage.eventFolder, stage.record.videoFile, "gpx");
    // The list is built before the loop starts, so both texts exist before the first file is
    // written. KML goes first; if GPX then fails, the new KML file stays in place and the message
    // tells of the failure.
    for (const auto& [path, text] :
         {std::pair{kml, traceKmlText(trace)}, std::pair{gpx, traceGpxText(trace)}}) {
        if (IoResult written = AtomicFile::replace(path, text); !written) {
            dialogs.showMessage(written.message);
            return;
        }
    }
    std::string message = "Stage trace written to\n" + kml + "\n" + gpx;
    if (trace.notesWithoutPosition > 0)
        message += "\n" + std::to_string(trace.notesWithoutPosition) +
                   " pace note(s) lie where the data has no position and were left out";
    dialogs.showMessage(message);
}

}  // namespace ralvio
