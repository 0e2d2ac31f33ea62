#pragma once
// Race-mode pace notes derived from a stage's corners and crests: chains of
// words called together, each chain tied to a place and, at WRC pace, to the
// earlier place where it must be called so the calls do not overlap.
#include <string>
#include <vector>

#include "EventPlan.h"
#include "data/NoteRecord.h"

namespace demo {

struct NoteWord {
    int code;
    std::string word;  // as the sound definitions name it
};

struct NoteChain {
    double u = 0.0;       // place on the road
    int noteTrip = 0;     // display units
    int wrcCallTrip = 0;  // display units
    int advanceTimeMs = 0;
    int callGroup = 0;
    std::vector<NoteWord> words;
    std::string printed() const;  // "4 left long 100"
};

std::vector<NoteChain> paceNotes(const StageModel& stage);
std::vector<ralvio::NoteRecord> noteRecords(const std::vector<NoteChain>& chains);

}  // namespace demo
