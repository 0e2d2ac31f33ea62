// Yellow stretches of the map's trace where the note calls crowd.
#include <gtest/gtest.h>

#include "support/StageFixture.h"
#include "views/NoteColouring.h"

namespace ralvio::test {
namespace {

NoteRecord note(int32_t trip, int32_t advanceMs, int32_t group) {
    NoteRecord n;
    n.noteTrip = trip;
    n.advanceTimeMs = advanceMs;
    n.callGroup = group;
    return n;
}

std::string colourRun(NoteColouring& colouring, int32_t from, int32_t to) {
    std::vector<int32_t> loops;
    for (int32_t i = from; i < to; ++i) loops.push_back(i);
    std::string run;
    for (TraceColour c : colouring.colours(loops)) run += c == TraceColour::Yellow ? 'Y' : 'b';
    return run;
}

TEST(NoteColouring, isOnlyForRaceModeNotesOfAStageWithNotes) {
    StageRecord stage = simpleStage();
    stage.stageFlags = "2000000000";
    EXPECT_TRUE(NoteColouring::active(stage, true, 3));
    EXPECT_FALSE(NoteColouring::active(stage, false, 3));
    EXPECT_FALSE(NoteColouring::active(stage, true, 0));
    stage.stageFlags = "1000000000";
    EXPECT_FALSE(NoteColouring::active(stage, true, 3));
}

TEST(NoteColouring, aNoteWithALongLeadTurnsTheTraceYellowFromItsPlace) {
    // dx 1 m, metric: a note's record is its trip.
    const StageRecord stage = simpleStage();
    NoteColouring colouring(
        {note(3, 500, 1), note(5, 2500, 2), note(9, 800, 3), note(12, 900, 3), note(15, 700, 4)}, 2000,
        stage);
    // Blue up to the 2500 ms note at 5, yellow from there until the chain of
    // the next short note (group 3: 9 and 12) has been passed, so up to the
    // note after it (15), then blue.
    EXPECT_EQ(colourRun(colouring, 0, 20), "bbbbbYYYYYYYYYYbbbbb");
}

TEST(NoteColouring, theThresholdComesFromTheSettingAndNoteTripsAreDisplayUnits) {
    StageRecord miles = simpleStage();
    miles.unitFactor = 2.0;  // a note at display trip 4 lies at record 8
    struct Case {
        int32_t thresholdMs;
        const char* run;
    };
    for (const Case& c : {Case{1000, "bbbbbbbbYYYYYYYYYYbb"},
                          Case{1500, "bbbbbbbbYYYYYYYYYYbb"},  // a lead of just the threshold crowds too
                          Case{1501, "bbbbbbbbbbbbbbbbbbbb"}, Case{2000, "bbbbbbbbbbbbbbbbbbbb"}}) {
        SCOPED_TRACE(c.thresholdMs);
        NoteColouring colouring({note(4, 1500, 1), note(6, 100, 2), note(9, 100, 3)}, c.thresholdMs, miles);
        EXPECT_EQ(colourRun(colouring, 0, 20), c.run);
    }
}

TEST(NoteColouring, theLastNoteKeepsItsColourToTheEnd) {
    NoteColouring colouring({note(2, 3000, 1)}, 2000, simpleStage());
    EXPECT_EQ(colourRun(colouring, 0, 8), "bbYYYYYY");
}

}  // namespace
}  // namespace ralvio::test
