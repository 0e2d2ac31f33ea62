#pragma once
// "Export altitude profile": the stage's altitude from start to flying finish
// as tab-separated text in "AltData.xls" (a spreadsheet opens it by that name;
// the content is text). A header line, then distance (m from the stage start) and altitude
// wherever the altitude changes.
#include <cstdint>
#include <string>

#include "platform/IoResult.h"

namespace ralvio {

class MeasuredDataFile;
struct StageRecord;

// The file's bytes, CR LF lines; false when the data could not be read.
bool altitudeProfileText(const MeasuredDataFile& data, const StageRecord& stage, int32_t tableCount,
                         std::string& text);
// Creates or replaces `path` with that text.
IoResult writeAltitudeProfile(const std::string& path, const MeasuredDataFile& data, const StageRecord& stage,
                              int32_t tableCount);

}  // namespace ralvio
