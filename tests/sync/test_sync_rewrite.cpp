// The sync tools' rewrites of the records' video times, on records in memory:
// the stored offset, Linearize about its anchor, the way back to the
// recording times, and the line fitted to several marks.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "sync/SyncFit.h"
#include "sync/SyncRewrite.h"
#include "sync/SyncTexts.h"

namespace ralvio {
namespace {

// The index alone sets the two other fields, so a test can work out what must stay unchanged:
// record 3 gets a recording time of 3 * 1000 - 350 = 2650 ms and a speed of 23.0, whatever video
// time it was given.
std::vector<MeasuredDataRecord> withVideoTimes(const std::vector<int32_t>& times) {
    std::vector<MeasuredDataRecord> records(times.size());
    for (std::size_t i = 0; i < times.size(); ++i) {
        records[i].videoTimeMs = times[i];
        records[i].dataTimeMs = static_cast<int32_t>(i) * 1000 - 350;  // camera delay 350 ms
        records[i].speed = 20.0 + static_cast<double>(i);
    }
    return records;
}

std::vector<int32_t> videoTimes(const std::vector<MeasuredDataRecord>& records) {
    std::vector<int32_t> out;
    for (const MeasuredDataRecord& r : records) out.push_back(r.videoTimeMs);
    return out;
}

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// The last two records sit 100 ms inside the int32 range, so one of them reaches an end with each
// shift. A sum past the end is held there instead of wrapping round.
TEST(SyncOffset, movesEveryVideoTimeByTheOffsetAndStopsAtTheEndsOfTheRange) {
    std::vector<MeasuredDataRecord> records = withVideoTimes({-300, 0, 40, 100000, kMax - 100, kMin + 100});
    addOffset(records, 200);
    EXPECT_EQ(videoTimes(records), (std::vector<int32_t>{-100, 200, 240, 100200, kMax, kMin + 300}));
    // A time held at the end has lost the excess for good: kMax - 100 was cut to kMax by the +200,
    // so -400 now gives kMax - 400, not the kMax - 300 that exact sums would give.
    addOffset(records, -400);
    EXPECT_EQ(videoTimes(records), (std::vector<int32_t>{-500, -200, -160, 99800, kMax - 400, kMin}));
    // Nothing but the video time changes.
    EXPECT_EQ(records[3].dataTimeMs, 2650);
    EXPECT_EQ(records[3].speed, 23.0);
}

// The field order differs from the call: linearizedTime takes `before` first, then anchor, current
// and offset. `before` and `after` are the video time of one record, in ms like the rest.
struct LinearizeCase {
    const char* name;
    int32_t anchor, current, offset, before, after;
};

// The rule is before + Round(offset * (before - anchor) / (current - anchor)). For "between" that
// is 600 * 30000 / 60000 = 300, so 40000 becomes 40300. With the current record before the anchor
// both differences are negative and the share stays positive: 400 * -20000 / -40000 = 200. In
// "times far apart" current - anchor is 2^32 - 1, more than an int32 holds, so the differences
// need a wider type.
TEST(SyncLinearize, movesEachTimeInProportionToItsDistanceFromTheAnchor) {
    const LinearizeCase cases[] = {
        // Anchor 10000 ms, current record at 70000 ms, offset +600.
        {"between", 10000, 70000, 600, 40000, 40300},
        {"beyond the current record", 10000, 70000, 600, 100000, 100900},
        {"the anchor stays", 10000, 70000, 600, 10000, 10000},
        {"before the anchor", 10000, 70000, 600, 0, -100},
        {"the current record by the whole offset", 10000, 70000, 600, 70000, 70600},
        // Right after opening the tools the anchor is 0: v + Round(offset * v / a).
        {"anchor 0", 0, 50000, -250, 20000, 19900},
        {"anchor 0, a half rounds to even (2.5)", 0, 4000, 1, 10000, 10002},
        {"anchor 0, a half rounds to even (3.5)", 0, 4000, 1, 14000, 14004},
        {"current before the anchor", 60000, 20000, 400, 40000, 40200},
        {"times far apart", kMin, kMax, 1000, 0, 500},
        {"held at the end of the range", 0, 1000, 1000, kMax - 10, kMax},
    };
    for (const LinearizeCase& c : cases)
        EXPECT_EQ(linearizedTime(c.before, c.anchor, c.current, c.offset), c.after) << c.name;
}

// The result tells whether anything was rewritten. With the current record on the anchor the
// distance to divide by is zero, so linearize returns false and leaves the records as they were.
TEST(SyncLinearize, rewritesEveryRecordButNothingOnTheAnchorItself) {
    std::vector<MeasuredDataRecord> records = withVideoTimes({0, 10000, 40000, 70000, 100000});
    EXPECT_TRUE(linearize(records, 10000, 70000, 600));
    EXPECT_EQ(videoTimes(records), (std::vector<int32_t>{-100, 10000, 40300, 70600, 100900}));

    const std::vector<MeasuredDataRecord> before = records;
    EXPECT_FALSE(linearize(records, 40300, 40300, 600));
    EXPECT_EQ(videoTimes(records), videoTimes(before));
}

// The times given here play no part in the result, which comes from the index alone: record 1
// returns to 1 * 1000 - 350 = 650.
TEST(SyncReset, everyRecordGoesBackToItsRecordingTime) {
    std::vector<MeasuredDataRecord> records = withVideoTimes({5, 1090, 2300});
    resetToDataTime(records);
    // The recording times keep the camera delay.
    EXPECT_EQ(videoTimes(records), (std::vector<int32_t>{-350, 650, 1650}));
}

// Points on seen = 700 + t / 1.01, as a video cut 700 ms late that runs 1 % fast.
std::vector<SyncFitPoint> driftPoints(const std::vector<int32_t>& records, double noiseMs = 0.0) {
    std::vector<SyncFitPoint> points;
    for (std::size_t k = 0; k < records.size(); ++k) {
        const int32_t t = records[k] * 40;
        const double noise = (k % 2 == 0 ? noiseMs : -noiseMs);
        points.push_back({records[k], t, static_cast<int64_t>(std::llround(700.0 + t / 1.01 + noise))});
    }
    return points;
}

// The drift is the scale's distance from 1 over a minute: (1 / 1.01 - 1) * 60000 = -594.06 ms.
// 101000 is a multiple of 1.01, so its place on the line is a whole number: 700 + 100000.
TEST(SyncFitTest, findsTheOffsetAndDriftOfPointsOnALine) {
    const SyncFitResult result = fitSyncPoints(driftPoints({100, 2000, 7000}));
    ASSERT_TRUE(result.fit);
    EXPECT_FALSE(result.refusal);
    EXPECT_NEAR(result.fit->offsetMs, 700.0, 1.0);
    EXPECT_NEAR(result.fit->scale, 1.0 / 1.01, 1e-5);
    EXPECT_NEAR(result.fit->driftMsPerMinute(), -594.06, 1.0);
    ASSERT_EQ(result.fit->residualsMs.size(), 3u);
    for (double r : result.fit->residualsMs) EXPECT_LT(std::abs(r), 1.0);
    EXPECT_EQ(result.fit->fittedTime(0), 700);
    EXPECT_EQ(result.fit->fittedTime(101000), 100700);
}

TEST(SyncFitTest, residualsAreWhatTheLineMissesAtEachMark) {
    // Two marks 12 ms off the line one way and one the other: the line goes
    // between them and the residuals add up to nothing.
    const std::vector<SyncFitPoint> points = driftPoints({100, 3000, 6000}, 12.0);
    const SyncFitResult result = fitSyncPoints(points);
    ASSERT_TRUE(result.fit);
    const SyncFit& fit = *result.fit;
    const std::vector<double>& r = fit.residualsMs;
    // These marks lie almost evenly apart, so the noise of +12, -12, +12 hardly tilts the line but
    // lifts it by about 4 ms. That leaves residuals near +8, -16 and +8.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_NEAR(r[0] + r[1] + r[2], 0.0, 1e-6);
    EXPECT_GT(r[0], 0.0);
    EXPECT_LT(r[1], 0.0);
    EXPECT_GT(r[2], 0.0);
    // A residual is the seen time minus the line's time, so a positive one means the picture was
    // seen later than the line says.
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(r[k], points[k].seenAtMs - (fit.offsetMs + fit.scale * points[k].videoTimeMs), 1e-6);
}

// The line through both has scale 40400 / 40000 = 1.01 and offset 1500 - 1010 = 490, so halfway,
// at 21000, it gives 490 + 21210 = 21700.
TEST(SyncFitTest, twoMarksAreFittedExactly) {
    const std::vector<SyncFitPoint> points = {{10, 1000, 1500}, {500, 41000, 41900}};
    const SyncFitResult result = fitSyncPoints(points);
    ASSERT_TRUE(result.fit);
    EXPECT_EQ(result.fit->fittedTime(1000), 1500);
    EXPECT_EQ(result.fit->fittedTime(41000), 41900);
    EXPECT_EQ(result.fit->fittedTime(21000), 21700);
}

// The order of the checks shows in the answers: two marks at one record also share a video time,
// yet SameRecord is expected. The repeated record need not be next to its twin, as in 10, 50, 10.
// Backwards is a line with a negative scale, here (900 - 9000) / (2000 - 400).
TEST(SyncFitTest, refusesWhatNoLineCanBeFittedTo) {
    struct Case {
        const char* name;
        std::vector<SyncFitPoint> points;
        SyncFitRefusal refusal;
    };
    const Case cases[] = {
        {"no mark", {}, SyncFitRefusal::TooFewMarks},
        {"one mark", {{10, 400, 900}}, SyncFitRefusal::TooFewMarks},
        {"two marks at one record", {{10, 400, 900}, {10, 400, 950}}, SyncFitRefusal::SameRecord},
        {"a record marked twice among others",
         {{10, 400, 900}, {50, 2000, 2400}, {10, 400, 950}},
         SyncFitRefusal::SameRecord},
        {"one video time for every mark", {{10, 400, 900}, {11, 400, 950}}, SyncFitRefusal::SameVideoTime},
        {"later records earlier in the video", {{10, 400, 9000}, {50, 2000, 900}}, SyncFitRefusal::Backwards},
    };
    for (const Case& c : cases) {
        const SyncFitResult result = fitSyncPoints(c.points);
        EXPECT_FALSE(result.fit) << c.name;
        // Stops the test here when no refusal is set, since the next line dereferences it.
        ASSERT_TRUE(result.refusal) << c.name;
        EXPECT_EQ(*result.refusal, c.refusal) << c.name;
        EXPECT_NE(fitRefusalMessage(c.refusal).find("Nothing changed"), std::string::npos) << c.name;
    }
}

TEST(SyncFitTest, movesEveryRecordOntoTheLine) {
    const SyncFitResult result = fitSyncPoints(driftPoints({100, 2000, 7000}));
    ASSERT_TRUE(result.fit);
    // The line works on video times, not record numbers: 280000 ms is the time of mark 7000 in the
    // fit but belongs to record 3 here.
    std::vector<MeasuredDataRecord> records = withVideoTimes({0, 4000, 80000, 280000});
    applySyncFit(records, *result.fit);
    // The marks' times are whole ms: the line is as close as that.
    const double expected[] = {700.0, 4660.4, 79907.9, 277927.7};
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_NEAR(records[i].videoTimeMs, expected[i], 1.0) << i;
    EXPECT_EQ(records[2].speed, 22.0);
}

TEST(SyncFitTest, theConfirmationShowsTheFitAndEachMarksResidual) {
    const std::vector<SyncFitPoint> points = driftPoints({100, 3000, 6000}, 12.0);
    const SyncFitResult result = fitSyncPoints(points);
    ASSERT_TRUE(result.fit);
    const std::string text = fitConfirmation(*result.fit, points);
    // Only the sign of the offset is checked, as the noise moves its value away from 700.
    EXPECT_EQ(text.rfind("Sync fitted to 3 marks: offset +", 0), 0u) << text;
    EXPECT_NE(text.find("drift -594 ms a minute"), std::string::npos) << text;
    for (std::size_t k = 0; k < 3; ++k) {
        // The text must round as nearbyint does, halves to even in the default mode, and a
        // residual that rounds to 0 carries no sign. Residual k belongs to point k, so the points
        // must be passed in the order they were fitted in.
        const int32_t r = static_cast<int32_t>(std::nearbyint(result.fit->residualsMs[k]));
        const std::string line = "Mark " + std::to_string(k + 1) + ", record " +
                                 std::to_string(points[k].record) + ": " + (r > 0 ? "+" : "") +
                                 std::to_string(r) + " ms\n";
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
    }
    EXPECT_NE(text.find("Rewrite the video time of every record?"), std::string::npos);
}

}  // namespace
}  // namespace ralvio
