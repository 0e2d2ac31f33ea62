#pragma once
// The main window's commands of the profile windows and the stage map: their
// icons (open or close; the map's "not available" icon tells so) and the Tools
// items "Align GPS plot to stage map", "Reset alignment GPS/map" and "Export
// altitude profile". Binds the windows to the transport and the dialogs.
#include "commands/CommandHost.h"

namespace ralvio {

class ProfileWindow;
class StageMapWindow;
class Transport;

class ViewsCommands : public CommandSet {
public:
    static constexpr const char* kNothingToExportMessage =
        "No altitude plot of stage available. Nothing exported";

    // Binds and offers its icons and menu items.
    ViewsCommands(CommandHost& host, Transport& transport, ProfileWindow& speedProfile,
                  ProfileWindow& altPlot, StageMapWindow& stageMap);

    void speedProfileClicked();
    void altPlotClicked();
    void stageMapClicked();
    void stageMapNoClicked();
    void alignGpsPlotToStageMap();
    void resetAlignmentGpsMap();
    void exportAltitudeProfile();

private:
    void openOrCloseProfile(ProfileWindow& profile);
    void storeStageRecord();
    void showAvailability();

    CommandHost& host_;
    AppState& state_;
    UserDialogs& dialogs_;
    ProfileWindow& speedProfile_;
    ProfileWindow& altPlot_;
    StageMapWindow& stageMap_;
};

}  // namespace ralvio
