/*
 * Works out the video rectangle, stretching its height so that the hidden share falls below the
 * client area.
 */
#include "playback/VideoArea.h"

#include <algorithm>

#include "common/Numbers.h"

namespace ralvio {

QRect videoAreaFor(QSize client, int32_t hideLowerPercent) {
    // The limit of 90 keeps the divisor from reaching zero. A client height of 735 with 30 percent
    // hidden gives 700 / 0.7 = 1000.
    const double hidden = std::clamp(hideLowerPercent, 0, 90) / 100.0;
    const int width = std::max(0, client.width() - 180 - 5);
    const int height = std::max(0, Round((client.height() - 30 - 5) / (1.0 - hidden)));
    return QRect(180, 30, width, height);
}

}  // namespace ralvio
