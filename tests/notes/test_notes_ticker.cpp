// The notes file read record by record, the due trips, the two note cursors
// after a jump, and the running line of the notes window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NotesRig.h"
#include "data/NotesFile.h"
#include "notes/NoteCursorRules.h"
#include "notes/NotesTicker.h"
#include "support/NotesBuilders.h"
#include "support/TestSupport.h"

using namespace ralvio;
using ralvio::test::Note;
using ralvio::test::NotesFileBuilder;
using ralvio::test::TempFolder;

namespace {

// A notes file in a temporary folder, open.
struct OpenNotes {
    explicit OpenNotes(const NotesFileBuilder& notes) : OpenNotes(notes.bytes()) {}
    explicit OpenNotes(const std::string& bytes) {
        folder.write("SS1.twn", bytes);
        EXPECT_TRUE(file.open(folder.file("SS1.twn")));
    }
    TempFolder folder;
    NotesFile file;
};

NoteCursors cursorsAt(int32_t index, int32_t trip, int32_t advance = 50) {
    NoteCursors c;
    c.noteAdvanceDistance = advance;
    c.notesShownIndex = c.noteCallIndex = index;
    c.notesShownTrip = c.noteCallTrip = trip;
    return c;
}

// Every text note 10 units apart, each its own call.
NotesFileBuilder evenNotes(int n) {
    NotesFileBuilder b;
    for (int i = 0; i < n; ++i)
        b.add({.code = 2,
               .text = " w" + std::to_string(i),
               .noteTrip = 100 + 10 * i,
               .wrcCallTrip = 40 + 10 * i});
    return b;
}

}  // namespace

TEST(NotesFile, readsWholeRecordsAtTheirPlaceAndIgnoresAPartialOne) {
    // 2.5 records: the half at the end is no note.
    OpenNotes notes(evenNotes(2).bytes() + std::string(152, 'x'));
    EXPECT_EQ(notes.file.count(), 2);
    EXPECT_EQ(notes.file.record(1)->noteText(), " w1");
    EXPECT_EQ(notes.file.record(0)->noteTrip, 100);
    EXPECT_FALSE(notes.file.record(2));
    EXPECT_FALSE(notes.file.record(-1));
    NotesFile missing;
    std::string error;
    EXPECT_FALSE(missing.open(notes.folder.file("none.twn"), &error));
    EXPECT_NE(error.find("none.twn"), std::string::npos);
    EXPECT_FALSE(missing.record(0));
}

TEST(NotesFile, aLengthByteBeyondTheTextReadsAtMostTheFieldsCapacity) {
    std::string bytes = evenNotes(1).bytes();
    bytes[12] = static_cast<char>(255);
    for (int i = 13; i < 268; ++i) bytes[i] = 'a';
    OpenNotes notes(bytes);
    EXPECT_EQ(notes.file.record(0)->noteText(), std::string(255, 'a'));
}

TEST(DueTrip, isTheNotesPlaceLessTheAdvanceOrItsWrcCallTrip) {
    NoteRecord r;
    r.noteTrip = 1200;
    r.wrcCallTrip = 1100;
    EXPECT_EQ(dueTrip(r, false, 50), 1150);
    EXPECT_EQ(dueTrip(r, true, 50), 1100);
    r.noteTrip = INT32_MIN + 10;
    EXPECT_EQ(dueTrip(r, false, 50), INT32_MIN);  // saturates, never wraps
}

// --- Resynchronisation ------------------------------------------------------------

TEST(ResyncNoteCursors, outsideWrcPaceRestartsTwoRecordsBeforeTheLastCallPassed) {
    // Calls of two words each (one wrcCallTrip per call), due at 50, 150, 250, 350.
    NotesFileBuilder b;
    for (int call = 0; call < 4; ++call)
        for (int word = 0; word < 2; ++word)
            b.add({.code = 2, .text = "x", .noteTrip = 100 + 100 * call, .wrcCallTrip = 1000 + call});
    OpenNotes notes(b);
    struct Case {
        int32_t trip;
        int32_t index;  // of both cursors
        int32_t due;    // both cursor trips
    };
    // The first note due at or after the trip is k; the call before it starts at s;
    // the cursors go to s - 2 with the due trip of s - 1.
    for (const Case& c : {Case{0, 0, 50},         // back to the start: record 0, due trip of record 1
                          Case{50, 0, 50},        // k = 0
                          Case{51, 0, 50},        // k = 2, last call passed starts at 0
                          Case{151, 0, 50},       // k = 4, call at 2..3: s - 2 = 0
                          Case{251, 2, 150},      // k = 6, call at 4..5
                          Case{9999, 4, 250}}) {  // none ahead: k = the last record, call 6..7
        SCOPED_TRACE(c.trip);
        NoteCursors cur = cursorsAt(5, 999999);
        resyncNoteCursors(notes.file, cur, false, c.trip);
        EXPECT_EQ(cur.notesShownIndex, c.index);
        EXPECT_EQ(cur.noteCallIndex, c.index);
        EXPECT_EQ(cur.notesShownTrip, c.due);
        EXPECT_EQ(cur.noteCallTrip, c.due);
    }
}

