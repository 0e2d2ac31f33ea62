#include "platform/TickCount.h"

#include <chrono>

namespace ralvio::TickCount {

uint32_t now() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    // Keeps the low 32 bits: the WRC-pace clock counts in 32-bit milliseconds that wrap.
    return static_cast<uint32_t>(static_cast<uint64_t>(ms.count()));
}

}  // namespace ralvio::TickCount
