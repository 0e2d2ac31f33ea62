#pragma once
// The main window as the playback, the stage loading and the commands see it,
// in their own terms. The main window implements it on its controls; tests
// record it.
#include <QRect>
#include <QSize>
#include <optional>
#include <string>
#include <vector>

#include "playback/Readouts.h"
#include "session/StageAvailability.h"
#include "session/TransportState.h"

namespace ralvio {

// The flag pictures shown over the video area.
enum class Flag { Start, FlyingFinish };

class MainWindowView {
public:
    virtual ~MainWindowView() = default;

    // --- Playback controls ---------------------------------------------------------
    virtual void showPlayState(PlayState state) = 0;  // the play button's caption
    virtual void showPlayButton(bool shown) = 0;
    // Jump buttons, the speed group, "Throttle" and the total time (all or none).
    virtual void showDataControls(bool shown) = 0;
    // The WRC-pace toggle showing the mode; nullopt hides both of its pictures.
    virtual void showWrcPaceToggle(std::optional<bool> on) = 0;
    virtual void showTotalTime(bool shown) = 0;
    // The lamp lit; nullopt: none.
    virtual void showThrottleLamp(std::optional<ThrottleLamp> lamp) = 0;
    virtual void showSpeed(const std::string& text) = 0;
    virtual void showTotalTimeValue(const std::string& text) = 0;
    // The note calls' advance bar with its caption; nullopt hides both.
    virtual void showAdvanceBar(std::optional<int> width) = 0;

    // --- Video area --------------------------------------------------------------
    virtual QSize clientSize() const = 0;
    virtual void placeVideoArea(const QRect& area) = 0;
    // The video shows in its area; the intro picture is gone.
    virtual void showVideoPicture() = 0;
    // A flag over the video, which is hidden meanwhile; nullopt: the video again.
    virtual void showFlag(std::optional<Flag> flag) = 0;

    // --- Timers and the rest of the window ---------------------------------------------
    virtual void runTickTimer(bool on) = 0;    // TimerUpdateRate
    virtual void runFlagTimer(bool on) = 0;    // TimerStartFF
    virtual void runLogoTimer(bool on) = 0;    // TimerPlaceTorvaLogga
    virtual void setTickInterval(int ms) = 0;  // TimerUpdateRate's, running or not
    virtual void showLogo() = 0;               // placed at the lower right corner
    virtual void takeFocus() = 0;

    // --- Stage list and loading --------------------------------------------------------
    // The stage list shows the selected stage (StageSelection), without running the pick's handler.
    virtual void showSelectedStage(int index) = 0;
    // After a stage record was read: menu captions, window caption, stage list.
    virtual void showStageCaptions() = 0;
    virtual void showAvailability(const StageAvailability& available) = 0;
    // The description list with these lines (Windows-1252); nullptr hides it.
    virtual void showDescription(const std::vector<std::string>* lines) = 0;
    // The description list with the Read Me's lines (Windows-1252), down to the
    // bottom of the window.
    virtual void showReadMe(const std::vector<std::string>& lines) = 0;
    // The description list's height; nullopt: down to the bottom of the window.
    virtual void setDescriptionListHeight(std::optional<int> height) = 0;
    // The text editor over the description list with these lines (Windows-1252),
    // and BtnSync shown as its save button with `saveCaption`.
    virtual void openTextEditor(const std::vector<std::string>& lines, const std::string& saveCaption) = 0;
    // The editor's lines as they stand (Windows-1252); none while it is closed.
    virtual std::vector<std::string> textEditorLines() const = 0;
    // The editor gone, BtnSync hidden.
    virtual void closeTextEditor() = 0;
    // "Insert new description", once a command offers it.
    virtual void enableInsertDescription(bool enabled) = 0;
    // The sync tools hidden, their caption "0"; the scroll bar at the offset.
    virtual void hideSyncTools() = 0;
    virtual void showSyncOffset(int ms) = 0;
    // ScrollBarSync, BtnSetOffset, BtnSetLinearize and LblSyncTime shown.
    virtual void showSyncTools() = 0;
    // LblSyncTime: the offset in ms.
    virtual void showSyncTime(int ms) = 0;
    virtual void focusPlayButton() = 0;
};

}  // namespace ralvio
