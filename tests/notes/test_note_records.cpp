/*
 * Pins the binary layout of three fixed-size records by decoding hand-placed bytes and comparing
 * the fields with the values put in. Note and sound definition records are also encoded again and
 * must match the input byte for byte, while the source data record is only decoded. The last test
 * goes through files in a temporary folder, to fix what reading does with a trailing fragment and
 * with a missing file.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/NoteRecord.h"
#include "data/SourceDataRecord.h"
#include "notes/SoundDefinitionRecord.h"
#include "support/TestSupport.h"

using namespace ralvio;
using ralvio::test::TempFolder;

namespace {

// Bytes of a record built by hand from the documented offsets, not from the structs.
class Bytes {
public:
    explicit Bytes(std::size_t size) : b_(size, '\0') {}
    Bytes& i32(std::size_t at, int32_t v) { return put(at, &v, 4); }
    Bytes& f64(std::size_t at, double v) { return put(at, &v, 8); }
    // The length byte is given apart from the text so a test can make the two disagree, as with
    // 200 over 40 characters. The caller keeps at + 1 + s.size() within the buffer.
    Bytes& text(std::size_t at, const std::string& s, uint8_t lengthByte) {
        b_[at] = static_cast<char>(lengthByte);
        std::memcpy(&b_[at + 1], s.data(), s.size());
        return *this;
    }
    const std::string& str() const { return b_; }

private:
    Bytes& put(std::size_t at, const void* v, std::size_t n) {
        std::memcpy(&b_[at], v, n);
        return *this;
    }
    std::string b_;
};

}  // namespace

TEST(NoteRecord, decodesEveryFieldFromItsOffset) {
    Bytes b(304);
    // Bytes 4 to 7 and 300 to 303 stay zero, so the encode check below covers gaps as well as
    // fields.
    b.i32(0, 1520).i32(8, 430).text(12, "900150", 6).i32(284, 1570).i32(292, 7).i32(296, 2500);
    auto r = NoteRecord::decode(b.str());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->wrcCallTrip, 1520);
    EXPECT_EQ(r->noteCode, 430);
    EXPECT_EQ(r->noteText(), "900150");
    EXPECT_EQ(r->noteTrip, 1570);
    EXPECT_EQ(r->callGroup, 7);
    EXPECT_EQ(r->advanceTimeMs, 2500);
    // and writes them back to the same bytes
    EXPECT_EQ(r->encode(), b.str());
}

TEST(NoteRecord, textIsCutAtItsCapacityAndShorterBytesDoNotDecode) {
    NoteRecord r;
    r.setNoteText(std::string(300, 'x'));
    EXPECT_EQ(r.noteText().size(), 255u);
    // The cast keeps 255 from reading as -1 where plain char is signed.
    EXPECT_EQ(static_cast<unsigned char>(r.encode()[12]), 255u);
    EXPECT_FALSE(NoteRecord::decode(std::string(303, '\0')));
}

TEST(SoundDefinitionRecord, decodesEveryFieldFromItsOffset) {
    Bytes b(524);
    // A length byte and room for 255 characters make 256 bytes: 4 + 256 = 260, then 260 + 256 =
    // 516.
    b.i32(0, 1).text(4, "4 left", 6).text(260, "Corners.wav", 11).i32(516, 1200).i32(520, 1850);
    auto r = SoundDefinitionRecord::decode(b.str());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->soundCode, 1);
    EXPECT_EQ(r->soundWord(), "4 left");
    EXPECT_EQ(r->wavFile(), "Corners.wav");
    EXPECT_EQ(r->clipStartMs, 1200);
    EXPECT_EQ(r->clipEndMs, 1850);
    EXPECT_EQ(r->encode(), b.str());
}

TEST(SourceDataRecord, decodesEveryFieldFromItsOffsetAndCapsTheGpsText) {
    Bytes b(192);
    b.f64(16, 0.02).f64(48, 31.5).i32(64, -1).text(116, std::string(40, 'E'), 200);
    b.f64(160, 13.05).f64(168, 60.1).f64(176, 151.0).i32(184, 1500);
    auto r = SourceDataRecord::decode(b.str());
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->curvature, 0.02);
    EXPECT_DOUBLE_EQ(r->speed, 31.5);
    EXPECT_EQ(r->throttleState, -1);
    EXPECT_EQ(r->gpsText(), std::string(40, 'E'));  // length byte 200 reads as the capacity
    EXPECT_DOUBLE_EQ(r->longitude, 13.05);
    EXPECT_DOUBLE_EQ(r->latitude, 60.1);
    EXPECT_DOUBLE_EQ(r->altitude, 151.0);
    EXPECT_EQ(r->sourceTimeMs, 1500);
}

TEST(RecordFiles, readWholeRecordsAndIgnoreAPartialOneAtTheEnd) {
    TempFolder folder;
    std::vector<NoteRecord> notes(3);
    for (int i = 0; i < 3; ++i) {
        notes[i].noteTrip = 100 * i;
        notes[i].setNoteText("n" + std::to_string(i));
    }
    ASSERT_TRUE(writeNoteRecords(folder.file("SS1.twn"), notes));
    EXPECT_EQ(folder.read("SS1.twn").size(), 3 * NoteRecord::kSize);
    // The 100 added bytes are fewer than one record, so the count must stay at three.
    folder.write("cut.twn", folder.read("SS1.twn") + std::string(100, 'z'));

    std::vector<NoteRecord> back;
    ASSERT_TRUE(readNoteRecords(folder.file("cut.twn"), back));
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[2].noteTrip, 200);
    EXPECT_EQ(back[2].noteText(), "n2");

    // Starts with one element, so the empty check proves that a failed read clears the vector.
    std::vector<SoundDefinitionRecord> defs(1);
    EXPECT_FALSE(readSoundDefinitions(folder.file("missing.RND"), defs));
    EXPECT_TRUE(defs.empty());
}
