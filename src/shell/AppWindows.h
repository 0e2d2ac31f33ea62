#pragma once
// The program's eleven windows, created in their fixed order. The main
// window's start-up sequence runs before any other window exists.
#include <QStringList>
#include <functional>
#include <memory>

#include "notes/NotesWindow.h"
#include "playback/AppState.h"
#include "playback/Camera2Window.h"
#include "shell/LogoWindow.h"
#include "shell/MainWindow.h"
#include "views/AltPlotWindow.h"
#include "views/GPSWindow.h"
#include "views/OverViewWindow.h"
#include "views/RoadBookWindow.h"
#include "views/SpeedProfileWindow.h"
#include "views/StageMapWindow.h"
#include "views/Trip1Window.h"

namespace ralvio {

struct AppWindows {
    // Destroyed in reverse order; every window but the logo saves its placement then.
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TFrmSpeedProfile> speedProfile;
    std::unique_ptr<TFrmOverView> overView;
    std::unique_ptr<TFrmTorvaLogga> torvaLogga;
    std::unique_ptr<TFrmAltPlot> altPlot;
    std::unique_ptr<TFrmGPS> gps;
    std::unique_ptr<TFrmNotes> notes;
    std::unique_ptr<TFrmRoadBook> roadBook;
    std::unique_ptr<TFrmStageMap> stageMap;
    std::unique_ptr<TFrmTrip1> trip1;
    std::unique_ptr<TFrmCamera2> camera2;

    // objectNames in creation order.
    QStringList names() const;
};

// Creates the windows in order. `beforeStartUp` runs after the main window is
// built and before its start-up sequence (to set its hooks); `afterAll` once
// every window exists (to wire the subsystems together).
AppWindows createWindows(AppState& state, const QStringList& arguments,
                         const std::function<void(TForm1&)>& beforeStartUp = {},
                         const std::function<void(AppWindows&)>& afterAll = {});

}  // namespace ralvio
