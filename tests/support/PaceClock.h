#pragma once
// Where the WRC-pace clock has the car, for tests that play a real video at
// WRC pace and check the picture against it on a busy machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "data/MeasuredDataRecord.h"
#include "session/StageSession.h"

namespace ralvio::test {

// The video time of the place the clock has the car at `clockMs` of table
// time: between the record before the first one the table puts at or after
// the clock and that record, as far on as the clock is between their times.
inline double videoAtPaceClock(const StageSession& stage, int64_t clockMs) {
    const TimeTable& table = stage.timeTable;
    const int32_t n = std::min(table.count(), stage.data.count());
    if (n <= 0) return 0.0;
    int32_t i = 0;
    while (i + 1 < n && table.entry(i) < clockMs) ++i;
    MeasuredDataRecord here, before;
    stage.data.read(i, here);
    if (i == 0 || table.entry(i) <= table.entry(i - 1) || !stage.data.read(i - 1, before))
        return here.videoTimeMs;
    const double f = std::clamp(
        double(clockMs - table.entry(i - 1)) / double(table.entry(i) - table.entry(i - 1)), 0.0, 1.0);
    return before.videoTimeMs + f * double(here.videoTimeMs - before.videoTimeMs);
}

// Checks, after a tick that moved the record at WRC pace, that the picture
// stands where the clock had the car during the tick (`clockBefore` ..
// `clockAfter`, ms of table time), within two frames. A seek is aimed ahead by
// as long as the last seek took, which is at most `longestTickMs`: on a busy
// machine the picture may lead by that much, never lag.
inline void expectPictureFollowsPaceClock(const StageSession& stage, int64_t shownMs, int64_t clockBefore,
                                          int64_t clockAfter, int64_t longestTickMs, double frameMs) {
    EXPECT_GE(double(shownMs), videoAtPaceClock(stage, clockBefore) - 2 * frameMs)
        << "the picture lags behind the clock from " << clockBefore << " ms";
    EXPECT_LE(double(shownMs), videoAtPaceClock(stage, clockAfter + longestTickMs) + 2 * frameMs)
        << "the picture runs ahead of the clock at " << clockAfter << " ms (ticks up to " << longestTickMs
        << " ms)";
}

}  // namespace ralvio::test
