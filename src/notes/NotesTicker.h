#pragma once
// The running line of the notes window: the notes are appended as the trip
// reaches them, and the oldest characters drop off at the left when the line
// outgrows the window. Text is kept as the notes file's Windows-1252 bytes.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "session/NoteCursors.h"

namespace ralvio {

class NotesFile;

class NotesTicker {
public:
    // Width in pixels of a caption as the window's label would show it.
    using WidthOf = std::function<int(std::string_view caption)>;
    // Room left free at the window's right edge.
    static constexpr int kRightMargin = 10;

    const std::string& caption() const { return caption_; }
    void clear() { caption_.clear(); }

    // Appends every note due at `trip`, from the shown cursor on, and moves that
    // cursor to the first note not shown. Reads one record ahead, so the file's
    // last record is never shown. False when nothing was looked at: the trip is
    // below the cursor's due trip, or there is no record at the cursor.
    bool showDue(const NotesFile& file, NoteCursors& cursors, bool wrcPace, int32_t trip);

    // Drops characters at the left until the label, at `labelLeft`, ends within
    // kRightMargin of `clientWidth`.
    void fit(int labelLeft, int clientWidth, const WidthOf& widthOf);

private:
    std::string caption_;
};

}  // namespace ralvio

namespace ralvio {

// The ticker's font follows the window's height: 80 % of the client height for
// its size and 10 % for its top, of the height before a resize takes effect.
struct TickerFont {
    int pixelSize;
    int top;
};
TickerFont tickerFontFor(int clientHeight);

}  // namespace ralvio
