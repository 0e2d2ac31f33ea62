/*
 * Holds the calculations behind the stage tools: what an input box offers, what an answer becomes,
 * and how a flag or a name is stored. The functions keep no state and show no messages; an empty
 * optional tells the caller that the answer cannot be used. Positions are stored in metres and
 * converted at the edge, divided by the display factor on the way out and multiplied by it on the
 * way back.
 */
#include "stagetools/StageEdits.h"

#include <algorithm>

#include "common/CompanionFiles.h"
#include "common/Numbers.h"
#include "data/TripRules.h"

namespace ralvio::StageEdits {

namespace {

// The field, const or not as the stage is.
template <class Stage>
auto& field(Stage& stage, Position position) {
    switch (position) {
        case Position::StartOfData:
            return stage.tripAtSOM;
        case Position::StartOfStage:
            return stage.tripAtStartOfStage;
        case Position::FlyingFinish:
            break;
    }
    return stage.tripAtFF;
}

}  // namespace

const char* caption(Position position) {
    switch (position) {
        case Position::StartOfData:
            return "Input position for start of data";
        case Position::StartOfStage:
            return "Input position for start of stage";
        case Position::FlyingFinish:
            break;
    }
    return "Input position for Flying Finish";
}

int32_t value(const StageRecord& stage, Position position) {
    return field(stage, position);
}

void setValue(StageRecord& stage, Position position, int32_t metres) {
    field(stage, position) = metres;
}

// A stage without a usable unit factor shows and takes metres, as the trips are shown.
std::string shownPosition(const StageRecord& stage, Position position) {
    return std::to_string(Round(value(stage, position) / DisplayUnitFactor(stage.unitFactor)));
}

int32_t answeredPosition(const StageRecord& stage, Position position, std::string_view answer) {
    // With a factor of 1.609 a stored 1000 is shown as 622, and 622 converted back would give
    // 1001; the comparison returns the stored 1000 instead.
    if (answer == shownPosition(stage, position)) return value(stage, position);
    return Round(DigitsToInt(answer) * DisplayUnitFactor(stage.unitFactor));
}

std::string toggledFlag(std::string flags, FlagOption flag) {
    const auto at = static_cast<std::size_t>(flag);
    // A string of another length is replaced by the defaults first, so the flip starts from a full
    // set of flags.
    if (flags.size() != StageRecord::kFlagsLength) flags = StageRecord::kDefaultFlags;
    flags[at] = flags[at] == '0' ? '1' : '0';
    return flags;
}

std::optional<double> calibratedDx(int32_t calibration, int32_t scale) {
    if (calibration == 0) return std::nullopt;
    // The floating constant keeps the fraction: calibration 8000 and scale 2 give 1.25 * 2 = 2.5.
    return 10000.0 / calibration * scale;
}

std::optional<int32_t> hiddenShare(std::string_view answer) {
    const std::optional<int32_t> share = ParseWholeNumber(answer);
    if (!share) return std::nullopt;
    // An answer of 95 becomes 90 and is not refused.
    return std::clamp(*share, 0, kMaxHiddenPercent);
}

std::string stageName(std::string name) {
    if (name.size() > StageRecord::kMaxStringLength) name.resize(StageRecord::kMaxStringLength);
    return name;
}

std::vector<std::string> newDescription(const std::string& videoFile) {
    return {"File name: " + Companion::companionFile(videoFile, Companion::kDescription)};
}

}  // namespace ralvio::StageEdits
