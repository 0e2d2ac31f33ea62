/*
 * Converts between record numbers, trips in metres and display units. Everything rests on trip = i
 * * dx + tripAtSOM and its inverse, with an unusable dx giving record 0 and an unusable unit
 * factor counting as 1.
 */
#include "data/TripRules.h"

#include <cmath>

#include "common/Numbers.h"

namespace ralvio {

double DisplayUnitFactor(double unitFactor) {
    return unitFactor == 0.0 || !std::isfinite(unitFactor) ? 1.0 : unitFactor;
}

bool UsableDx(double dx) {
    return dx != 0.0 && std::isfinite(dx);
}

double TripOfRecord(int32_t i, const StageRecord& stage) {
    return i * stage.dx + stage.tripAtSOM;
}

int32_t DisplayTrip(int32_t i, const StageRecord& stage) {
    return Round(TripOfRecord(i, stage) / DisplayUnitFactor(stage.unitFactor));
}

// Not clamped: a trip before tripAtSOM gives a negative record when dx is positive, which callers
// test for. With tripAtSOM 100 and dx 0.5, trip 250 is record 300.
int32_t RecordOfTrip(double metres, const StageRecord& stage) {
    if (!UsableDx(stage.dx)) return 0;
    return Round((metres - stage.tripAtSOM) / stage.dx);
}

int32_t RecordOfDisplayPosition(int32_t position, const StageRecord& stage) {
    return RecordOfTrip(position * DisplayUnitFactor(stage.unitFactor), stage);
}

int32_t JumpRecords(int32_t k, const StageRecord& stage) {
    if (!UsableDx(stage.dx)) return 0;
    return Round(k / stage.dx * DisplayUnitFactor(stage.unitFactor));
}

int32_t StageStartIndex(const StageRecord& stage, int32_t tableCount) {
    int32_t s = RecordOfTrip(stage.tripAtStartOfStage, stage);
    return s < 0 || s >= tableCount ? 0 : s;
}

// Out of range falls back to the last record, where StageStartIndex falls back to the first.
int32_t StageEndIndex(const StageRecord& stage, int32_t tableCount) {
    int32_t e = RecordOfTrip(stage.tripAtFF, stage);
    if (e < 0 || e >= tableCount) return tableCount > 0 ? tableCount - 1 : 0;
    return e;
}

int32_t FlyingFinishIndex(const StageRecord& stage) {
    if (!(stage.dx > 0.0)) return 0;
    return RecordOfTrip(stage.tripAtFF, stage);
}

}  // namespace ralvio
