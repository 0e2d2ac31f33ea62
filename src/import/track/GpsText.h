#pragma once
// The GPS window's text of a record, in the order of its caption "E/W  N/S  Alt":
// "E 12.34567  N 45.67890  Alt 123". Five decimals of a degree are about a metre;
// the height is whole metres (halves to even). Without a height the text ends
// after the latitude, so no height is shown that the log did not hold.
#include <cmath>
#include <string>

namespace ralvio::Import {

// At most 40 characters for any position within -180..180 / -90..90 and any
// height the record can hold (heights beyond +-9,999,999 m are cut to that).
std::string gpsText(double longitude, double latitude, double altitude = std::nan(""));

}  // namespace ralvio::Import
