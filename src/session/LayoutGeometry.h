#pragma once
// Places the main window's layout hands to what draws on it.
#include <cstdint>

namespace ralvio {

struct LayoutGeometry {
    int32_t curveOriginX = 0;  // main-window pixel where the road-ahead view starts
    int32_t curveOriginY = 0;
    int32_t roadAheadTopY = 0;  // bottom of the "Total time" value: the road ahead ends there
};

}  // namespace ralvio
