/*
 * Decides which stages the event has and answers every question about where a stage's car is, and
 * when. demoPlan fills in the plain settings; a StageModel then generates the road from them and
 * drives two cars along it. The other methods convert between road coordinate u, trip, shown trip,
 * latitude and longitude, video time and frame, so that all the files written from one model
 * agree.
 */
#include "EventPlan.h"

#include <cmath>

#include "common/Numbers.h"

namespace demo {
namespace {
constexpr double kMetresPerDegree = 111195.0;  // along a meridian
}

// Both runs are driven on road_, which therefore has to be built first. Members are initialised in
// the order the class declares them, so road_ must stay declared above the runs.
StageModel::StageModel(const StagePlan& plan)
    : plan_(plan),
      road_(Road::generate(plan.seed, RoadParams{plan.length, 400.0, plan.heading, 140.0})),
      top_(Run::drive(road_, kTopCar)),
      video_(Run::drive(road_, kVideoCar)) {}

// A road of 3200 m has records 0 to 3200, which makes 3201; a fraction of a metre at the end gets
// no record.
int StageModel::recordCount() const {
    return static_cast<int>(std::floor(plan_.length)) + 1;
}

int StageModel::tripAtFF() const {
    return plan_.tripAtSOM + recordCount() - 1 - plan_.finishBeforeEnd;
}

// The offset is in metres, so it is added before the division. With an offset of 50 and the miles
// factor, u = 1559.3 gives 1609.3 / 1.6093 = 1000.
int StageModel::displayTrip(double u) const {
    return ralvio::Round((u + plan_.tripAtSOM) / plan_.unitFactor);
}

double StageModel::latitudeAt(double u) const {
    return plan_.latitude + road_.yAt(u) / kMetresPerDegree;
}

// A degree of longitude shrinks with the cosine of the latitude, to about 55 km at 60 degrees. The
// latitude of the road's start serves for the whole stage.
double StageModel::longitudeAt(double u) const {
    return plan_.longitude + road_.xAt(u) / (kMetresPerDegree * std::cos(plan_.latitude * M_PI / 180.0));
}

int StageModel::videoTimeMs(double u) const {
    return ralvio::Round(kVideoLeadMs + 1000.0 * video_.timeAt(u));
}

// The division is done in double so that a part frame counts as a whole one: 13510 ms / 40 is
// 337.75, giving 338 frames.
int StageModel::frameCount() const {
    return static_cast<int>(std::ceil(static_cast<double>(videoTimeMs(recordCount() - 1)) / kFrameMs));
}

double StageModel::videoPositionAt(int frame) const {
    double t = (static_cast<double>(frame) * kFrameMs - kVideoLeadMs) / 1000.0;
    return video_.positionAt(t);
}

// Fields not set here keep the StagePlan defaults. The order of the stages is also their order in
// the catalogue and the read-me, and each derives a road seed of its own from the event seed.
std::vector<StagePlan> demoPlan(uint64_t seed, bool shortRoads) {
    std::vector<StagePlan> stages(4);

    StagePlan& s1 = stages[0];  // metric, everything
    s1.base = "SS1";
    s1.name = "SS1 Granberget";
    s1.length = shortRoads ? 650 : 3200;
    s1.longitude = 13.0520;
    s1.latitude = 60.1030;
    s1.heading = 0.35;
    s1.secondCamera = true;
    s1.savedAlignment = true;
    s1.seed = seed * 3 + 1;

    StagePlan& s2 = stages[1];  // displayed in miles
    s2.base = "SS2";
    s2.name = "SS2 Lovasen (miles)";
    s2.length = shortRoads ? 550 : 2600;
    s2.unitFactor = kMilesFactor;
    s2.tripAtSOM = 50;
    s2.longitude = 13.0990;
    s2.latitude = 60.0820;
    s2.heading = 2.2;
    s2.printedNotes = false;
    s2.tarmac = true;
    s2.hideLowerPercent = 12;
    s2.seed = seed * 3 + 2;

    StagePlan& s3 = stages[2];  // a video waiting for its measured data
    s3.base = "SS3";
    s3.name = "SS3 Rosberg (video only)";
    s3.length = shortRoads ? 350 : 1800;
    s3.longitude = 13.0700;
    s3.latitude = 60.1290;
    s3.heading = -1.1;
    s3.measuredData = false;
    s3.notes = false;
    s3.printedNotes = false;
    s3.recorderSource = true;
    s3.finishBeforeEnd = 100;
    s3.hideLowerPercent = 0;
    s3.seed = seed * 3 + 3;

    StagePlan& s5 = stages[3];  // made by the import from the GPS log of its run
    s5.base = "SS5";
    s5.name = "SS5 Malsjo (GPS log)";
    s5.length = shortRoads ? 450 : 2400;
    s5.longitude = 13.1210;
    s5.latitude = 60.1150;
    s5.heading = 0.9;
    s5.measuredData = false;
    s5.notes = false;
    s5.printedNotes = false;
    s5.gpsLog = true;
    s5.hideLowerPercent = 0;
    s5.seed = seed * 3 + 8;
    return stages;
}

}  // namespace demo
