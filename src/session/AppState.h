#pragma once
// What the program knows, in named parts. One object, owned by main() and
// handed down; windows show it and never serve as its store.
#include "session/LayoutGeometry.h"
#include "session/MapAligning.h"
#include "session/NoteCursors.h"
#include "session/RoadBookCursor.h"
#include "session/ShellState.h"
#include "session/StageAvailability.h"
#include "session/StageSelection.h"
#include "session/StageSession.h"
#include "session/SyncToolsState.h"
#include "session/TransportState.h"
#include "session/TripMeterState.h"
#include "session/WindowReadiness.h"

namespace ralvio {

struct AppState {
    StageSelection selection;
    StageSession stage;
    TransportState transport;
    SyncToolsState sync;
    TripMeterState trip;
    NoteCursors notes;
    RoadBookCursor roadBook;
    LayoutGeometry layout;
    MapAligning mapAligning;
    StageAvailability available;
    WindowReadiness ready;
    ShellState shell;
};

}  // namespace ralvio
