/*
 * Maps the record's two length-prefixed texts and its whole byte image onto the shared
 * FixedRecords helpers.
 */
#include "notes/SoundDefinitionRecord.h"

#include "common/FixedRecords.h"

namespace ralvio {

std::string SoundDefinitionRecord::soundWord() const {
    return FixedRecords::getString(soundWordLength, soundWordChars, kTextCapacity);
}

// The length is a single byte and the array holds 255 characters, so a text of 300 is stored as
// 255.
void SoundDefinitionRecord::setSoundWord(std::string_view text) {
    FixedRecords::setString(soundWordLength, soundWordChars, kTextCapacity, text);
}

std::string SoundDefinitionRecord::wavFile() const {
    return FixedRecords::getString(wavFileLength, wavFileChars, kTextCapacity);
}

void SoundDefinitionRecord::setWavFile(std::string_view text) {
    FixedRecords::setString(wavFileLength, wavFileChars, kTextCapacity, text);
}

// The result may be dereferenced untested only when at least kSize bytes go in, as
// SoundLibrary::findDefinition does.
std::optional<SoundDefinitionRecord> SoundDefinitionRecord::decode(std::string_view bytes) {
    return FixedRecords::decode<SoundDefinitionRecord>(bytes);
}

// Takes the struct itself, whose size and offsets the header's static_asserts pin to the file
// layout.
std::string SoundDefinitionRecord::encode() const {
    return FixedRecords::encode(*this);
}

bool readSoundDefinitions(const std::string& path, std::vector<SoundDefinitionRecord>& records) {
    return FixedRecords::readAll(path, records);
}

bool writeSoundDefinitions(const std::string& path, const std::vector<SoundDefinitionRecord>& records) {
    return FixedRecords::writeAll(path, records);
}

}  // namespace ralvio
