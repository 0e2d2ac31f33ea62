/*
 * Turns a step's running count into tenths and reports the newly reached ones in order.
 */
#include "import/track/TenthsProgress.h"

#include <algorithm>

namespace ralvio::Import {

void TenthsProgress::start(const std::string&, int64_t total) {
    total_ = total;
    reached_ = 0;
}

bool TenthsProgress::advance(int64_t done) {
    if (total_ <= 0) return true;
    // Rounds down: 19 of 50 gives 3.
    const auto now = static_cast<int>(std::clamp<int64_t>(done * 10 / total_, 0, 10));
    while (reached_ < now)
        if (tenth_) tenth_(++reached_);
    return true;
}

}  // namespace ralvio::Import
