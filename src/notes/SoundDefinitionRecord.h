#pragma once
// One record of a sound definition file ("Ralvio.RND" for the notes,
// "SNDSYS.RND" for the system words) in the sound library: which part of which
// wav file speaks a word. Headerless, little-endian, 524 bytes a record; the
// struct is the file layout itself (every field naturally aligned).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ralvio {

struct SoundDefinitionRecord {
    //  off size type   unit  field
    int32_t soundCode = 0;        //   0    4 i32    -     noteCode a note must carry; 0 for system words
    uint8_t soundWordLength = 0;  //   4    1 u8     -     length of soundWord (capacity 255)
    char soundWordChars[255]{};   //   5  255 chars  -     word the converted, trimmed note text must equal
    uint8_t wavFileLength = 0;    // 260    1 u8     -     length of wavFile (capacity 255)
    char wavFileChars[255]{};     // 261  255 chars  -     wav file name, relative to the sound library folder
    int32_t clipStartMs = 0;      // 516    4 i32    ms    start of the part of the wav file to play
    int32_t clipEndMs = 0;        // 520    4 i32    ms    end of that part

    static constexpr std::size_t kSize = 524;
    static constexpr std::size_t kTextCapacity = 255;

    std::string soundWord() const;
    void setSoundWord(std::string_view text);  // cut at the capacity
    std::string wavFile() const;
    void setWavFile(std::string_view text);  // cut at the capacity

    // Bytes of one record; nullopt when fewer than kSize bytes are given.
    static std::optional<SoundDefinitionRecord> decode(std::string_view bytes);
    std::string encode() const;
};

// Every whole record of a definition file; a partial record at the end is ignored.
bool readSoundDefinitions(const std::string& path, std::vector<SoundDefinitionRecord>& records);
bool writeSoundDefinitions(const std::string& path, const std::vector<SoundDefinitionRecord>& records);

static_assert(std::endian::native == std::endian::little, "record files are little-endian");
static_assert(sizeof(SoundDefinitionRecord) == SoundDefinitionRecord::kSize);
static_assert(offsetof(SoundDefinitionRecord, soundWordLength) == 4);
static_assert(offsetof(SoundDefinitionRecord, wavFileLength) == 260);
static_assert(offsetof(SoundDefinitionRecord, clipStartMs) == 516);
static_assert(offsetof(SoundDefinitionRecord, clipEndMs) == 520);

}  // namespace ralvio
