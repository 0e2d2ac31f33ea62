#pragma once
// Which windows are open, and whether the program is closing. Windows report
// their own showing and hiding here; decisions read it from here.
namespace ralvio {

struct WindowsShown {
    bool stageMap = false;
    bool altPlot = false;
    bool speedProfile = false;
    bool gps = false;
    bool notes = false;
    bool roadBook = false;
    bool overview = false;
    bool tripMeter = false;
    bool camera2 = false;
    bool logo = false;
};

struct ShellState {
    WindowsShown shown;
    bool closing = false;  // the main window is closing: no more layout
};

}  // namespace ralvio
