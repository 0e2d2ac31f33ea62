/*
 * Samples a StageModel once a metre into measured records and derives the recorder's raw records
 * from them, so both describe the same run. Speed and throttle come from the top car but the times
 * from the video car, so a record links a moment of the video to the top car's speed at that
 * place. The raw records differ in their times and in one displaced latitude.
 */
#include "MeasuredData.h"

#include <cmath>
#include <cstdio>

namespace demo {

// The letter carries the sign, so the number is printed without it: a longitude of -3.2 becomes "W
// 3.20000".
std::string gpsTextFor(double longitude, double latitude, double altitude) {
    char text[64];
    std::snprintf(text, sizeof text, "%c %.5f  %c %.5f  Alt %.0f", longitude < 0 ? 'W' : 'E',
                  std::fabs(longitude), latitude < 0 ? 'S' : 'N', std::fabs(latitude), altitude);
    return text;
}

std::vector<ralvio::MeasuredDataRecord> measuredRecords(const StageModel& stage) {
    std::vector<ralvio::MeasuredDataRecord> records(static_cast<std::size_t>(stage.recordCount()));
    for (int i = 0; i < stage.recordCount(); ++i) {
        double u = stage.recordU(i);
        ralvio::MeasuredDataRecord& r = records[static_cast<std::size_t>(i)];
        r.curvature = stage.road().curvatureAt(u);
        r.speed = stage.topCar().speedAt(u);
        r.throttleState = stage.topCar().throttleAt(u);
        r.longitude = stage.longitudeAt(u);
        r.latitude = stage.latitudeAt(u);
        r.altitude = stage.road().altitudeAt(u);
        // Comes after the position fields are set, because the text is built from them.
        r.setGpsText(gpsTextFor(r.longitude, r.latitude, r.altitude));
        r.videoTimeMs = stage.videoTimeMs(u);
        r.dataTimeMs = r.videoTimeMs;  // camera delay already taken off, video as long as the recording
    }
    return records;
}

int gpsGlitchRecord(const StageModel& stage) {
    // Integer division keeps the index inside the records: 651 records give 217.
    return stage.recordCount() / 3;
}

std::vector<ralvio::SourceDataRecord> sourceRecords(const StageModel& stage, int cameraDelayMs) {
    std::vector<ralvio::MeasuredDataRecord> measured = measuredRecords(stage);
    std::vector<ralvio::SourceDataRecord> raw(measured.size());
    const std::size_t glitch = static_cast<std::size_t>(gpsGlitchRecord(stage));
    for (std::size_t i = 0; i < measured.size(); ++i) {
        const ralvio::MeasuredDataRecord& m = measured[i];
        ralvio::SourceDataRecord& r = raw[i];
        r.curvature = m.curvature;
        r.speed = m.speed;
        r.throttleState = m.throttleState;
        r.setGpsText(m.gpsText());
        r.longitude = m.longitude;
        // 0.02 degrees is a jump of about 2.2 km to the north. Only the number moves; the GPS text
        // copied above keeps the undisturbed position.
        r.latitude = m.latitude + (i == glitch ? 0.02 : 0.0);
        r.altitude = m.altitude;
        // Puts back the delay that the measured times leave out: with a delay of 400 ms, 5000
        // becomes 5400.
        r.sourceTimeMs = m.dataTimeMs + cameraDelayMs;
    }
    return raw;
}

}  // namespace demo
