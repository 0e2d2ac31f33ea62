#pragma once
// Record index <-> trip. Record i lies at trip i * dx + tripAtSOM metres; the
// display unit is metres when unitFactor is 1.0, else thousandths of a mile.
//
// Guards against stage values that would divide by zero:
//  - a dx of 0 (or not finite) maps every trip to record 0 and every jump to 0 records;
//  - a unitFactor of 0 (or not finite) shows trips in metres, as unitFactor 1.0 does.
#include <cstdint>

#include "catalogue/StageRecord.h"

namespace ralvio {

// The unitFactor every display formula divides by: 1.0 in place of 0 or a non-finite value.
double DisplayUnitFactor(double unitFactor);
// True when dx can be divided by.
bool UsableDx(double dx);

// Trip of record i in metres.
double TripOfRecord(int32_t i, const StageRecord& stage);
// Trip of record i in display units (currentTrip).
int32_t DisplayTrip(int32_t i, const StageRecord& stage);
// Record of a trip in metres (tripAtStartOfStage, tripAtFF).
int32_t RecordOfTrip(double metres, const StageRecord& stage);
// Record of a position typed by the user in display units.
int32_t RecordOfDisplayPosition(int32_t position, const StageRecord& stage);
// Records in a jump of k display units.
int32_t JumpRecords(int32_t k, const StageRecord& stage);

// Start-of-stage record; 0 when it lies outside 0..tableCount-1.
int32_t StageStartIndex(const StageRecord& stage, int32_t tableCount);
// Flying-finish record; the last entry when it lies outside 0..tableCount-1
// (0 for an empty table, so the result is never negative).
int32_t StageEndIndex(const StageRecord& stage, int32_t tableCount);
// Flying-finish record for the playback's flag; 0 when dx <= 0.
int32_t FlyingFinishIndex(const StageRecord& stage);

}  // namespace ralvio
