#pragma once
// Where the road book stands: the trip of the entry its window shows, and how
// far the book has been read from its start (its next entry).
#include <cstddef>
#include <cstdint>

namespace ralvio {

struct RoadBookCursor {
    static constexpr int32_t kNothingFurther = 999999;

    int32_t roadBookNextTrip = kNothingFurther;  // display units; kNothingFurther: no entry left
    std::size_t entriesRead = 0;                 // entries taken from the book since its start
};

}  // namespace ralvio
