#pragma once
// The video area's place in the main window: left 180, top 30, reaching below
// the client area by the hidden share of the picture (hideLowerPercent, limited
// to 0..90). The window's resize and the stage opening both use it.
#include <QRect>
#include <QSize>
#include <cstdint>

namespace ralvio {

QRect videoAreaFor(QSize client, int32_t hideLowerPercent);

}  // namespace ralvio
