#pragma once
// When a note falls due, and where the two note cursors (the notes window's
// and the calls') stand after the playback moved.
#include <cstdint>

#include "data/NoteRecord.h"
#include "session/NoteCursors.h"

namespace ralvio {

class NotesFile;

// The trip at which a note falls due: its wrcCallTrip at WRC pace, otherwise
// noteTrip less the advance distance.
int32_t dueTrip(const NoteRecord& note, bool wrcPace, int32_t advanceDistance);

// Places both cursor pairs for the position `currentTrip`. At WRC pace they
// start at the first note not reached yet; otherwise two records before the
// start of the last call passed, so that call is heard again. A file without
// records leaves them at record 0 with nothing due.
void resyncNoteCursors(const NotesFile& file, NoteCursors& cursors, bool wrcPace, int32_t currentTrip);

}  // namespace ralvio
