/*
 * Tests set the input members, run the code under test against the two interfaces and then read
 * the public members back. Values such as the trip reading keep just the latest text, messages and
 * input boxes pile up in vectors, and drawing, notes and road-book hooks become lines in one event
 * list that preserves their order. Queries such as isShown() and selectedStageIndex() answer from
 * the same members, so the code under test also sees the effect of its own earlier calls.
 */
#pragma once
// A PlaybackDisplay and StageView that remembers what was shown and asked, for
// tests of the playback loop and of stage loading. Controls start hidden,
// windows closed, timers off. Input boxes are answered from a queue; an empty
// queue (or a nullopt entry) cancels, which returns the box's default.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "playback/PlaybackDisplay.h"
#include "playback/StageLoader.h"

namespace ralvio::test {

// One set of members serves both bases: a stage picked through selectStage() is the one
// selectedStageIndex() returns next.
class RecordingDisplay : public PlaybackDisplay, public StageView {
public:
    struct InputBox {
        std::string caption, prompt, defaultText;
    };

    // What the test sets up.
    int selectedIndex = 0;
    int syncOffset = 0;
    Size client{836, 520};
    Size camera2Client{427, 299};
    // Consumed from the front, one entry per input box, so the answers must be queued in the order
    // the boxes come up.
    std::deque<std::optional<std::string>> inputAnswers;
    // Changes the map without logging an event, so a test can start with a window open and still
    // compare events from an empty list.
    void setWindowShown(Window w, bool shown) { windows[w] = shown; }

    // What the code under test did.
    std::string playCaption = "&Play";
    // A control that was never set has no entry here. Use isShown() to read it, since at() would
    // throw for a missing key and operator[] would add one.
    std::map<Control, bool> shown;
    std::map<Window, bool> windows;
    // Holds the last requested state, not how often a timer was started; timerOn() reads it.
    std::map<Timer, bool> timers;
    std::string speedEstimate, totalTime, tripReading, camera2Caption, hints, syncTimeCaption;
    Rect videoArea, camera2VideoArea;
    std::vector<std::string> messages;
    std::vector<InputBox> inputBoxes;
    std::vector<std::string> descriptionLines;
    // Stays nullopt until the first call, which lets a test tell "never set" from "set to false".
    std::optional<bool> insertDescriptionEnabled;
    // Likewise nullopt until set, so a position of 0 can be told from no call at all.
    std::optional<int> syncPosition;
    // Calls of the instrument, notes and road-book hooks, in order ("drawRoadAhead",
    // "mapTrail 3 4", "showDueNotes 120", "callDueNotes 120 wait", ...).
    std::vector<std::string> events;
    // How often a control was switched on (flags shown, lamps lit).
    std::map<Control, int> shownCount;

    bool timerOn(Timer t) const;
    // Matches whole lines: "mapTrail 3 4" is counted, while "mapTrail" alone finds nothing.
    int eventCount(const std::string& event) const;
    // Empties the event list only; shown counts, messages and input boxes carry on from before.
    void clearEvents() { events.clear(); }

    // PlaybackDisplay
    void setPlayCaption(PlayState state) override { playCaption = playButtonCaption(state); }
    void setShown(Control control, bool on) override;
    bool isShown(Control control) const override;
    // No event is logged, so the order of timer changes relative to the drawing hooks can't be
    // checked.
    void setTimerEnabled(Timer timer, bool enabled) override { timers[timer] = enabled; }
    void setSpeedEstimate(const std::string& text) override { speedEstimate = text; }
    void setTotalTime(const std::string& text) override { totalTime = text; }
    void setWindowHints(const std::string& hint) override { hints = hint; }
    int selectedStageIndex() const override { return selectedIndex; }
    int syncOffsetMs() const override { return syncOffset; }
    Size mainClientSize() const override { return client; }
    void placeVideoArea(const Rect& area) override { videoArea = area; }
    void focusMainWindow() override { events.push_back("focusMainWindow"); }
    void refreshCaptionsAndStageList() override { events.push_back("refreshCaptions"); }
    void showMessage(const std::string& text) override { messages.push_back(text); }
    std::string inputBox(const std::string& caption, const std::string& prompt,
                         const std::string& defaultText) override;
    bool isWindowShown(Window window) const override;
    void showWindow(Window window) override;
    // Unlike showWindow(), this leaves no event; a test sees the closing only through
    // isWindowShown().
    void hideWindow(Window window) override { windows[window] = false; }
    void placeAndShowLogo() override;
    void setTripReading(const std::string& text) override { tripReading = text; }
    void setCamera2Caption(const std::string& text) override { camera2Caption = text; }
    Size camera2ClientSize() const override { return camera2Client; }
    void placeCamera2VideoArea(const Rect& area) override { camera2VideoArea = area; }
    // The call is accepted and dropped, so nothing about it can be asserted.
    void setCamera2VideoShown(bool) override {}
    void drawRoadAhead() override { events.push_back("drawRoadAhead"); }
    void drawTrace() override { events.push_back("drawTrace"); }
    void drawTraceProgress(int32_t i) override { events.push_back("drawTraceProgress " + std::to_string(i)); }
    void extendStageMapTrail(int x, int y) override;
    void drawProfile(Profile p) override;
    void drawProfileProgress(Profile p, int32_t i) override;
    void extendProfileTrail(Profile p, int x, int y) override;
    void updateGps(int32_t i, const MeasuredDataRecord& record) override;
    void openNotesFile(const std::string& path) override { events.push_back("openNotes " + path); }
    void resyncNoteCursors() override { events.push_back("resyncNoteCursors"); }
    void showDueNotes(int32_t trip) override { events.push_back("showDueNotes " + std::to_string(trip)); }
    void repaintNotes() override { events.push_back("repaintNotes"); }
    void callDueNotes(int32_t trip, bool wait) override;
    void roadBookAdvance() override { events.push_back("roadBookAdvance"); }
    void roadBookRestart() override { events.push_back("roadBookRestart"); }

    // StageView
    void selectStage(int index) override { selectedIndex = index; }
    // Replaces the earlier lines rather than adding to them.
    void setDescriptionLines(const std::vector<std::string>& lines) override { descriptionLines = lines; }
    void setInsertDescriptionEnabled(bool enabled) override { insertDescriptionEnabled = enabled; }
    void setSyncTimeCaption(const std::string& text) override { syncTimeCaption = text; }
    void setSyncPosition(int ms) override { syncPosition = ms; }
    // Only the request is logged; no sound library is looked at.
    void checkSoundLibrary() override { events.push_back("checkSoundLibrary"); }
};

}  // namespace ralvio::test
