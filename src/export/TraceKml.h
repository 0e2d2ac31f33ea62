#pragma once
// The stage trace as KML 2.2 for Google Earth and other earth viewers: the
// road coloured by the estimated speed of a WRC (a line for each run of
// records in one speed band), a placemark for each pace note with its words,
// and the start and the flying finish.
#include <string>

namespace ralvio {

struct StageTrace;

// The document, CR LF lines.
std::string traceKmlText(const StageTrace& trace);

}  // namespace ralvio
