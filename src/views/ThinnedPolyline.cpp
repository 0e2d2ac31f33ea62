/*
 * Turns a record range into a short list of line ends, with thinningStep giving the stride that
 * thinnedSteps walks by.
 */
#include "views/ThinnedPolyline.h"

#include <algorithm>

namespace ralvio {

// With 5500 records and s = 500, the step is 5000 / 1000 + 1 = 6, giving 834 lines.
int32_t thinningStep(int32_t recordCount, int32_t s) {
    return std::max<int32_t>(1, (recordCount - s) / 1000 + 1);
}

std::vector<PolylineStep> thinnedSteps(int32_t s, int32_t end, int32_t recordCount, int32_t step) {
    std::vector<PolylineStep> steps;
    if (s < 0 || step < 1) return steps;
    const int32_t limit = std::min(end, recordCount);
    if (limit > s) steps.reserve(static_cast<std::size_t>((limit - s) / step + 1));
    // The 64-bit counter cannot overflow when the last step passes the limit.
    for (int64_t i = s; i < limit; i += step) {
        const int32_t at = static_cast<int32_t>(i);
        const int32_t record = at == s ? s + 1 : at;
        if (record < recordCount) steps.push_back({at, record});
    }
    return steps;
}

}  // namespace ralvio
