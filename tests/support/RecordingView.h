#pragma once
// A MainWindowView that remembers what the playback and the stage loading
// showed on the main window, for tests without windows. Controls start hidden,
// timers off.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "playback/MainWindowView.h"

namespace ralvio::test {

class RecordingView : public MainWindowView {
public:
    // What the test sets up.
    QSize client{836, 520};

    // What the code under test did.
    std::string playCaption = "&Play";
    bool playButtonShown = true;
    bool dataControlsShown = false;
    std::optional<bool> wrcToggle;  // the picture shown; nullopt: none
    bool totalTimeShown = false;
    std::optional<ThrottleLamp> lamp;
    std::string speedEstimate, totalTime;
    std::optional<int> advanceBar;
    QRect videoArea;
    bool videoPictureShown = false;
    std::optional<Flag> flag;
    std::map<Flag, int> flagsShown;  // how often each flag came up
    bool tickTimer = false, flagTimer = false, logoTimer = false;
    std::optional<int> tickInterval;
    int logoShown = 0;
    StageAvailability available;
    std::optional<std::vector<std::string>> description;  // nullopt: the list is hidden
    std::optional<std::vector<std::string>> readMe;       // the last Read Me shown in the list
    std::optional<bool> insertDescriptionEnabled;
    int syncToolsHidden = 0;
    std::optional<int> syncOffset;
    bool syncToolsShown = false;  // shown and not hidden since
    std::optional<int> syncTime;  // LblSyncTime's value
    // Runs when showSyncOffset moves the bar, as the scroll bar's change event does.
    std::function<void(int)> syncBarMoved;
    std::optional<int> shownStage;  // the stage the list was last told to show selected
    // Calls that tests check the order of: "takeFocus", "showStageCaptions", "showLogo".
    std::vector<std::string> events;
    static constexpr int kToBottom = -1;
    std::optional<int> descriptionListHeight;  // the last height set; kToBottom: down to the bottom
    // The text editor's lines while it is open (a test edits them here), and
    // the save button's caption while it is shown.
    std::optional<std::vector<std::string>> editor;
    std::optional<std::string> saveButton;

    int eventCount(const std::string& event) const;

    void showPlayState(PlayState state) override { playCaption = playButtonCaption(state); }
    void showPlayButton(bool shown) override { playButtonShown = shown; }
    void showDataControls(bool shown) override { dataControlsShown = shown; }
    void showWrcPaceToggle(std::optional<bool> on) override { wrcToggle = on; }
    void showTotalTime(bool shown) override { totalTimeShown = shown; }
    void showThrottleLamp(std::optional<ThrottleLamp> l) override { lamp = l; }
    void showSpeed(const std::string& text) override { speedEstimate = text; }
    void showTotalTimeValue(const std::string& text) override { totalTime = text; }
    void showAdvanceBar(std::optional<int> width) override { advanceBar = width; }
    QSize clientSize() const override { return client; }
    void placeVideoArea(const QRect& area) override { videoArea = area; }
    void showVideoPicture() override { videoPictureShown = true; }
    void showFlag(std::optional<Flag> f) override;
    void runTickTimer(bool on) override { tickTimer = on; }
    void runFlagTimer(bool on) override { flagTimer = on; }
    void runLogoTimer(bool on) override { logoTimer = on; }
    void setTickInterval(int ms) override { tickInterval = ms; }
    void showLogo() override;
    void takeFocus() override { events.push_back("takeFocus"); }
    void showSelectedStage(int index) override { shownStage = index; }
    void setDescriptionListHeight(std::optional<int> height) override {
        descriptionListHeight = height.value_or(kToBottom);
    }
    void openTextEditor(const std::vector<std::string>& lines, const std::string& saveCaption) override {
        editor = lines;
        saveButton = saveCaption;
    }
    std::vector<std::string> textEditorLines() const override {
        return editor.value_or(std::vector<std::string>{});
    }
    void closeTextEditor() override {
        editor.reset();
        saveButton.reset();
    }
    void showStageCaptions() override { events.push_back("showStageCaptions"); }
    void showAvailability(const StageAvailability& a) override { available = a; }
    void showDescription(const std::vector<std::string>* lines) override;
    void showReadMe(const std::vector<std::string>& lines) override { readMe = lines; }
    void enableInsertDescription(bool enabled) override { insertDescriptionEnabled = enabled; }
    void hideSyncTools() override {
        ++syncToolsHidden;
        syncToolsShown = false;
        syncTime = 0;
    }
    void showSyncOffset(int ms) override;
    void showSyncTools() override { syncToolsShown = true; }
    void showSyncTime(int ms) override { syncTime = ms; }
    void focusPlayButton() override { events.push_back("focusPlayButton"); }
};

}  // namespace ralvio::test
