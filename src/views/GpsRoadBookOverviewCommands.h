#pragma once
// The main window's icons of the GPS coordinates, road book and overview
// windows: each opens and closes its window, and its "not available" picture
// says why there is nothing to show. The icons' hints say what a click does
// next, also when the window was closed some other way.
#include "commands/CommandHost.h"

namespace ralvio {

class GpsWindow;
class OverviewWindow;
class RoadBookWindow;

class GpsRoadBookOverviewCommands : public CommandSet {
public:
    static constexpr const char* kNoGpsMessage = "No GPS coordinates available";
    static constexpr const char* kHideGpsHint = "Hide GPS data for current position";
    static constexpr const char* kNoRoadBookMessage = "No road book information available";
    static constexpr const char* kHideRoadBookHint = "Hide road book information for stage";
    static constexpr const char* kViewRoadBookHint = "View road book information for stage";
    static constexpr const char* kHideOverviewHint = "Hide over view map of stages";
    static constexpr const char* kViewOverviewHint = "View an over view map of stages";

    // Binds and offers the six icons.
    GpsRoadBookOverviewCommands(CommandHost& host, GpsWindow& gps, RoadBookWindow& roadBook,
                                OverviewWindow& overview);

    void gpsClicked();       // ImgGPS
    void gpsNoClicked();     // ImgGPSNo
    void roadBookClicked();  // ImgRoadBook
    void roadBookNoClicked();
    void overviewClicked();  // ImgOverView and ImgOverViewNo

private:
    CommandHost& host_;
    AppState& state_;
    GpsWindow& gps_;
    RoadBookWindow& roadBook_;
    OverviewWindow& overview_;
};

}  // namespace ralvio
