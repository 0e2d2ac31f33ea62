#pragma once
// The middle of a set of values: what most of them agree on, whatever a few
// far-off ones say.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace ralvio::Import {

// The median (the upper middle of an even count); the vector must not be empty.
inline int64_t median(std::vector<int64_t> values) {
    const auto mid = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), mid, values.end());
    return *mid;
}

}  // namespace ralvio::Import
