/*
 * Turns calls into map entries and text lines that tests compare literally, so the wording and
 * spacing of each event string is part of the contract with those tests. State queries read the
 * maps without adding entries, and a missing key counts as off, hidden or closed.
 */
#include "support/RecordingDisplay.h"

#include <algorithm>

#include "data/MeasuredDataRecord.h"

namespace ralvio::test {

namespace {
// Every profile other than AltPlot is logged as "speedProfile".
const char* profileName(Profile p) {
    return p == Profile::AltPlot ? "altPlot" : "speedProfile";
}
}  // namespace

bool RecordingDisplay::timerOn(Timer t) const {
    auto it = timers.find(t);
    return it != timers.end() && it->second;
}

int RecordingDisplay::eventCount(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

void RecordingDisplay::setShown(Control control, bool on) {
    shown[control] = on;
    // Counts each call that switches the control on, even when it was on already; switching off
    // leaves the count alone.
    if (on) ++shownCount[control];
}

bool RecordingDisplay::isShown(Control control) const {
    auto it = shown.find(control);
    return it != shown.end() && it->second;
}

std::string RecordingDisplay::inputBox(const std::string& caption, const std::string& prompt,
                                       const std::string& defaultText) {
    // Recorded before the answer is looked up, so a cancelled box is listed as well.
    inputBoxes.push_back({caption, prompt, defaultText});
    if (inputAnswers.empty()) return defaultText;
    std::optional<std::string> answer = inputAnswers.front();
    inputAnswers.pop_front();
    // An empty string in the queue is a real answer and is returned as such; only nullopt falls
    // back to the default.
    return answer ? *answer : defaultText;
}

bool RecordingDisplay::isWindowShown(Window window) const {
    auto it = windows.find(window);
    return it != windows.end() && it->second;
}

void RecordingDisplay::showWindow(Window window) {
    windows[window] = true;
    events.push_back(std::string("showWindow ") + windowName(window));
}

void RecordingDisplay::placeAndShowLogo() {
    // The logo shares the window map, so isWindowShown() reports it open afterwards, but the event
    // differs from the one showWindow() would log.
    windows[Window::FrmTorvaLogga] = true;
    events.push_back("placeAndShowLogo");
}

void RecordingDisplay::extendStageMapTrail(int x, int y) {
    events.push_back("mapTrail " + std::to_string(x) + " " + std::to_string(y));
}

void RecordingDisplay::drawProfile(Profile p) {
    events.push_back(std::string("drawProfile ") + profileName(p));
}

void RecordingDisplay::drawProfileProgress(Profile p, int32_t i) {
    events.push_back(std::string("drawProfileProgress ") + profileName(p) + " " + std::to_string(i));
}

void RecordingDisplay::extendProfileTrail(Profile p, int x, int y) {
    // The profile name comes first here, without a space: "altPlotTrail 3 4".
    events.push_back(std::string(profileName(p)) + "Trail " + std::to_string(x) + " " + std::to_string(y));
}

void RecordingDisplay::updateGps(int32_t i, const MeasuredDataRecord& record) {
    events.push_back("updateGps " + std::to_string(i) + " " + record.gpsText());
}

// The wait flag is always spelled out, so a test must expect either "callDueNotes 120 wait" or
// "callDueNotes 120 nowait".
void RecordingDisplay::callDueNotes(int32_t trip, bool wait) {
    events.push_back("callDueNotes " + std::to_string(trip) + (wait ? " wait" : " nowait"));
}

}  // namespace ralvio::test
