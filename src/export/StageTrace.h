#pragma once
// What the trace export writes, gathered from the current stage's files: the
// stage's points from its start to its flying finish (the whole data when the
// stage record gives no such stretch), its pace notes where they lie on the
// road, and its start and finish. Texts are UTF-8; records without a position
// are left out.
#include <cstdint>
#include <string>
#include <vector>

namespace ralvio {

struct StageSession;

struct TracePoint {
    int32_t record = 0;
    double longitude = 0.0;  // degrees
    double latitude = 0.0;   // degrees
    double altitude = 0.0;   // metres
    double speed = 0.0;      // m/s, the estimated speed of a WRC
    int32_t videoTimeMs = 0;
};

struct TraceMark {
    std::string name;         // UTF-8, as a viewer shows it
    std::string description;  // UTF-8
    TracePoint at;
};

// A speed band of the trace's colouring, in the stage's display units.
struct SpeedBand {
    double below;           // display speed (km/h or MPH) the band ends at; the last has none
    const char* label;      // "below 60 km/h"
    const char* kmlColour;  // aabbggrr
};

struct StageTrace {
    std::string name;  // the stage's name
    bool metric = true;
    std::vector<TracePoint> points;
    std::vector<TraceMark> notes;
    TraceMark start;
    TraceMark finish;
    int32_t notesWithoutPosition = 0;  // pace notes left out: no position where they lie
};

// The five bands of a metric or a miles stage, slow to fast.
const std::vector<SpeedBand>& speedBands(bool metric);
// The band of a speed in m/s.
std::size_t speedBandOf(double speed, bool metric);

enum class TraceCollection { Collected, NoMeasuredData, NoPositions, ReadFailed };

TraceCollection collectStageTrace(const StageSession& stage, StageTrace& trace);

}  // namespace ralvio