TEST(ResyncNoteCursors, atWrcPaceStartsAtTheFirstNoteNotReached) {
    OpenNotes notes(evenNotes(5));  // noteTrip 100..140, wrcCallTrip 40..80
    for (auto [trip, index] : {std::pair{0, 0}, {100, 0}, {101, 1}, {125, 3}, {135, 4}, {5000, 4}}) {
        SCOPED_TRACE(trip);
        NoteCursors cur = cursorsAt(0, 0);
        resyncNoteCursors(notes.file, cur, true, trip);
        EXPECT_EQ(cur.notesShownIndex, index);
        EXPECT_EQ(cur.noteCallIndex, index);
        EXPECT_EQ(cur.notesShownTrip, 40 + 10 * index);
        EXPECT_EQ(cur.noteCallTrip, 40 + 10 * index);
    }
}

TEST(ResyncNoteCursors, aSingleRecordAndAnEmptyFileStayAtRecordZero) {
    OpenNotes one(evenNotes(1));
    NoteCursors cur = cursorsAt(3, 7);
    resyncNoteCursors(one.file, cur, false, 500);
    EXPECT_EQ(cur.notesShownIndex, 0);
    EXPECT_EQ(cur.noteCallTrip, 50);  // the due trip of record 0 itself
    OpenNotes none(std::string{});
    cur = cursorsAt(3, 7);
    resyncNoteCursors(none.file, cur, false, 500);
    EXPECT_EQ(cur.notesShownIndex, 0);
    EXPECT_EQ(cur.noteCallIndex, 0);
    EXPECT_EQ(cur.notesShownTrip, NoteCursors::kNothingFurther);
}

// --- The running line --------------------------------------------------------------

TEST(NotesTicker, showsEachCodeItsWay) {
    // Due one after the other at 10, 20, ...; the trip passes them all.
    const std::vector<Note> list = {
        {.code = 430, .text = "900150"},  // a long distance: the 900000 goes
        {.code = 430, .text = "120"},     // a number: a blank each side
        {.code = 126, .text = "#hidden"},
        {.code = 476, .text = "#476"},
        {.code = 477, .text = "#477"},
        {.code = 251, .text = " into "},  // a joining word: the next text loses its leading blanks
        {.code = 2, .text = "  left"},
        {.code = 2, .text = " long"},
        {.code = 451, .text = " (shown, silent)"},
        {.code = 326, .text = " !"},
        {.code = 430, .text = ""},     // an empty number: just the blanks
        {.code = 2, .text = " last"},  // the file's last record is never shown
    };
    NotesFileBuilder b;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Note n = list[i];
        n.noteTrip = 60 + 10 * static_cast<int32_t>(i);
        b.add(n);
    }
    OpenNotes notes(b);
    NotesTicker ticker;
    NoteCursors cur = cursorsAt(0, 0);
    EXPECT_TRUE(ticker.showDue(notes.file, cur, false, 10000));
    EXPECT_EQ(ticker.caption(), " 150  120  into left long (shown, silent) !  ");
    EXPECT_EQ(cur.notesShownIndex, 11);
    EXPECT_EQ(cur.notesShownTrip, 60 + 110 - 50);
}

TEST(NotesTicker, aNumberBetweenAJoinAndItsTextKeepsTheJoin) {
    // Numbers and hidden notes leave the previous code as it was.
    OpenNotes notes(NotesFileBuilder{{.code = 251, .text = "into"},
                                     {.code = 430, .text = "30"},
                                     {.code = 126, .text = "#"},
                                     {.code = 2, .text = "   right"},
                                     {.code = 2, .text = " end"}});
    NotesTicker ticker;
    NoteCursors cur = cursorsAt(0, 0);
    ticker.showDue(notes.file, cur, false, 0);
    EXPECT_EQ(ticker.caption(), "into 30 right");
}

