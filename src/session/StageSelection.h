#pragma once
// Which stage of Stages.def is the current one: the stage list shows it, the
// user's pick writes it, and every decision reads it here. Filling the list
// and selecting by the program change it as the list itself would: a filled
// list selects its first stage, a place that is not in the list selects none.
#include <cstdint>

namespace ralvio {

struct StageSelection {
    static constexpr int32_t kNone = -1;

    int32_t listed = 0;     // stages in the list
    int32_t index = kNone;  // from 0; kNone: none, or a typed text that names no stage

    // The list filled with `count` stages.
    void list(int32_t count) {
        listed = count > 0 ? count : 0;
        index = listed > 0 ? 0 : kNone;
    }
    void select(int32_t i) { index = i >= 0 && i < listed ? i : kNone; }
};

}  // namespace ralvio
