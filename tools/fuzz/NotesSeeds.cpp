// Writes the first inputs of the notes' fuzz targets, made with the tests' builders:
//   fuzz-notes-seeds <folder>   -> <folder>/<target>/seed-N
#include <filesystem>
#include <fstream>
#include <string>

#include "support/NotesBuilders.h"

using namespace ralvio;
namespace fs = std::filesystem;

namespace {

// An existing seed of the same number is replaced, so each call for a target needs its own n.
// Binary mode keeps the line ends and bytes above 0x7F as given.
void put(const fs::path& folder, const std::string& target, int n, const std::string& bytes) {
    fs::create_directories(folder / target);
    std::ofstream(folder / target / ("seed-" + std::to_string(n)), std::ios::binary) << bytes;
}

std::string bytesOf(const test::SoundDefinitionsBuilder& defs) {
    std::string b;
    for (const SoundDefinitionRecord& d : defs.records()) b += d.encode();
    return b;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const fs::path out = argv[1];
    // Both trips never fall from one record to the next, and records called together share a
    // callGroup, as " 4 left" and " into " do in group 2. The codes include a hidden, a number, a
    // joining and a silent one.
    const test::NotesFileBuilder notes{
        {.code = 126, .text = " #SS1", .noteTrip = 0, .wrcCallTrip = 0, .callGroup = 1},
        {.code = 430, .text = "900150", .noteTrip = 10, .wrcCallTrip = 0, .callGroup = 1},
        {.code = 2,
         .text = " 4 left",
         .noteTrip = 160,
         .wrcCallTrip = 90,
         .callGroup = 2,
         .advanceTimeMs = 2500},
        {.code = 251, .text = " into ", .noteTrip = 160, .wrcCallTrip = 90, .callGroup = 2},
        {.code = 2, .text = " left", .noteTrip = 200, .wrcCallTrip = 150, .callGroup = 3},
        {.code = 451, .text = " !!", .noteTrip = 300, .wrcCallTrip = 240, .callGroup = 4},
        {.code = 2, .text = " don\xB4t cut", .noteTrip = 310, .wrcCallTrip = 240, .callGroup = 4},
        {.code = 2, .text = " finish", .noteTrip = 550, .wrcCallTrip = 500, .callGroup = 5}};
    // The length of 12 keeps the zero byte in the middle, where a plain literal would end after
    // eight. Taken modulo 12, the bytes reach every action of the target once; the first also sets
    // the window width, 20 + 3 * 4 = 32.
    put(out, "notes_file", 1,
        notes.bytes() + "\n--play--\n" + std::string("\x04\x07\x01\x02\x03\x09\x05\x08\x00\x0a\x06\x0b", 12));
    put(out, "notes_file", 2,
        notes.bytes() + std::string(100, 'x') + "\n--play--\n\x04\x08\x07\x00\x00\x00\x09\x05");

    test::SoundDefinitionsBuilder defs;
    // Code 2 with "left" is defined twice, with different wav files, so a lookup meets a
    // duplicate.
    defs.add(2, "left", "Words.wav", 100, 400)
        .add(430, "900150", "Numbers.wav", 0, 300)
        .add(2, "left", "Other.wav");
    const std::string system = bytesOf(test::systemWords());
    put(out, "sound_definitions", 1, bytesOf(defs) + "\n--system--\n" + system + "\n--word--\n2\n left \xA5");
    put(out, "sound_definitions", 2, bytesOf(defs) + "\n--system--\n" + system + "\n--word--\n430\n900150");
    // No definitions stand before the marker, so the word is looked up in an empty list.
    put(out, "sound_definitions", 3, "\n--system--\n" + system + "\n--word--\n4\nright");

    put(out, "note_text", 1, "'\r\n\xB4\r\n-\r\n\x96\r\n\n--text--\n don\xB4t cut\x96long");
    // The replacement "aa" contains the "a" it replaces, so this text can grow; the target allows
    // 222 + 300 = 522 characters. "odd" has no partner line and forms no pair.
    put(out, "note_text", 2, "aa\r\na\r\nodd\n--text--\n" + std::string(120, 'a'));
    return 0;
}
