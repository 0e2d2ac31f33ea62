#pragma once
// Whether a window that follows the playback may draw yet. Each of these windows
// shows its flag in its hidden label LblMode ("Start" / "Running").
namespace ralvio {

struct WindowReadiness {
    bool speedProfile = false;
    bool altPlot = false;
    bool stageMap = false;  // released by the start-up timer once the first stage shows
    bool gps = false;
    bool notes = false;
};

}  // namespace ralvio
