// A stage made from the GPS track inside a real action camera's video: the
// camera's reader, then the stage builder, as the import will chain them.
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <cmath>
#include <vector>

#include "SyntheticTracks.h"
#include "import/camera/CameraTrack.h"
#include "import/track/StageBuilder.h"
#include "support/SharedTracks.h"

using namespace ralvio;
using ralvio::Import::StageBuildResult;
using ralvio::Import::Track;

namespace {

struct MemorySink : Import::RecordSink {
    std::vector<MeasuredDataRecord> records;
    IoResult write(std::span<const MeasuredDataRecord> more) override {
        records.insert(records.end(), more.begin(), more.end());
        return IoResult::success();
    }
};

}  // namespace

TEST(CameraStage, cameraFileIsAStageInStepWithItsOwnPicture) {
    RALVIO_SHARED_TRACK(path, "camera-with-gps.mp4");
    Track track;
    ASSERT_TRUE(Import::readCameraTrack(path, track).ok);
    Import::StageOptions options;
    options.videoFile = path;
    options.videoStartUtcMs = 1574120715400;  // a creation time does not move the camera's own times
    MemorySink sink;
    const StageBuildResult r = Import::buildStage(track, options, sink);
    ASSERT_TRUE(r.ok) << r.message;
    const std::vector<MeasuredDataRecord>& records = sink.records;

    const double length = test::geodesicLength(track);
    EXPECT_NEAR(r.summary.trackLength, length, 1e-9 * length);
    EXPECT_EQ(r.summary.records, static_cast<int32_t>(std::floor(length)) + 1);
    EXPECT_EQ(r.summary.jumpsFiltered, 0);
    EXPECT_EQ(r.summary.pointsUsed, static_cast<int64_t>(track.points.size()));
    EXPECT_TRUE(r.summary.hasAltitude);

    // Each record's video time lies between the times of the two samples around
    // it along the way: the samples' own times, not a stretch of them.
    std::vector<double> along{0.0};
    for (std::size_t i = 1; i < track.points.size(); ++i) {
        double m = 0.0;
        GeographicLib::Geodesic::WGS84().Inverse(track.points[i - 1].latitude, track.points[i - 1].longitude,
                                                 track.points[i].latitude, track.points[i].longitude, m);
        along.push_back(along.back() + m);
    }
    EXPECT_EQ(records.front().videoTimeMs, track.points.front().timeMs);
    std::size_t i = 0;
    for (std::size_t k = 0; k < records.size(); ++k) {
        const double s = static_cast<double>(k) * r.stage.dx;
        while (i + 1 < along.size() && along[i + 1] <= s) ++i;
        const std::size_t j = std::min(i + 1, along.size() - 1);
        EXPECT_GE(records[k].videoTimeMs, track.points[i].timeMs - 1) << k;
        EXPECT_LE(records[k].videoTimeMs, track.points[j].timeMs + 1) << k;
        EXPECT_EQ(records[k].dataTimeMs, records[k].videoTimeMs) << k;
        EXPECT_NEAR(records[k].altitude, -23.0, 3.0) << k;
        EXPECT_NEAR(records[k].latitude, 33.1267, 1e-3) << k;
        EXPECT_NEAR(records[k].longitude, -117.3273, 1e-3) << k;
    }
}
