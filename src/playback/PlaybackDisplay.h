#pragma once
// Everything the playback loop shows on the windows or asks of the user. The
// main window implements it (forwarding to the instrument windows), so the loop
// itself needs no widget and runs against a recording fake in the tests.
//
// Controls and windows are named as their objectName; controlName() and
// windowName() give that name, so an implementation may look them up with
// findChild().
#include <cstdint>
#include <string>

#include "playback/PlaybackState.h"

namespace ralvio {

struct MeasuredDataRecord;

// Controls of the main window that playback and stage loading show and hide.
enum class Control {
    BtnPlay,
    BtnMinus100,
    BtnMinus10,
    BtnPlus10,
    BtnPlus100,
    BtnGoToStart,
    BtnGoToPos,
    GBEstimatedSpeedOfaWRC,
    LblSpeedEstimate,
    LblThrottle,
    ImgThrottleGreen,
    ImgThrottleYellow,
    ImgTrottleRed,
    LblTotTime1,
    LblTotTime,
    ImgWRCpaceIn,   // shown: WRC-pace mode on
    ImgWRCpaceOut,  // shown: WRC-pace mode off
    Animate1,       // the video area
    ImgStart,       // start flag over the video (brought to the front when shown)
    ImgFF,          // flying-finish flag over the video (brought to the front when shown)
    ImgIntro,
    ListBox1,  // description list
    ScrollBarSync,
    BtnSetOffset,
    BtnSetLinearize,
    LblSyncTime,
    LblAdvanceNoteCall,
    ImgAdvance,
    // Availability icons of the icon bar.
    ImgOverView,
    ImgGoogle,
    ImgGoToGoogle,
    ImgShowNotes,
    ImgNotesSound,
    ImgNotesSoundNo,
    ImgShowPrintedNotes,
    ImgRoadBook,
    ImgStageMap,
    ImgGPS,
    ImgAltplot,
    ImgSpeedProfile,
};
const char* controlName(Control control);

// The windows besides the main window that playback shows, hides or asks about.
enum class Window {
    FrmStageMap,
    FrmAltPlot,
    FrmSpeedProfile,
    FrmGPS,
    FrmNotes,
    FrmRoadBook,
    FrmTrip1,
    FrmCamera2,
    FrmTorvaLogga,
};
const char* windowName(Window window);

enum class Timer {
    TimerUpdateRate,       // runs PlaybackController::timerTick at the update interval
    TimerStartFF,          // 100 ms; its expiry calls PlaybackController::flagTimerFired
    TimerPlaceTorvaLogga,  // the main window's logo timer
};
const char* timerName(Timer timer);

// The two profile windows, which share one drawing component.
enum class Profile { AltPlot, SpeedProfile };

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;
};

class PlaybackDisplay {
public:
    virtual ~PlaybackDisplay() = default;

    // --- Main window -------------------------------------------------------
    // BtnPlay's caption, playButtonCaption(state).
    virtual void setPlayCaption(PlayState state) = 0;
    virtual void setShown(Control control, bool shown) = 0;
    virtual bool isShown(Control control) const = 0;
    virtual void setTimerEnabled(Timer timer, bool enabled) = 0;
    virtual void setSpeedEstimate(const std::string& text) = 0;  // LblSpeedEstimate
    virtual void setTotalTime(const std::string& text) = 0;      // LblTotTime
    // Hint of the stage map, altitude plot and speed profile windows ("" clears it).
    virtual void setWindowHints(const std::string& hint) = 0;
    // Selected index of the stage list ComboBox1 (-1 when a text was typed into it).
    virtual int selectedStageIndex() const = 0;
    // Position of ScrollBarSync in milliseconds (-10000..10000).
    virtual int syncOffsetMs() const = 0;
    virtual Size mainClientSize() const = 0;
    // Geometry of Animate1 in the main window's client area.
    virtual void placeVideoArea(const Rect& area) = 0;
    virtual void focusMainWindow() = 0;
    // After a stage record is read: captions and stage list rebuilt from it.
    virtual void refreshCaptionsAndStageList() {}

    // --- Boxes ---------------------------------------------------------------
    virtual void showMessage(const std::string& text) = 0;
    // The answer, or defaultText when cancelled.
    virtual std::string inputBox(const std::string& caption, const std::string& prompt,
                                 const std::string& defaultText) = 0;

    // --- Windows -------------------------------------------------------------
    virtual bool isWindowShown(Window) const { return false; }
    // Shows the window and brings it to the front.
    virtual void showWindow(Window) {}
    virtual void hideWindow(Window) {}
    // The logo window at the main window's lower right corner, shown.
    virtual void placeAndShowLogo() {}

    // Trip meter: the reading LblTrip.
    virtual void setTripReading(const std::string& text) = 0;

    // Second camera window.
    virtual void setCamera2Caption(const std::string&) {}
    virtual Size camera2ClientSize() const { return {}; }
    virtual void placeCamera2VideoArea(const Rect&) {}
    virtual void setCamera2VideoShown(bool) {}

    // --- Instruments driven by the tick and by jumps ---------------------------
    virtual void drawRoadAhead() {}
    virtual void drawTrace() {}
    virtual void drawTraceProgress(int32_t /*dataIndex*/) {}
    // Red trail on the stage map, from where the pen stands to (x, y).
    virtual void extendStageMapTrail(int /*x*/, int /*y*/) {}
    virtual void drawProfile(Profile) {}
    virtual void drawProfileProgress(Profile, int32_t /*dataIndex*/) {}
    virtual void extendProfileTrail(Profile, int /*x*/, int /*y*/) {}
    virtual void updateGps(int32_t /*dataIndex*/, const MeasuredDataRecord&) {}

    // --- Notes and road book ----------------------------------------------------
    virtual void openNotesFile(const std::string& /*path*/) {}
    virtual void resyncNoteCursors() {}
    virtual void showDueNotes(int32_t /*trip*/) {}
    virtual void repaintNotes() {}
    virtual void callDueNotes(int32_t /*trip*/, bool /*wait*/) {}
    virtual void roadBookAdvance() {}
    virtual void roadBookRestart() {}
};

}  // namespace ralvio
