/*
 * Passes the text access, byte conversion and file reading and writing of NoteRecord on to the
 * shared FixedRecords helpers.
 */
#include "data/NoteRecord.h"

#include "common/FixedRecords.h"

namespace ralvio {

std::string NoteRecord::noteText() const {
    // A text of 255 characters fills the array and leaves no room for a terminator, so the length
    // byte must go along.
    return FixedRecords::getString(noteTextLength, noteTextChars, kTextCapacity);
}

void NoteRecord::setNoteText(std::string_view text) {
    FixedRecords::setString(noteTextLength, noteTextChars, kTextCapacity, text);
}

std::optional<NoteRecord> NoteRecord::decode(std::string_view bytes) {
    return FixedRecords::decode<NoteRecord>(bytes);
}

std::string NoteRecord::encode() const {
    return FixedRecords::encode(*this);
}

bool readNoteRecords(const std::string& path, std::vector<NoteRecord>& records) {
    return FixedRecords::readAll(path, records);
}

bool writeNoteRecords(const std::string& path, const std::vector<NoteRecord>& records) {
    return FixedRecords::writeAll(path, records);
}

}  // namespace ralvio
