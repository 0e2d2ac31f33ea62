#pragma once
// The whole-stage polylines of the profiles and the map are thinned to about a
// thousand segments, whatever the stage's length.
#include <cstdint>
#include <vector>

namespace ralvio {

// (records - s) / 1000 + 1: every step-th record is drawn.
int32_t thinningStep(int32_t recordCount, int32_t s);

// One line of a polyline that starts at record s: the loop's index (what the
// map's note colouring follows) and the record the line goes to.
struct PolylineStep {
    int32_t loopIndex;
    int32_t record;
};

// i = s, s + step, ... while i < end and i < recordCount; the line of the first
// step goes to record s + 1, the others to record i. So the polyline passes
// through s, s + 1, s + step, s + 2 step, ... A line to a record past the
// file's end is left out.
std::vector<PolylineStep> thinnedSteps(int32_t s, int32_t end, int32_t recordCount, int32_t step);

}  // namespace ralvio
