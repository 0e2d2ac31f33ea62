#pragma once
// The road book's place in its file.
#include <cstdint>

namespace ralvio {

struct RoadBookCursor {
    static constexpr int32_t kNothingFurther = 999999;
    int32_t roadBookNextTrip = kNothingFurther;  // trip of the next entry, display units
};

}  // namespace ralvio
