/*
 * Formats the hooks that carry values into log lines, keeping the latest reading and record aside
 * for direct checks.
 */
#include "support/RecordingInstrument.h"

#include "data/MeasuredDataRecord.h"

namespace ralvio::test {

void RecordingInstrument::dataOpened(const PlaybackPosition* atStart) {
    // A null position means the stage has no data; it clears the flag and logs "none" instead of
    // an index.
    dataOpen = atStart != nullptr;
    note(atStart ? "dataOpened " + std::to_string(atStart->dataIndex) : std::string("dataOpened none"));
}

void RecordingInstrument::notesOpened(int32_t currentTrip, bool atPlay) {
    note("notesOpened " + std::to_string(currentTrip) + (atPlay ? " play" : ""));
}

void RecordingInstrument::tripShown(const std::string& reading) {
    tripReading = reading;
    note("trip " + reading);
}

void RecordingInstrument::note(const std::string& what, const PlaybackPosition& at) {
    lastRecord = at.record;
    note(what + " " + std::to_string(at.dataIndex));
}

}  // namespace ralvio::test
