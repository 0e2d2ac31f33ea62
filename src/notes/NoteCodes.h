#pragma once
// What the note codes mean here. The codes belong to the notes system; the
// program only tells these groups apart.
#include <cstdint>

namespace ralvio::NoteCodes {

// A joining word: the text note after it loses its leading blanks in the ticker.
inline constexpr int32_t kJoin = 251;
// Numbers of 900000 and more stand for the value less 900000.
inline constexpr int32_t kLongNumberBase = 900000;

// Not shown in the notes window (and not called).
inline bool hiddenInTicker(int32_t code) {
    return code == 126 || code == 476 || code == 477;
}
// Shown as a number with a blank on each side.
inline bool isNumber(int32_t code) {
    return code >= 426 && code <= 450;
}
// Spoken by the note calls.
inline bool isCalled(int32_t code) {
    return !hiddenInTicker(code) && code != 326 && code != 451;
}

}  // namespace ralvio::NoteCodes