TEST(NotesTicker, addsANoteOnceTheTripReachesItsDueTripInEitherMode) {
    // A note at 1200 with the advance distance 50; its WRC call at 1100.
    OpenNotes notes(NotesFileBuilder{{.code = 2, .text = "early", .noteTrip = 1000, .wrcCallTrip = 900},
                                     {.code = 2, .text = " crest", .noteTrip = 1200, .wrcCallTrip = 1100},
                                     {.code = 2, .text = " end", .noteTrip = 5000, .wrcCallTrip = 5000}});
    for (bool wrcPace : {false, true}) {
        SCOPED_TRACE(wrcPace);
        const int32_t due = wrcPace ? 1100 : 1150;
        NotesTicker ticker;
        NoteCursors cur = cursorsAt(0, 0);
        ticker.showDue(notes.file, cur, wrcPace, due - 1);
        EXPECT_EQ(ticker.caption(), "early");
        EXPECT_EQ(cur.notesShownTrip, due);
        // Below the cursor's trip nothing is even read.
        EXPECT_FALSE(ticker.showDue(notes.file, cur, wrcPace, due - 1));
        EXPECT_TRUE(ticker.showDue(notes.file, cur, wrcPace, due));
        EXPECT_EQ(ticker.caption(), "early crest");
    }
}

TEST(NotesTicker, stopsQuietlyAtACursorPastTheEnd) {
    OpenNotes notes(evenNotes(3));
    NotesTicker ticker;
    NoteCursors cur = cursorsAt(3, 0);
    EXPECT_FALSE(ticker.showDue(notes.file, cur, false, 99999));
    EXPECT_EQ(cur.notesShownIndex, 3);
    EXPECT_EQ(ticker.caption(), "");
}

TEST(NotesTicker, dropsCharactersAtTheLeftUntilTheLineEndsTenPixelsFromTheEdge) {
    // Every character 7 pixels wide; the label stands at 8.
    const auto width = [](std::string_view s) { return static_cast<int>(s.size()) * 7; };
    struct Case {
        std::string line;
        int clientWidth;
        std::string kept;
    };
    for (const Case& c : {Case{"abcdefghij", 88, "abcdefghij"},  // 8 + 70 = 78 = 88 - 10: fits
                          Case{"abcdefghij", 87, "bcdefghij"},   // one pixel short: one character goes
                          Case{"abcdefghij", 60, "efghij"},      // 8 + 42 = 50
                          Case{"abcdefghij", 10, ""}}) {         // no room at all
        SCOPED_TRACE(c.clientWidth);
        OpenNotes notes(NotesFileBuilder{{.code = 2, .text = c.line}, {.code = 2, .text = "next"}});
        NotesTicker ticker;
        NoteCursors cur = cursorsAt(0, 0);
        ticker.showDue(notes.file, cur, false, 0);
        ticker.fit(8, c.clientWidth, width);
        EXPECT_EQ(ticker.caption(), c.kept);
    }
}

TEST(NotesTicker, fontFollowsTheHeightRoundedToTheNearest) {
    EXPECT_EQ(tickerFontFor(28).pixelSize, 22);  // 22.4
    EXPECT_EQ(tickerFontFor(28).top, 3);         // 2.8
    EXPECT_EQ(tickerFontFor(50).pixelSize, 40);
    EXPECT_EQ(tickerFontFor(45).top, 4);  // 4.5: halves to even
}

// --- The running line when the playback jumps --------------------------------------

TEST(NotesLine, aJumpShowsTheNotesDueUpToTheMetreAfterThePlaceJumpedTo) {
    // Due 50 m before their place: a at 100, b at 150, c at 200, d at 250.
    ralvio::test::NotesFileBuilder notes;
    int32_t call = 0;
    for (auto [word, due] : {std::pair{"a", 100}, {"b", 150}, {"c", 200}, {"d", 250}, {"end", 900}})
        notes.add({.code = 2, .text = word, .noteTrip = due + 50, .wrcCallTrip = ++call, .callGroup = call});
    struct Case {
        int32_t to;
        const char* line;
    };
    for (const Case& c : {Case{148, ""}, Case{149, "ab"}, Case{150, "ab"}, Case{249, "abcd"}}) {
        SCOPED_TRACE(c.to);
        ralvio::test::NotesRig rig;
        rig.setNotesStage(notes);
        rig.windowShown();
        rig.startAndPlay();
        rig.controller.goToPosition(c.to);
        EXPECT_EQ(rig.ticker.caption, c.line);
    }
}
