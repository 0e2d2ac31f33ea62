// The import on the real logs of real devices (shared/tracks): each read by its
// reader (the camera's video through its own) and made into a stage by
// writeStageData, as the import does, and the stage measured against the raw
// log: its length, heights, trace, turns and the top car's pace on it.
//
// What the logs hold besides the road, and the checks allow for: receivers
// that stand still for a minute and wander 20 m meanwhile (the stage keeps the
// spot, so the wandering fixes lie off its trace), U-turns of the riders and
// walkers who logged them, and a receiver that regains its fix after a gap of
// minutes with a few fixes tens of metres off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>

#include "RealLogStages.h"
#include "data/TimeTable.h"
#include "import/track/StandingStill.h"
#include "import/track/TopCarLimits.h"
#include "support/SharedTracks.h"

using namespace ralvio;
using ralvio::test::kRealLogs;
using ralvio::test::RawPolyline;
using ralvio::test::RealLog;
using ralvio::test::RealLogStage;

namespace {

// The stage of each log, made once for all the tests: with the top car's pace,
// or with the log's own speed.
const RealLogStage& stageOf(const RealLog& log, bool loggedSpeed = false) {
    static std::map<std::pair<std::string, bool>, RealLogStage> made;
    const auto key = std::make_pair(std::string(log.file), loggedSpeed);
    auto it = made.find(key);
    if (it == made.end()) {
        Import::StageOptions options;
        options.useLoggedSpeed = loggedSpeed;
        it = made.emplace(key,
                          test::makeRealLogStage(test::sharedTracksFolder() + "/" + log.file, log, options))
                 .first;
    }
    return it->second;
}

bool everyPointHasASpeed(const Import::Track& track) {
    return std::all_of(track.points.begin(), track.points.end(),
                       [](const auto& p) { return !std::isfinite(p.latitude) || p.hasSpeed(); });
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// The stage beside its raw log: the records in the log's plane, where the
// stage holds a spot, and where the log comes back from a gap.
class Measured {
public:
    explicit Measured(const RealLogStage& stage)
        : stage_(stage), raw_(test::rawPolyline(stage.track)), dx_(stage.result.stage.dx) {
        const auto& rec = stage.records;
        held_.assign(rec.size(), 0);
        for (std::size_t k = 0; k < rec.size(); ++k) {
            x_.push_back(raw_.plane.east(rec[k].longitude));
            y_.push_back(raw_.plane.north(rec[k].latitude));
            const auto same = [&](std::size_t j) {
                return rec[j].latitude == rec[k].latitude && rec[j].longitude == rec[k].longitude;
            };
            held_[k] =
                rec[k].curvature == 0.0 && ((k > 0 && same(k - 1)) || (k + 1 < rec.size() && same(k + 1)));
        }
        // A receiver regains its fix after a gap of more than half a minute: the next 10 s of it.
        const auto& t = raw_.timeMs;
        for (std::size_t i = 1; i < t.size(); ++i) {
            if (t[i] == Import::kNoTime || t[i] - t[i - 1] <= 30'000) continue;
            std::size_t j = i;
            while (j + 1 < t.size() && t[j + 1] - t[i] <= 10'000) ++j;
            regained_.push_back({raw_.along[i - 1], raw_.along[j]});
        }
    }

    const RawPolyline& raw() const { return raw_; }
    const std::vector<MeasuredDataRecord>& records() const { return stage_.records; }
    double dx() const { return dx_; }
    double x(std::size_t k) const { return x_[k]; }
    double y(std::size_t k) const { return y_[k]; }
    const std::vector<double>& xs() const { return x_; }
    const std::vector<double>& ys() const { return y_; }
    std::size_t recordAt(double metres) const {
        return std::min(records().size() - 1,
                        static_cast<std::size_t>(std::lround(std::max(0.0, metres) / dx_)));
    }
    // The stage holds a spot within `margin` metres of `metres` along it.
    bool nearStand(double metres, double margin) const {
        for (std::size_t k = recordAt(metres - margin); k <= recordAt(metres + margin); ++k)
            if (held_[k]) return true;
        return false;
    }
    bool held(std::size_t k) const { return held_[k]; }
    bool regaining(double metres) const {
        return std::any_of(regained_.begin(), regained_.end(),
                           [&](const auto& r) { return metres >= r.first && metres <= r.second; });
    }
    // The raw log's heights about `metres`: their mean over 15 m either side.
    double rawHeightAbout(double metres) const {
        double sum = 0.0;
        int n = 0;
        for (std::size_t j = 0; j < raw_.along.size(); ++j)
            if (std::fabs(raw_.along[j] - metres) <= 15.0 && std::isfinite(raw_.height[j])) {
                sum += raw_.height[j];
                ++n;
            }
        return n > 0 ? sum / n : NAN;
    }

private:
    const RealLogStage& stage_;
    RawPolyline raw_;
    double dx_;
    std::vector<double> x_, y_;
    std::vector<char> held_;
    std::vector<std::pair<double, double>> regained_;  // metres along the log
};

}  // namespace

// Records every dx of the whole log: the stage is the log's geodesic length
// (within a record's dx for the camera's walk of 13.6 m).
TEST(RealLogs, stageIsAsLongAsTheLogsGeodesicLength) {
    for (const RealLog& log : kRealLogs) {
        RALVIO_SHARED_TRACK(path, log.file);
        const RealLogStage& stage = stageOf(log);
        ASSERT_TRUE(stage.ok) << log.file << ": " << stage.message;
        const double length = test::rawPolyline(stage.track).length();
        const double dx = stage.result.stage.dx;
        EXPECT_EQ(stage.records.size(), static_cast<std::size_t>(stage.result.summary.records)) << log.file;
        EXPECT_NEAR(static_cast<double>(stage.records.size() - 1) * dx, length, std::max(0.005 * length, dx))
            << log.file;
        EXPECT_NEAR(stage.result.summary.trackLength, length, 1e-6 * length) << log.file;
        // What the logger stood is a part of it (the wander of its stands), never the most.
        EXPECT_LT(stage.result.summary.standingLength, 0.1 * length) << log.file;
    }
}

TEST(RealLogs, altitudeFollowsTheLogsHeights) {
    for (const RealLog& log : kRealLogs) {
        RALVIO_SHARED_TRACK(path, log.file);
        const RealLogStage& stage = stageOf(log);
        ASSERT_TRUE(stage.ok) << log.file << ": " << stage.message;
        const Measured m(stage);
        const auto& rec = m.records();
        // At each fix (but where the stage holds a stand's mean height, and next to it) the
        // record's altitude is the log's height about it.
        std::vector<double> off;
        double low = HUGE_VAL, high = -HUGE_VAL;
        for (std::size_t i = 0; i < m.raw().along.size(); ++i) {
            const double at = m.raw().along[i];
            const double height = m.rawHeightAbout(at);
            if (!std::isfinite(height) || m.nearStand(at, 20.0)) continue;
            low = std::min(low, height);
            high = std::max(high, height);
            off.push_back(std::fabs(rec[m.recordAt(at)].altitude - height));
        }
        EXPECT_LT(percentile(off, 0.95), 3.0) << log.file;
        EXPECT_LT(percentile(off, 1.0), 10.0) << log.file;
        // The plot spans what the log does (a stand's heights at their mean).
        const auto [lowest, highest] = std::minmax_element(
            rec.begin(), rec.end(), [](const auto& a, const auto& b) { return a.altitude < b.altitude; });
        EXPECT_NEAR(lowest->altitude, low, 5.0) << log.file;
        EXPECT_NEAR(highest->altitude, high, 5.0) << log.file;
    }
}

TEST(RealLogs, traceHasTheLogsShape) {
    for (const RealLog& log : kRealLogs) {
        RALVIO_SHARED_TRACK(path, log.file);
        const RealLogStage& stage = stageOf(log);
        ASSERT_TRUE(stage.ok) << log.file << ": " << stage.message;
        const Measured m(stage);
        const RawPolyline& raw = m.raw();
        // Every record lies on the log's way.
        std::vector<double> recordOff;
        for (std::size_t k = 0; k < m.records().size(); ++k)
            recordOff.push_back(test::distanceToPolyline(m.x(k), m.y(k), raw.x, raw.y));
        EXPECT_LT(percentile(recordOff, 0.99), 8.0) << log.file;
        EXPECT_LT(percentile(recordOff, 1.0), 12.0) << log.file;
        // Every fix lies on the records' trace: a few metres off it, or, where the
        // logger stood, within the wander of a stand about its spot.
        std::vector<double> fixOff, standOff;
        for (std::size_t i = 0; i < raw.x.size(); ++i) {
            if (m.regaining(raw.along[i])) continue;
            const double off = test::distanceToPolyline(raw.x[i], raw.y[i], m.xs(), m.ys());
            (m.nearStand(raw.along[i], 20.0) ? standOff : fixOff).push_back(off);
        }
        EXPECT_LT(percentile(fixOff, 0.99), 10.0) << log.file;
        EXPECT_LT(percentile(fixOff, 1.0), 15.0) << log.file;
        EXPECT_LT(percentile(standOff, 1.0), 2.0 * Import::kStandingRadius) << log.file;
    }
}

TEST(RealLogs, roadTurnsAsTheLogDoesWithoutCusps) {
    for (const RealLog& log : kRealLogs) {
        RALVIO_SHARED_TRACK(path, log.file);
        const RealLogStage& stage = stageOf(log);
        ASSERT_TRUE(stage.ok) << log.file << ": " << stage.message;
        const Measured m(stage);
        const auto& rec = m.records();
        const double dx = m.dx();
        // Summed over 200 m, the curvature turns the heading as far as the log's
        // own track turns (both ends on the road, not at a spot a stand holds).
        std::vector<double> miss;
        for (double a = 50.0; a + 250.0 < m.raw().length(); a += 100.0) {
            const double b = a + 200.0;
            if (m.nearStand(a, 25.0) || m.nearStand(b, 25.0) || m.regaining(a) || m.regaining(b)) continue;
            double turn = 0.0;
            for (std::size_t k = m.recordAt(a); k < m.recordAt(b); ++k) turn += rec[k].curvature * dx;
            const double logTurn =
                test::angleBetween(test::rawHeading(m.raw(), b, 20.0), test::rawHeading(m.raw(), a, 20.0));
            miss.push_back(std::fabs(test::angleBetween(turn, logTurn)));
        }
        EXPECT_LT(percentile(miss, 0.9), 0.25) << log.file;
        EXPECT_LT(percentile(miss, 1.0), 1.0) << log.file;
        // A turn tighter than 5 m (what a car's steering allows) only where the log
        // itself turns sharply: a junction, a rider's U-turn, the way into a stand.
        std::size_t tight = 0;
        for (std::size_t k = 0; k < rec.size(); ++k) {
            if (std::fabs(rec[k].curvature) <= 0.2) continue;
            ++tight;
            const double at = static_cast<double>(k) * dx;
            const double logTurn = std::fabs(test::angleBetween(test::rawHeading(m.raw(), at + 10.0, 8.0),
                                                                test::rawHeading(m.raw(), at - 10.0, 8.0)));
            EXPECT_TRUE(logTurn > M_PI / 3 || m.nearStand(at, 20.0) || m.regaining(at))
                << log.file << ": record " << k << " turns " << rec[k].curvature
                << " rad/m where the log turns " << logTurn << " rad";
            // No more than a half turn within a metre, whatever the log did.
            EXPECT_LT(std::fabs(rec[k].curvature), M_PI) << log.file << ": record " << k;
        }
        EXPECT_LT(static_cast<double>(tight), 0.01 * static_cast<double>(rec.size())) << log.file;
    }
}

TEST(RealLogs, topCarPaceIsWithinTheCarsLimits) {
    const Import::TopCarLimits& car = Import::kTopCar;
    for (const RealLog& log : kRealLogs) {
        RALVIO_SHARED_TRACK(path, log.file);
        const RealLogStage& stage = stageOf(log);
        ASSERT_TRUE(stage.ok) << log.file << ": " << stage.message;
        const auto& rec = stage.records;
        for (std::size_t k = 0; k < rec.size(); ++k) {
            ASSERT_LE(rec[k].speed, car.topSpeed + 1e-9) << log.file << ": record " << k;
            // The record's speed is its step's mean: within the grip at the gentler end of the step.
            const double gentler = std::min(std::fabs(rec[k].curvature),
                                            k + 1 < rec.size() ? std::fabs(rec[k + 1].curvature) : HUGE_VAL);
            ASSERT_LE(rec[k].speed * rec[k].speed * gentler, 1.01 * car.lateralGrip)
                << log.file << ": record " << k;
            ASSERT_TRUE(rec[k].throttleState >= -1 && rec[k].throttleState <= 1)
                << log.file << ": record " << k;
        }
        const double length = stage.result.summary.length;
        const double seconds = stage.result.summary.estimatedTimeMs / 1000.0;
        if (length < 1000.0) {
            // The camera's walk: from a standing start at full traction, and no slower than that by much.
            const double launch = std::sqrt(2.0 * length / car.traction);
            EXPECT_GE(seconds, 0.99 * launch) << log.file;
            EXPECT_LE(seconds, launch + 1.5) << log.file;
            continue;
        }
        // The fastest stages of the top category average some 130 km/h, on roads more open than
        // these rides and walks through towns; a road with a junction every 100 m still gives a
        // top car some 60 km/h.
        const double kmh = length / seconds * 3.6;
        EXPECT_GT(kmh, 55.0) << log.file;
        EXPECT_LT(kmh, 135.0) << log.file;
    }
}

TEST(RealLogs, loggedSpeedTakesTheLogsOwnTime) {
    int logsWithSpeeds = 0;
    for (const RealLog& log : kRealLogs) {
        RALVIO_SHARED_TRACK(path, log.file);
        if (!everyPointHasASpeed(stageOf(log).track)) continue;
        ++logsWithSpeeds;
        const RealLogStage& stage = stageOf(log, true);
        ASSERT_TRUE(stage.ok) << log.file << ": " << stage.message;
        EXPECT_TRUE(stage.result.summary.loggedSpeed) << log.file;
        const Measured m(stage);
        const auto& rec = stage.records;
        // The time table passes over records slower than 0.1 m/s: only where the logger stood,
        // or where its own speed says it did (a stop of a few seconds).
        double own = 0.0, passedOver = 0.0;
        for (std::size_t k = 0; k + 1 < rec.size(); ++k) {
            if (rec[k].speed > 0.1) {
                // The log's own time of the steps that are the drive's (the step into a stand is the
                // stand's).
                if (rec[k + 1].speed > 0.1) own += rec[k + 1].videoTimeMs - rec[k].videoTimeMs;
                continue;
            }
            passedOver += m.dx();
            const double at = static_cast<double>(k) * m.dx();
            const auto& along = m.raw().along;
            const auto fix = std::min<std::size_t>(
                along.size() - 1,
                static_cast<std::size_t>(std::lower_bound(along.begin(), along.end(), at) - along.begin()));
            const double logged = std::min(m.raw().speed[fix], m.raw().speed[fix > 0 ? fix - 1 : 0]);
            EXPECT_TRUE(m.nearStand(at, 20.0) || logged < 1.0)
                << log.file << ": record " << k << ", the log's speed there " << logged << " m/s";
        }
        EXPECT_LT(passedOver, 0.04 * stage.result.summary.length) << log.file;
        EXPECT_NEAR(stage.result.summary.estimatedTimeMs, own, 0.05 * own) << log.file;
    }
    EXPECT_GE(logsWithSpeeds, 5);
}

TEST(RealLogs, nmeaLogOfTimesOfDayMeetsTheVideoAcrossMidnight) {
    // The logger's day runs from 23:56:00 to 00:04:19 the next; its sentences carry no date.
    RALVIO_SHARED_TRACK(path, "adddate.nmea");
    constexpr int64_t kMidnight = 1'226'016'000'000;  // 2008-11-07 00:00 UTC, any day will do
    constexpr int64_t kDay = 86'400'000, kMinute = 60'000;
    struct Case {
        const char* what;
        std::optional<int64_t> videoStart;
        int32_t firstVideoTime;
    };
    const Case cases[] = {
        {"no creation time: the video starts with the log", {}, 0},
        {"the video begun at 23:58:00, two minutes into the log", kMidnight + kDay - 2 * kMinute,
         -2 * kMinute},
        {"the video begun at 00:02:00 after midnight", kMidnight + kDay + 2 * kMinute, -6 * kMinute},
        {"the video begun at 23:50:00 a week later", kMidnight + 8 * kDay - 10 * kMinute, 6 * kMinute},
    };
    const RealLog nmea{"adddate.nmea"};
    for (const Case& c : cases) {
        Import::StageOptions options;
        options.videoStartUtcMs = c.videoStart;
        const RealLogStage stage = test::makeRealLogStage(path, nmea, options);
        ASSERT_TRUE(stage.ok) << c.what << ": " << stage.message;
        ASSERT_TRUE(stage.track.timesOfDay);
        const auto& rec = stage.records;
        EXPECT_EQ(rec.front().videoTimeMs, c.firstVideoTime) << c.what;
        EXPECT_NEAR(rec.back().videoTimeMs, c.firstVideoTime + (8 * kMinute + 19'000), 1000) << c.what;
        for (std::size_t k = 1; k < rec.size(); ++k)
            ASSERT_TRUE(rec[k].videoTimeMs >= rec[k - 1].videoTimeMs &&
                        rec[k].videoTimeMs - rec[k - 1].videoTimeMs < 10'000)
                << c.what << ": record " << k << " across midnight";
    }
}
