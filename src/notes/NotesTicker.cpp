#include "notes/NotesTicker.h"

#include <string>

#include "common/Numbers.h"
#include "data/NotesFile.h"
#include "notes/NoteCodes.h"
#include "notes/NoteCursorRules.h"

namespace ralvio {

namespace {

// A number note as shown: long distances lose their 900000.
std::string numberText(std::string text) {
    if (!text.empty()) {
        const int32_t value = DigitsToInt(text);
        if (value >= NoteCodes::kLongNumberBase) text = std::to_string(value - NoteCodes::kLongNumberBase);
    }
    return " " + text + " ";
}

}  // namespace

bool NotesTicker::showDue(const NotesFile& file, NoteCursors& c, bool wrcPace, int32_t trip) {
    if (trip < c.notesShownTrip) return false;
    NoteRecord held;
    int32_t i = c.notesShownIndex;
    if (!file.read(i, held)) return false;
    int32_t due = dueTrip(held, wrcPace, c.noteAdvanceDistance);
    int32_t previousCode = held.noteCode;
    ++i;

    NoteRecord next;
    while (trip >= due && file.read(i, next)) {
        const int32_t code = held.noteCode;
        if (NoteCodes::hiddenInTicker(code)) {
            // not shown
        } else if (NoteCodes::isNumber(code)) {
            caption_ += numberText(held.noteText());
        } else {
            std::string text = held.noteText();
            if (previousCode == NoteCodes::kJoin) text.erase(0, text.find_first_not_of(' '));
            caption_ += text;
            previousCode = code;
        }
        held = next;
        due = dueTrip(held, wrcPace, c.noteAdvanceDistance);
        ++i;
    }
    c.notesShownTrip = due;
    c.notesShownIndex = i - 1;
    return true;
}

void NotesTicker::fit(int labelLeft, int clientWidth, const WidthOf& widthOf) {
    const int64_t room = static_cast<int64_t>(clientWidth) - kRightMargin - labelLeft;
    if (caption_.empty() || widthOf(caption_) <= room) return;
    // Dropping one character at a time from the left; the width only shrinks
    // as characters go, so the first length that fits is found by halving.
    std::size_t lo = 1, hi = caption_.size();  // dropping hi characters always fits (empty)
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (widthOf(std::string_view(caption_).substr(mid)) <= room)
            hi = mid;
        else
            lo = mid + 1;
    }
    caption_.erase(0, lo);
}

}  // namespace ralvio

namespace ralvio {

TickerFont tickerFontFor(int clientHeight) {
    return {Round(clientHeight * 8 / 10.0), Round(clientHeight / 10.0)};
}

}  // namespace ralvio
