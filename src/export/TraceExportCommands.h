#pragma once
// "Export stage trace" (Tools): the current stage as "<video name> trace.kml"
// (KML 2.2, for earth viewers) and "<video name> trace.gpx" (GPX 1.1, for GPS
// programs) in the event folder, each written whole or not at all; the message
// afterwards names both files.
#include <string>

#include "commands/CommandHost.h"

namespace ralvio {

class TraceExportCommands : public CommandSet {
public:
    static constexpr const char* kNoDataMessage = "No measured data for this stage. Nothing exported";
    static constexpr const char* kNoCoordinatesMessage = "No coordinates found. Nothing exported";

    // Binds and offers its menu item.
    explicit TraceExportCommands(CommandHost& host);

    void exportStageTrace();

    // The file the export of the stage with this video writes: "SS1.MPG", "kml"
    // -> "<event folder>/SS1 trace.kml" as a full path (an existing file in any letter case).
    static std::string traceFile(const std::string& eventFolder, const std::string& videoFile,
                                 const char* extension);

private:
    CommandHost& host_;
};

}  // namespace ralvio
