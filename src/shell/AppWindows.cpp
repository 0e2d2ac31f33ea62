#include "shell/AppWindows.h"

#include "platform/Dialogs.h"

namespace ralvio {

QStringList AppWindows::names() const {
    const QWidget* all[] = {form1.get(),    speedProfile.get(), overView.get(), torvaLogga.get(),
                            altPlot.get(),  gps.get(),          notes.get(),    roadBook.get(),
                            stageMap.get(), trip1.get(),        camera2.get()};
    QStringList result;
    for (const QWidget* w : all) result << (w ? w->objectName() : QString());
    return result;
}

AppWindows createWindows(AppState& state, const QStringList& arguments,
                         const std::function<void(TForm1&)>& beforeStartUp,
                         const std::function<void(AppWindows&)>& afterAll) {
    AppWindows w;
    w.form1 = std::make_unique<TForm1>(state);
    Dialogs::setParentWindow(w.form1.get());
    if (beforeStartUp) beforeStartUp(*w.form1);
    w.form1->formCreate(arguments);
    w.speedProfile = std::make_unique<TFrmSpeedProfile>(state);
    w.overView = std::make_unique<TFrmOverView>(state);
    w.torvaLogga = std::make_unique<TFrmTorvaLogga>();
    w.altPlot = std::make_unique<TFrmAltPlot>(state);
    w.gps = std::make_unique<TFrmGPS>(state);
    w.notes = std::make_unique<TFrmNotes>(state);
    w.roadBook = std::make_unique<TFrmRoadBook>(state);
    w.stageMap = std::make_unique<TFrmStageMap>(state);
    w.trip1 = std::make_unique<TFrmTrip1>(state);
    w.camera2 = std::make_unique<TFrmCamera2>(state);
    w.form1->setPeers({w.torvaLogga.get(), w.notes.get(), w.stageMap.get(), w.camera2.get()});
    if (afterAll) afterAll(w);
    return w;
}

}  // namespace ralvio
