#pragma once
// One record of a stage's notes file (video base + "twn"), written by the
// co-driver program and only read here. Headerless, little-endian, 304 bytes a
// record; the struct is the file layout itself (every field naturally aligned).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ralvio {

struct NoteRecord {
    //  off size type        unit          field
    int32_t wrcCallTrip = 0;     //   0    4 i32         display unit  trip where the note is due at WRC pace;
                                 //                                    equal values in a row form one call
    uint8_t unused4[4]{};        //   4    4 -           -             not interpreted
    int32_t noteCode = 0;        //   8    4 i32         -             sound code; also how it is shown/called
    uint8_t noteTextLength = 0;  //  12    1 u8          -             length of noteText (capacity 255)
    char noteTextChars[255]{};   //  13  255 chars       -             word or phrase (Windows-1252)
    uint8_t unused268[16]{};     // 268   16 -           -             not interpreted
    int32_t noteTrip = 0;        // 284    4 i32         display unit  trip of the note's place on the stage
    uint8_t unused288[4]{};      // 288    4 -           -             not interpreted
    int32_t callGroup = 0;       // 292    4 i32         -             notes called as one chain share it
    int32_t advanceTimeMs = 0;   // 296    4 i32         ms            how far the call runs ahead of the note
    uint8_t unused300[4]{};      // 300    4 -           -             not interpreted

    static constexpr std::size_t kSize = 304;
    static constexpr std::size_t kTextCapacity = 255;

    // A length byte beyond the capacity reads as the capacity (it cannot exceed 255).
    std::string noteText() const;
    // Longer texts are cut at the capacity.
    void setNoteText(std::string_view text);

    // Bytes of one record; nullopt when fewer than kSize bytes are given.
    static std::optional<NoteRecord> decode(std::string_view bytes);
    std::string encode() const;
};

// Every whole record of a notes file; a partial record at the end is ignored.
// False when the file cannot be read.
bool readNoteRecords(const std::string& path, std::vector<NoteRecord>& records);
// Writes the records as a new file (replacing an old one); false on failure.
bool writeNoteRecords(const std::string& path, const std::vector<NoteRecord>& records);

static_assert(std::endian::native == std::endian::little, "record files are little-endian");
static_assert(sizeof(NoteRecord) == NoteRecord::kSize);
static_assert(offsetof(NoteRecord, noteCode) == 8);
static_assert(offsetof(NoteRecord, noteTextLength) == 12);
static_assert(offsetof(NoteRecord, unused268) == 268);
static_assert(offsetof(NoteRecord, noteTrip) == 284);
static_assert(offsetof(NoteRecord, callGroup) == 292);
static_assert(offsetof(NoteRecord, advanceTimeMs) == 296);

}  // namespace ralvio
