#pragma once
// The profile windows' work on the measured data file: the scale of one layout
// with its pixels cached in records S..E, and the polylines drawn from them.
#include <QSize>
#include <cstdint>
#include <optional>
#include <string>

#include "views/PolylineRecords.h"
#include "views/ProfileMapping.h"

namespace ralvio {

class MeasuredDataFile;
struct StageRecord;

// The stage on the data: S (start of stage) and E (flying finish), both within
// the N entries of the time table.
struct StageSpan {
    int32_t s = 0;
    int32_t e = 0;
    static StageSpan of(const StageRecord& stage, int32_t tableCount);
};

struct ProfileScaling {
    bool drawable = false;  // false: no distance or a flat range; caption and pixels were left alone
    std::string caption;    // the window's caption, when drawable
    ProfileRange range{0, 0};
    bool fileOk = true;  // false: records could not be read or written back
};

// Finds lo and hi over S..E and, when there is something to draw, caches the
// pixel of every record S..E for a client area of `client`; no other field of
// any record changes. nullopt (nothing done) when dx <= 0.
std::optional<ProfileScaling> scaleProfile(MeasuredDataFile& data, const StageRecord& stage,
                                           int32_t tableCount, ProfileKind kind, QSize client);

// The whole profile, S..E, and the driven part, S up to (not including) target.
std::optional<Polyline> profilePolyline(const MeasuredDataFile& data, ProfileKind kind, StageSpan span);
std::optional<Polyline> profileProgress(const MeasuredDataFile& data, ProfileKind kind, StageSpan span,
                                        int32_t target);

}  // namespace ralvio
