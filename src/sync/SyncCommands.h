#pragma once
// The video-to-data sync tools of the Tools menu and the main window: the
// live offset of ScrollBarSync, Set offset and Linearize, which store it in
// every record, Reset sync, which goes back to the recording times, and the
// sync fitted to several marked points (offset and drift). Everything that
// moves the record goes through the Transport; every rewrite of the records
// goes through one path and tells the instruments.
#include "commands/CommandHost.h"
#include "playback/Instrument.h"
#include "sync/VideoTimeRewrite.h"

namespace ralvio {

class StageLoader;
class Transport;

// Also an instrument, for the stage pick only: the marks' count in the menu goes with them.
class SyncCommands : public CommandSet, public Instrument {
public:
    // Binds and offers its menu items, buttons and the scroll bar.
    SyncCommands(CommandHost& host, Transport& transport, StageLoader& loader);

    void syncDataToVideo();
    // The scroll bar's position changed (by the user or by the program).
    void offsetMoved(int offsetMs);
    void setOffset();
    void linearize();
    void resetSync();
    void markSyncPoint();
    void fitSyncToMarks();

    void stagePicked() override { showMarkCount(); }

private:
    // The current stage's measured data is open with a current record; else the message.
    bool dataReady();
    // The tools are open on such a stage; else the message.
    bool toolsReady();
    // The current record's video time; nullopt after the message.
    std::optional<int32_t> currentVideoTime();
    // Through the open file; false after the message, the file as it was.
    bool rewrite(const VideoTimeRule& rule);
    // After a rewrite: the record matched afresh, the views redrawn, the bar at 0.
    void showRewritten();
    void barToZero();
    void showMarkCount();

    CommandHost& host_;
    AppState& state_;
    UserDialogs& dialogs_;
    Transport& transport_;
    StageLoader& loader_;
};

}  // namespace ralvio
