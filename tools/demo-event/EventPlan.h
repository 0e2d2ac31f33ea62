#pragma once
// What the demo event holds: its stages, each with its road, the top car's run
// (the measured speeds) and the slower run that the videos show.
#include <cstdint>
#include <string>
#include <vector>

#include "RoadModel.h"
#include "SpeedModel.h"

namespace demo {

inline constexpr const char* kEventName = "Ralvio Demo Rally";
inline constexpr double kMilesFactor = 1.6093;
inline constexpr int kFrameMs = 40;        // 25 frames a second
inline constexpr int kVideoLeadMs = 1000;  // the car stands still this long before it moves

struct StagePlan {
    std::string base;     // file name without extension: "SS1"
    std::string name;     // stage list entry
    double length = 0.0;  // metres of measured road
    double unitFactor = 1.0;
    int tripAtSOM = 0;                                      // trip of u = 0, metres
    int startOffset = 0;                                    // stage start, metres after the first record
    int finishBeforeEnd = 150;                              // flying finish, metres before the last record
    double longitude = 0.0, latitude = 0.0, heading = 0.0;  // where and which way the road starts
    bool measuredData = true;                               // .twV written
    bool notes = true;                                      // .twn and road book
    bool printedNotes = true;                               // .PDF
    bool secondCamera = false;                              // ...Sec.avi
    bool savedAlignment = false;
    bool recorderSource = false;  // the recording program's raw files describe this run
    bool gpsLog = false;          // made by the import from a GPS log of the run (.gpx) and its .mp4
    int hideLowerPercent = 15;
    bool tarmac = false;
    uint64_t seed = 0;
};

class StageModel {
public:
    explicit StageModel(const StagePlan& plan);

    const StagePlan& plan() const { return plan_; }
    const Road& road() const { return road_; }
    const Run& topCar() const { return top_; }
    const Run& videoCar() const { return video_; }

    int recordCount() const;  // one record a metre, both ends included
    double recordU(int i) const { return i; }
    int tripAtStartOfStage() const { return plan_.tripAtSOM + plan_.startOffset; }
    int tripAtFF() const;
    int displayTrip(double u) const;  // metres, or thousandths of a mile
    double longitudeAt(double u) const;
    double latitudeAt(double u) const;
    int videoTimeMs(double u) const;          // when the video shows the car at u
    int frameCount() const;                   // the video ends with the last record
    double videoPositionAt(int frame) const;  // road coordinate shown by a frame

private:
    StagePlan plan_;
    Road road_;
    Run top_, video_;
};

// The event's stages; `shortRoads` makes every road a few hundred metres (tests).
std::vector<StagePlan> demoPlan(uint64_t seed, bool shortRoads);

}  // namespace demo
