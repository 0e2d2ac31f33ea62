#pragma once
#include <cstdint>

namespace ralvio::TickCount {
// Milliseconds since an arbitrary start, as an unsigned 32-bit value that wraps.
uint32_t now();
}  // namespace ralvio::TickCount
