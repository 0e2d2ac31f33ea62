// The profiles' mapping: captions, the horizontal rule with the sum E + S and
// its inverse for click-to-seek, the vertical scale, the thinning step.
#include <gtest/gtest.h>

#include "common/Numbers.h"
#include "views/ProfileMapping.h"
#include "views/ThinnedPolyline.h"

namespace ralvio {
namespace {

ProfileRange rangeOf(ProfileKind kind, std::initializer_list<double> values) {
    ProfileRange r = ProfileRange::empty(kind);
    for (double v : values) r.add(kind, v);
    return r;
}

TEST(ProfileCaption, speedAndAltitudeInMetresAndInMiles) {
    struct Case {
        ProfileKind kind;
        std::initializer_list<double> values;
        double unitFactor;
        const char* caption;
    };
    const Case cases[] = {
        {ProfileKind::Speed, {10.0, 27.5, 3.0}, 1.0, "Speed interval: 0 to 99 km/h."},
        {ProfileKind::Speed, {26.8224}, 1.6093, "Speed interval: 0 to 60 MPH."},
        // Bounds rounded halves to even: 120.5 -> 120, 345.5 -> 346.
        {ProfileKind::Altitude, {200.0, 120.5, 345.5}, 1.0, "Altitude interval: 120 to 346 m."},
        {ProfileKind::Altitude, {-12.5, 3.0}, 1.0, "Altitude interval: -12 to 3 m."},
        // In miles the bounds are feet: 120 m = 393.7 ft, 345.5 m = 1133.5 ft.
        {ProfileKind::Altitude, {120.0, 345.5}, 1.6093, "Altitude interval: 394 to 1134 ft."},
        // Only exactly 1.0 is metric.
        {ProfileKind::Speed, {25.0}, 1.0000001, "Speed interval: 0 to 90 MPH."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(profileCaption(c.kind, rangeOf(c.kind, c.values), c.unitFactor), c.caption);
    }
}

TEST(ProfileRange, speedStartsAtZeroAndFlatOrEmptyRangesAreNotDrawn) {
    EXPECT_EQ(rangeOf(ProfileKind::Speed, {5, 9, 7}).lo, 0.0);
    EXPECT_EQ(rangeOf(ProfileKind::Speed, {5, 9, 7}).hi, 9.0);
    EXPECT_EQ(rangeOf(ProfileKind::Altitude, {5, 9, 7}).lo, 5.0);
    EXPECT_TRUE(ProfileScale::drawable(0, 10, rangeOf(ProfileKind::Speed, {0, 3})));
    EXPECT_FALSE(ProfileScale::drawable(0, 10, rangeOf(ProfileKind::Speed, {0, 0, 0})));    // every speed 0
    EXPECT_FALSE(ProfileScale::drawable(0, 10, rangeOf(ProfileKind::Speed, {-1, -3})));     // none positive
    EXPECT_FALSE(ProfileScale::drawable(0, 10, rangeOf(ProfileKind::Altitude, {80, 80})));  // flat
    EXPECT_FALSE(ProfileScale::drawable(5, 5, rangeOf(ProfileKind::Speed, {0, 3})));        // no distance
    EXPECT_FALSE(ProfileScale::drawable(0, 10, ProfileRange::empty(ProfileKind::Altitude)));
}

TEST(ProfileScale, horizontalRuleUsesTheSumAndClicksInvertIt) {
    struct Case {
        int32_t width, s, e;
        int32_t xOfE;  // where the profile ends
    };
    const Case cases[] = {
        {834, 0, 1000, 834},  // S = 0: the whole width
        {834, 100, 1100, Round(834.0 * 1000 / 1200)},
        {500, 250, 750, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(profileX(c.s, c.width, c.s, c.e), 0);
        EXPECT_EQ(profileX(c.e, c.width, c.s, c.e), c.xOfE);
        // A click where the profile ends goes to E, one at x 0 to S.
        EXPECT_EQ(profileRecordAt(c.xOfE, c.width, c.s, c.e, c.e + 5000), c.e);
        EXPECT_EQ(profileRecordAt(0, c.width, c.s, c.e, c.e), c.s);
        // Every pixel of the profile leads back to a record drawn at that pixel.
        for (int32_t x = 0; x <= c.xOfE; ++x) {
            const int32_t i = profileRecordAt(x, c.width, c.s, c.e, c.e);
            EXPECT_LE(std::abs(profileX(i, c.width, c.s, c.e) - x), 1) << "x " << x;
        }
    }
}

TEST(ProfileScale, aClickRightOfTheProfileStopsAtTheLastRecord) {
    // S = 100, E = 1100 in a file of 1150 records: the right edge names E + 2S.
    EXPECT_EQ(profileRecordAt(834, 834, 100, 1100, 1149), 1149);
    EXPECT_EQ(profileRecordAt(834, 834, 100, 1100, 5000), 1300);
    EXPECT_EQ(profileRecordAt(-20, 834, 0, 1000, 999), 0);
    EXPECT_EQ(profileRecordAt(10, 0, 7, 1000, 999), 7);  // a window without width
}

TEST(ProfileScale, valuesFillTheHeightWithAMarginOfTwoAndAHalfPixels) {
    const ProfileScale scale(834, 80, 0, 1000, ProfileRange{100.0, 400.0});
    EXPECT_DOUBLE_EQ(scale.pixelsPerUnit(), 75.0 / 300.0);
    EXPECT_EQ(scale.y(100.0), 78);  // 80 - Round(2.5)
    EXPECT_EQ(scale.y(400.0), 2);   // 80 - Round(77.5)
    EXPECT_EQ(scale.y(250.0), 40);
    EXPECT_EQ(scale.point(500, 250.0), QPoint(417, 40));
}

TEST(Thinning, stepKeepsAboutAThousandSegments) {
    struct Case {
        int32_t records, s, step;
    };
    for (const Case c :
         {Case{999, 0, 1}, Case{1000, 0, 2}, Case{2500, 500, 3}, Case{200000, 0, 201}, Case{0, 0, 1}})
        EXPECT_EQ(thinningStep(c.records, c.s), c.step) << c.records << " " << c.s;
}

TEST(Thinning, polylinePassesThroughSThenSPlusOneThenEveryStep) {
    std::vector<int32_t> records, loops;
    for (const PolylineStep& st : thinnedSteps(10, 17, 100, 3)) {
        loops.push_back(st.loopIndex);
        records.push_back(st.record);
    }
    EXPECT_EQ(loops, (std::vector<int32_t>{10, 13, 16}));
    EXPECT_EQ(records, (std::vector<int32_t>{11, 13, 16}));
    // Up to the file's end, never past it.
    EXPECT_EQ(thinnedSteps(0, 1000, 5, 2).size(), 3u);
    EXPECT_TRUE(thinnedSteps(4, 1000, 5, 2).empty());  // record 5 is not there
    EXPECT_TRUE(thinnedSteps(10, 10, 100, 1).empty());
}

}  // namespace
}  // namespace ralvio
