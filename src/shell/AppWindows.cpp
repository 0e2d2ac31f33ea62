/*
 * Gives the windows' object names by position; a window that does not exist yields an empty
 * string, so the later names keep their places in the list.
 */
#include "shell/AppWindows.h"

namespace ralvio {

QStringList AppWindows::names() const {
    const QWidget* all[] = {main.get(),     speedProfile.get(), overview.get(), logo.get(),
                            altPlot.get(),  gps.get(),          notes.get(),    roadBook.get(),
                            stageMap.get(), tripMeter.get(),    camera2.get()};
    QStringList result;
    for (const QWidget* w : all) result << (w ? w->objectName() : QString());
    return result;
}

}  // namespace ralvio
