#pragma once
// The program's eleven windows in their creation order. Destroyed in reverse
// order; every window but the logo saves its placement then.
#include <QStringList>
#include <memory>

#include "notes/NotesWindow.h"
#include "shell/LogoWindow.h"
#include "shell/MainWindow.h"
#include "views/GpsWindow.h"
#include "views/OverviewWindow.h"
#include "views/ProfileWindow.h"
#include "views/RoadBookWindow.h"
#include "views/SecondCameraWindow.h"
#include "views/StageMapWindow.h"
#include "views/TripMeterWindow.h"

namespace ralvio {

struct AppWindows {
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<ProfileWindow> speedProfile;
    std::unique_ptr<OverviewWindow> overview;
    std::unique_ptr<LogoWindow> logo;
    std::unique_ptr<ProfileWindow> altPlot;
    std::unique_ptr<GpsWindow> gps;
    std::unique_ptr<NotesWindow> notes;
    std::unique_ptr<RoadBookWindow> roadBook;
    std::unique_ptr<StageMapWindow> stageMap;
    std::unique_ptr<TripMeterWindow> tripMeter;
    std::unique_ptr<SecondCameraWindow> camera2;

    // objectNames in creation order.
    QStringList names() const;
};

}  // namespace ralvio
