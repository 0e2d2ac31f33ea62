#include "notes/NoteCursorRules.h"

#include "data/NotesFile.h"

namespace ralvio {

int32_t dueTrip(const NoteRecord& note, bool wrcPace, int32_t advanceDistance) {
    if (wrcPace) return note.wrcCallTrip;
    const int64_t due = static_cast<int64_t>(note.noteTrip) - advanceDistance;
    // Trips far beyond any stage; saturate rather than wrap.
    if (due < INT32_MIN) return INT32_MIN;
    if (due > INT32_MAX) return INT32_MAX;
    return static_cast<int32_t>(due);
}

void resyncNoteCursors(const NotesFile& file, NoteCursors& c, bool wrcPace, int32_t currentTrip) {
    const int32_t n = file.count();
    NoteRecord r;
    auto dueOf = [&](int32_t i) {
        return file.read(i, r) ? dueTrip(r, wrcPace, c.noteAdvanceDistance) : NoteCursors::kNothingFurther;
    };
    auto place = [&c](int32_t index, int32_t trip) {
        c.notesShownIndex = c.noteCallIndex = index;
        c.notesShownTrip = c.noteCallTrip = trip;
    };
    if (n <= 0) {
        place(0, NoteCursors::kNothingFurther);
        return;
    }

    // The first note at or beyond the position (the last one when none is).
    int32_t k = n - 1;
    for (int32_t i = 0; i + 1 < n; ++i) {
        if (!file.read(i, r)) break;
        const int32_t trip = wrcPace ? r.noteTrip : dueTrip(r, false, c.noteAdvanceDistance);
        if (trip >= currentTrip) {
            k = i;
            break;
        }
    }
    if (wrcPace) {
        place(k, dueOf(k));
        return;
    }

    // Back to the first record of the last call passed: records of one call
    // share their wrcCallTrip.
    const int32_t j = k > 0 ? k - 1 : 0;
    int32_t s = j;
    if (file.read(j, r)) {
        const int32_t call = r.wrcCallTrip;
        while (s > 0 && file.read(s - 1, r) && r.wrcCallTrip == call) --s;
    }
    if (s - 2 >= 0)
        place(s - 2, dueOf(s - 1));
    else
        place(0, dueOf(n > 1 ? 1 : 0));
}

}  // namespace ralvio
