#pragma once
// The main window's commands of the profile windows and the stage map: their
// icons (open or close; the map's "not available" icon tells so) and the Tools
// items "Align GPS plot to stage map", "Reset alignment GPS/map" and "Export
// altitude profile". Binds the windows to the transport and the dialogs.
#include <QObject>
#include <QString>

namespace ralvio {

struct AppState;

class MainWindow;
class ProfileWindow;
class StageMapWindow;
class Transport;
class UserDialogs;

class ViewsCommands : public QObject {
public:
    static constexpr const char* kNothingToExportMessage =
        "No altitude plot of stage available. Nothing exported";

    // Binds and offers the icons and menu items of `window`.
    ViewsCommands(AppState& state, MainWindow& window, Transport& transport, UserDialogs& dialogs,
                  ProfileWindow& speedProfile, ProfileWindow& altPlot, StageMapWindow& stageMap);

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

    AppState& state_;
    MainWindow& window_;
    UserDialogs& dialogs_;
    ProfileWindow& speedProfile_;
    ProfileWindow& altPlot_;
    StageMapWindow& stageMap_;
};

}  // namespace ralvio
