#pragma once
// Rewrites the video time of every record of an open measured data file, in
// place, a block of records at a time. When a read or write fails on the way,
// the blocks already rewritten get their old times back, so the file is never
// left half rewritten.
#include <cstdint>
#include <functional>

#include "platform/IoResult.h"
#include "sync/SyncRewrite.h"

namespace ralvio {

class MeasuredDataFile;

// Changes the records it is given (their video times; other fields are written back as read).
using VideoTimeRule = std::function<void(RecordSpan)>;

inline constexpr int32_t kRewriteBlockRecords = 4096;

// The failure's message names the file and the system's reason.
IoResult rewriteVideoTimes(MeasuredDataFile& data, const VideoTimeRule& rule,
                           int32_t blockRecords = kRewriteBlockRecords);

}  // namespace ralvio
