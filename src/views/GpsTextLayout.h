#pragma once
// Where the GPS window puts its text: the font's height is 80 % of the
// window's client height and the text's top 10 % of it, each rounded.
#include <cstdint>

namespace ralvio {

struct GpsTextLayout {
    int32_t fontPixels;
    int32_t top;
};

GpsTextLayout gpsTextLayout(int32_t clientHeight);

}  // namespace ralvio
