#pragma once
// The measured data of a stage (.twV records) and the recording program's raw
// records of the same run, both built from a StageModel.
#include <string>
#include <vector>

#include "EventPlan.h"
#include "data/MeasuredDataRecord.h"
#include "data/SourceDataRecord.h"

namespace demo {

// "E 13.05201  N 60.10300  Alt 153": east/west, north/south, altitude in metres.
std::string gpsTextFor(double longitude, double latitude, double altitude);

std::vector<ralvio::MeasuredDataRecord> measuredRecords(const StageModel& stage);

// Raw records as the recorder wrote them: times include the camera's start
// delay, and one GPS fix jumps away so the import's filter has work to do.
std::vector<ralvio::SourceDataRecord> sourceRecords(const StageModel& stage, int cameraDelayMs);
int gpsGlitchRecord(const StageModel& stage);

}  // namespace demo
