/*
 * Turns a stage's altitudes into tab-separated lines of distance and altitude under a heading, and
 * writes them to a file. The text is built in full first, so a failed read returns before the
 * target path is touched.
 */
#include "views/AltitudeExport.h"

#include "catalogue/StageRecord.h"
#include "common/Numbers.h"
#include "common/TextLines.h"
#include "data/MeasuredDataFile.h"
#include "views/ProfileLayout.h"
#include "views/RecordPasses.h"

namespace ralvio {

bool altitudeProfileText(const MeasuredDataFile& data, const StageRecord& stage, int32_t tableCount,
                         std::string& text) {
    const StageSpan span = StageSpan::of(stage, tableCount);
    text = "\tAltitude (m) " + stage.stageName + "\r\n";
    // With no records the heading alone is a valid result, and the last index below would be -1.
    if (data.count() == 0) return true;
    double previous = 0.0;
    return RecordPasses::read(data, span.s, std::min(span.e, data.count() - 1),
                              [&](int32_t i, const MeasuredDataRecord& r) {
                                  // Only changes get a line, compared with 0 at the start:
                                  // altitudes 0, 5, 5, 7 from span.s on with dx 10 give lines at
                                  // 10 and 30.
                                  if (r.altitude != previous) {
                                      text += std::to_string(Round((i - span.s) * stage.dx));
                                      text += '\t';
                                      text += FormatFloat23(r.altitude);
                                      text += "\r\n";
                                  }
                                  previous = r.altitude;
                              });
}

IoResult writeAltitudeProfile(const std::string& path, const MeasuredDataFile& data, const StageRecord& stage,
                              int32_t tableCount) {
    std::string text;
    if (!altitudeProfileText(data, stage, tableCount, text))
        return IoResult::failure(ioErrorText(kCannotReadFile, data.path(), 0));
    return TextLines::writeBytes(path, text);
}

}  // namespace ralvio
