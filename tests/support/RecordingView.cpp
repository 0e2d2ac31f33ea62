#include "support/RecordingView.h"

#include <algorithm>

namespace ralvio::test {

int RecordingView::eventCount(const std::string& event) const {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

void RecordingView::showFlag(std::optional<Flag> f) {
    flag = f;
    // Hiding the flag with nullopt changes no count.
    if (f) ++flagsShown[*f];
}

void RecordingView::showLogo() {
    ++logoShown;
    events.push_back("showLogo");
}

void RecordingView::showDescription(const std::vector<std::string>* lines) {
    // A null pointer hides the list, while an empty vector is kept as a shown list without lines.
    if (lines)
        description = *lines;
    else
        description.reset();
}

// The bar starts at 0; only a change of its position is an event.
void RecordingView::showSyncOffset(int ms) {
    const bool moved = syncOffset.value_or(0) != ms;
    syncOffset = ms;
    if (moved && syncBarMoved) syncBarMoved(ms);
}

}  // namespace ralvio::test
