/*
 * Turns a rising fraction into one call for each tenth reached.
 */
#include "import/track/ImportProgress.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace ralvio::Import {

ImportProgress everyTenth(std::function<void(int tenths)> tenth) {
    // Shared, because copies of a std::function copy its captures: each tenth is reported once
    // across them all.
    auto reached = std::make_shared<int>(0);
    return [reached, tenth = std::move(tenth)](double done) {
        const int now = std::clamp(static_cast<int>(std::floor(done * 10.0 + 1e-9)), 0, 10);
        while (*reached < now) tenth(++*reached);
        return true;
    };
}

}  // namespace ralvio::Import
