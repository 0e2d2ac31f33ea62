// What each stage tool makes of the user's answers, case by case.
#include <gtest/gtest.h>

#include "stagetools/StageEdits.h"

using namespace ralvio;
using StageEdits::FlagOption;
using StageEdits::Position;

namespace {

// Builds a stage whose trips are in metres and differ from each other, so a mix-up of positions
// shows. The 1610 is chosen because it does not survive conversion: it is shown as 1000
// thousandths of a mile, which converts back to 1609.
StageRecord stageIn(double unitFactor) {
    StageRecord s;
    s.unitFactor = unitFactor;
    s.tripAtSOM = 40;
    s.tripAtStartOfStage = 1610;
    s.tripAtFF = 8000;
    return s;
}

}  // namespace

// An answer equal to the offered text keeps the stored trip; any other text is stripped to its
// digits and a leading minus, multiplied by the unit factor and rounded. So "1000" keeps 1610,
// while "1000 " with a space is converted to 1609.
TEST(StageEdits, positionAnswersAreDisplayUnitsReadLeniently) {
    const struct {
        double unitFactor;
        Position position;
        const char* answer;
        int32_t stored;
    } cases[] = {
        {1.0, Position::StartOfStage, "1,250", 1250},                // the thousands comma is dropped
        {1.6093, Position::StartOfData, "1000", 1609},               // thousandths of a mile
        {1.0, Position::FlyingFinish, "", 999999},                   // no digits
        {1.6093, Position::StartOfData, "", 1609298},                // Round(999999 * 1.6093)
        {1.0, Position::StartOfData, "x-5", -5},                     // a minus first once letters are dropped
        {1.0, Position::FlyingFinish, "12 km 3", 123},               //
        {1.6093, Position::StartOfStage, "1000 ", 1609},             // not the offered text: read as typed
        {1.6093, Position::FlyingFinish, "4971", 8000},              // the offered text keeps the metres
        {1.6093, Position::StartOfStage, "1000", 1610},              // 1610 m is offered as 1000: kept
        {1.0, Position::FlyingFinish, "8000", 8000},                 //
        {0.0, Position::FlyingFinish, "7000", 7000},                 // no unit factor: metres, as shown
        {1.6093, Position::FlyingFinish, "2000000000", 2147483647},  // beyond 32 bits saturates
    };
    for (const auto& c : cases) {
        // The stage is part of the input, since the answer is compared with the text that this
        // stage would offer.
        const StageRecord s = stageIn(c.unitFactor);
        EXPECT_EQ(StageEdits::answeredPosition(s, c.position, c.answer), c.stored)
            << c.unitFactor << " \"" << c.answer << "\"";
    }
}

// The stored metres are divided by the unit factor and rounded: 8000 / 1.6093 gives 4971 and 40 /
// 1.6093 gives 25. A factor of 0 cannot be divided by, so the metres are shown as they are.
TEST(StageEdits, positionsAreOfferedInDisplayUnits) {
    const struct {
        double unitFactor;
        Position position;
        const char* shown;
    } cases[] = {
        {1.0, Position::StartOfData, "40"},       {1.0, Position::StartOfStage, "1610"},
        {1.6093, Position::StartOfStage, "1000"}, {1.6093, Position::FlyingFinish, "4971"},
        {1.6093, Position::StartOfData, "25"},    {0.0, Position::FlyingFinish, "8000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StageEdits::shownPosition(stageIn(c.unitFactor), c.position), c.shown) << c.unitFactor;
    // The offered text taken as it is keeps the stored trip on every stage.
    for (double unitFactor : {1.0, 1.6093, 0.0})
        for (Position p : {Position::StartOfData, Position::StartOfStage, Position::FlyingFinish}) {
            // Of these nine combinations only 1610 with the factor 1.6093 would change by plain
            // conversion; it guards the rule that an unchanged answer keeps the trip.
            const StageRecord s = stageIn(unitFactor);
            EXPECT_EQ(StageEdits::answeredPosition(s, p, StageEdits::shownPosition(s, p)),
                      StageEdits::value(s, p));
        }
}

// The start flag is the second place and the flying finish flag the third. A 0 becomes 1 and
// anything else becomes 0, while other places keep even odd characters, such as the leading 2 or
// the closing 9. The default behind "12" is 1000000000, which the click turns into 1100000000.
TEST(StageEdits, aFlagClickFlipsItsOwnPlaceOnly) {
    const struct {
        const char* flags;
        FlagOption flag;
        const char* after;
    } cases[] = {
        {"1000000000", FlagOption::FlyingFinish, "1010000000"},
        {"1010000000", FlagOption::FlyingFinish, "1000000000"},
        {"10x0000000", FlagOption::FlyingFinish, "1000000000"},  // a letter becomes 0
        {"2000000000", FlagOption::Start, "2100000000"},
        {"2111111111", FlagOption::Start, "2011111111"},
        {"1?00000009", FlagOption::Start, "1000000009"},
        {"12", FlagOption::Start, "1100000000"},  // a flags line of another length reads as the default
    };
    for (const auto& c : cases) EXPECT_EQ(StageEdits::toggledFlag(c.flags, c.flag), c.after) << c.flags;
}

// For example, 10000 / 5000 * 2 gives 4. A negative calibration is allowed and gives a negative
// dx.
TEST(StageEdits, dxIsTenThousandOverTheCalibrationTimesTheScale) {
    EXPECT_DOUBLE_EQ(*StageEdits::calibratedDx(5000, 2), 4.0);
    EXPECT_DOUBLE_EQ(*StageEdits::calibratedDx(10000, 1), 1.0);  // both defaults
    EXPECT_DOUBLE_EQ(*StageEdits::calibratedDx(-20000, 3), -1.5);
    EXPECT_DOUBLE_EQ(*StageEdits::calibratedDx(999999, 999999), 10000.0);
    // A calibration of zero would mean a division by zero, so there is no result and the caller
    // has to test for one before using it.
    EXPECT_FALSE(StageEdits::calibratedDx(0, 2).has_value());
}

// Whole numbers outside the range are moved to its nearest end, so 95 gives 90 and -5 gives 0.
// Spaces around the number are accepted.
TEST(StageEdits, theHiddenShareIsAWholeNumberFromZeroToNinety) {
    const struct {
        const char* answer;
        // Empty when the answer is not a whole number, which keeps a mistyped answer apart from a
        // real 0.
        std::optional<int32_t> share;
    } cases[] = {
        {"95", 90},
        {"-5", 0},
        {"0", 0},
        {"90", 90},
        {"35", 35},
        {" 12 ", 12},
        {"", std::nullopt},
        {"12a", std::nullopt},
        {"1.5", std::nullopt},
        {"abc", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StageEdits::hiddenShare(c.answer), c.share) << '"' << c.answer << '"';
}

TEST(StageEdits, namesAreCutAtAHundredCharactersAndDescriptionsNameThemselves) {
    // 150 characters are cut to the first 100; a shorter name passes unchanged.
    EXPECT_EQ(StageEdits::stageName(std::string(150, 'n')), std::string(100, 'n'));
    EXPECT_EQ(StageEdits::stageName("SS2 Lovasen"), "SS2 Lovasen");
    // The description's first line names its own file: the video's name with the extension
    // replaced by TXT and the folder kept.
    EXPECT_EQ(StageEdits::newDescription("C:\\Rally\\SS1.MPG"),
              std::vector<std::string>{"File name: C:\\Rally\\SS1.TXT"});
    EXPECT_EQ(StageEdits::newDescription("SS3.avi"), std::vector<std::string>{"File name: SS3.TXT"});
}
