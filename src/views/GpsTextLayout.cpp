#include "views/GpsTextLayout.h"

#include "common/Numbers.h"

namespace ralvio {

// Tenths, so 40 gives exactly 32 and not 31.99...
GpsTextLayout gpsTextLayout(int32_t clientHeight) {
    return {Round(clientHeight * 8 / 10.0), Round(clientHeight / 10.0)};
}

}  // namespace ralvio
