/*
 * Turns the display enumerators into text, with one lookup each for the main window's controls,
 * the other windows and the timers. The three functions share no state and do not call one
 * another, so they can be used in whatever order suits the caller. Each switch returns a literal
 * spelled exactly like its enumerator, and a value that matches no case ends at an empty string. A
 * new enumerator in the header therefore needs a case here as well, or its name comes back empty
 * with no other sign of trouble.
 */
#include "playback/PlaybackDisplay.h"

namespace ralvio {

// The pointer refers to a string literal, which lives as long as the program, so a caller may keep
// it and must not free it. Leaving out a default label lets a compiler that checks enum switches
// report an enumerator without a case.
const char* controlName(Control control) {
    switch (control) {
        case Control::BtnPlay:
            return "BtnPlay";
        case Control::BtnMinus100:
            return "BtnMinus100";
        case Control::BtnMinus10:
            return "BtnMinus10";
        case Control::BtnPlus10:
            return "BtnPlus10";
        case Control::BtnPlus100:
            return "BtnPlus100";
        case Control::BtnGoToStart:
            return "BtnGoToStart";
        case Control::BtnGoToPos:
            return "BtnGoToPos";
        case Control::GBEstimatedSpeedOfaWRC:
            return "GBEstimatedSpeedOfaWRC";
        case Control::LblSpeedEstimate:
            return "LblSpeedEstimate";
        case Control::LblThrottle:
            return "LblThrottle";
        case Control::ImgThrottleGreen:
            return "ImgThrottleGreen";
        case Control::ImgThrottleYellow:
            return "ImgThrottleYellow";
        // Spelled as the enumerator is. A lookup by object name compares the whole string, so this
        // text and the widget's name have to change together.
        case Control::ImgTrottleRed:
            return "ImgTrottleRed";
        case Control::LblTotTime1:
            return "LblTotTime1";
        case Control::LblTotTime:
            return "LblTotTime";
        case Control::ImgWRCpaceIn:
            return "ImgWRCpaceIn";
        case Control::ImgWRCpaceOut:
            return "ImgWRCpaceOut";
        case Control::Animate1:
            return "Animate1";
        case Control::ImgStart:
            return "ImgStart";
        case Control::ImgFF:
            return "ImgFF";
        case Control::ImgIntro:
            return "ImgIntro";
        case Control::ListBox1:
            return "ListBox1";
        case Control::ScrollBarSync:
            return "ScrollBarSync";
        case Control::BtnSetOffset:
            return "BtnSetOffset";
        case Control::BtnSetLinearize:
            return "BtnSetLinearize";
        case Control::LblSyncTime:
            return "LblSyncTime";
        case Control::LblAdvanceNoteCall:
            return "LblAdvanceNoteCall";
        case Control::ImgAdvance:
            return "ImgAdvance";
        case Control::ImgOverView:
            return "ImgOverView";
        case Control::ImgGoogle:
            return "ImgGoogle";
        case Control::ImgGoToGoogle:
            return "ImgGoToGoogle";
        case Control::ImgShowNotes:
            return "ImgShowNotes";
        case Control::ImgNotesSound:
            return "ImgNotesSound";
        case Control::ImgNotesSoundNo:
            return "ImgNotesSoundNo";
        case Control::ImgShowPrintedNotes:
            return "ImgShowPrintedNotes";
        case Control::ImgRoadBook:
            return "ImgRoadBook";
        case Control::ImgStageMap:
            return "ImgStageMap";
        case Control::ImgGPS:
            return "ImgGPS";
        case Control::ImgAltplot:
            return "ImgAltplot";
        case Control::ImgSpeedProfile:
            return "ImgSpeedProfile";
    }
    // Reached for a value that matches no case, such as an integer cast to Control. Returning ""
    // rather than a null pointer means the result can still initialise a std::string.
    return "";
}

// Same contract as controlName(): static text, and a case needed for each Window enumerator.
const char* windowName(Window window) {
    switch (window) {
        case Window::FrmStageMap:
            return "FrmStageMap";
        case Window::FrmAltPlot:
            return "FrmAltPlot";
        case Window::FrmSpeedProfile:
            return "FrmSpeedProfile";
        case Window::FrmGPS:
            return "FrmGPS";
        case Window::FrmNotes:
            return "FrmNotes";
        case Window::FrmRoadBook:
            return "FrmRoadBook";
        case Window::FrmTrip1:
            return "FrmTrip1";
        case Window::FrmCamera2:
            return "FrmCamera2";
        case Window::FrmTorvaLogga:
            return "FrmTorvaLogga";
    }
    // Window values without a case end here; the caller can detect them by the empty first
    // character.
    return "";
}

const char* timerName(Timer timer) {
    switch (timer) {
        case Timer::TimerUpdateRate:
            return "TimerUpdateRate";
        case Timer::TimerStartFF:
            return "TimerStartFF";
        case Timer::TimerPlaceTorvaLogga:
            return "TimerPlaceTorvaLogga";
    }
    // As in the other two lookups, an unmatched value gives "", not null.
    return "";
}

}  // namespace ralvio
