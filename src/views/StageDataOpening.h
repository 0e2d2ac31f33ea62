#pragma once
// A profile or the map opened before the first Play reads the stage's measured
// data afresh: the file opened, the time table rebuilt, the current record at
// the stage start.

namespace ralvio {

struct AppState;

class UserDialogs;

// Does that while the play button reads "&Play"; otherwise nothing. False
// (after the message) when the file cannot be opened: the caller stops.
bool openStageDataBeforePlay(AppState& state, UserDialogs& dialogs);

}  // namespace ralvio
