#pragma once
// A CommandHost that remembers what a command class bound and set, for tests
// of command classes without a main window: the test chooses an item or
// clicks an icon, and its handler runs. Dialogs and the view are recorded too;
// file picks are answered from a queue (empty, or a nullopt entry: cancelled).
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/CommandHost.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingView.h"

namespace ralvio::test {

class RecordingHost : public CommandHost {
public:
    explicit RecordingHost(AppState& state) : state_(state) {}

    RecordingDialogs recordedDialogs;
    RecordingView recordedView;
    std::map<MenuItem, bool> checks;
    std::map<MenuItem, std::string> captions;
    std::map<std::pair<Pictures::Icon, IconPicture>, std::string> hints;  // set after the offer
    std::deque<std::optional<std::string>> pickAnswers;
    std::vector<FilePick> picks;

    bool offered(MenuItem item) const { return items_.count(item) > 0; }
    bool offered(BarIcon icon) const { return icons_.count(key(icon)) > 0; }
    // Offered with a handler of its own.
    bool runs(MenuItem item) const { return offered(item) && items_.at(item); }
    bool runs(BarIcon icon) const { return offered(icon) && icons_.at(key(icon)); }
    std::size_t offeredItems() const { return items_.size(); }
    std::size_t offeredIcons() const { return icons_.size(); }

    // As the user chooses the item (a checkable item's tick is the test's to set first).
    void choose(MenuItem item) {
        ASSERT_TRUE(runs(item)) << "item " << static_cast<int>(item) << " runs nothing";
        items_.at(item)();
    }
    void click(WindowControl control) {
        ASSERT_TRUE(controls_.count(control) > 0)
            << "control " << static_cast<int>(control) << " runs nothing";
        controls_.at(control)();
    }
    void click(BarIcon icon) {
        ASSERT_TRUE(runs(icon)) << "icon " << static_cast<int>(icon.slot) << " runs nothing";
        icons_.at(key(icon))();
    }
    // As the user clicks a sync button, or drags the bar to `ms` (the bar's change event runs
    // only when the position changes).
    void click(SyncToolButton button) {
        ASSERT_TRUE(buttons_.count(button) && buttons_.at(button)) << "sync button runs nothing";
        buttons_.at(button)();
    }
    void moveSyncBar(int ms) { recordedView.showSyncOffset(ms); }

    std::string hint(BarIcon icon) const {
        const auto it = hints.find(key(icon));
        return it == hints.end() ? std::string() : it->second;
    }

    void bind(MenuItem item, Handler handler) override {
        EXPECT_FALSE(offered(item)) << "item " << static_cast<int>(item) << " bound twice";
        items_[item] = std::move(handler);
    }
    bool isChecked(MenuItem item) const override {
        const auto it = checks.find(item);
        return it != checks.end() && it->second;
    }
    void setChecked(MenuItem item, bool checked) override { checks[item] = checked; }
    void setCaption(MenuItem item, const std::string& caption) override { captions[item] = caption; }
    void bind(WindowControl control, Handler handler) override {
        EXPECT_EQ(controls_.count(control), 0u) << "control " << static_cast<int>(control) << " bound twice";
        controls_[control] = std::move(handler);
    }
    void bind(BarIcon icon, Handler handler) override {
        EXPECT_FALSE(offered(icon)) << "icon " << static_cast<int>(icon.slot) << " bound twice";
        icons_[key(icon)] = std::move(handler);
    }
    void setHint(BarIcon icon, const std::string& hint) override { hints[key(icon)] = hint; }
    void bind(SyncToolButton button, Handler handler) override {
        EXPECT_FALSE(buttons_.count(button)) << "sync button bound twice";
        buttons_[button] = std::move(handler);
    }
    void bindSyncBar(std::function<void(int)> moved) override {
        EXPECT_FALSE(recordedView.syncBarMoved) << "sync bar bound twice";
        recordedView.syncBarMoved = std::move(moved);
    }
    UserDialogs& dialogs() override { return recordedDialogs; }
    std::optional<std::string> pickFile(const FilePick& pick) override {
        picks.push_back(pick);
        if (pickAnswers.empty()) return std::nullopt;
        std::optional<std::string> answer = pickAnswers.front();
        pickAnswers.pop_front();
        return answer;
    }
    AppState& state() override { return state_; }
    MainWindowView& view() override { return recordedView; }

private:
    static std::pair<Pictures::Icon, IconPicture> key(BarIcon icon) { return {icon.slot, icon.picture}; }

    AppState& state_;
    std::map<WindowControl, Handler> controls_;
    std::map<MenuItem, Handler> items_;
    std::map<std::pair<Pictures::Icon, IconPicture>, Handler> icons_;
    std::map<SyncToolButton, Handler> buttons_;
};

}  // namespace ralvio::test
