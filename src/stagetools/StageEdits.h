#pragma once
// What the stage definition tools make of the user's answers: one rule per
// tool, on the values of a stage, with the texts of its input boxes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/StageRecord.h"

namespace ralvio::StageEdits {

inline constexpr const char* kEventNameCaption = "Input name of event";
inline constexpr const char* kStageNameCaption = "Input name of stage";
inline constexpr const char* kCalibrationCaption = "Input trip calibration for data";
inline constexpr const char* kCalibrationDefault = "10000";
inline constexpr const char* kScaleCaption = "Input scale factor (dx)";
inline constexpr const char* kScaleDefault = "1";
inline constexpr const char* kHiddenShareCaption = "Input % of lower part of video to hide (0-90)";
inline constexpr const char* kHiddenSharePrompt = "(%)";
inline constexpr int32_t kMaxHiddenPercent = 90;

inline constexpr const char* kZeroCalibrationMessage = "Trip calibration must not be 0. Not saved";
inline constexpr const char* kIntegerExpected = "Interger value expected. Not saved";
inline constexpr const char* kNoStageSelected = "No stage is selected. Not saved";
inline constexpr const char* kNoStageToDescribe = "No stage is selected";

// The three trips of a stage the user places.
enum class Position { StartOfData, StartOfStage, FlyingFinish };

const char* caption(Position position);
int32_t value(const StageRecord& stage, Position position);
void setValue(StageRecord& stage, Position position, int32_t metres);

// The trip as the input box offers it: in display units (metres, or
// thousandths of a mile), as the menu item's caption shows it. A stage
// without a usable unitFactor shows and takes metres.
std::string shownPosition(const StageRecord& stage, Position position);
// The trip in metres an answer in display units stands for: DigitsToInt times
// unitFactor, rounded. The offered text itself (accepted or cancelled) keeps
// the stored trip, so a stage in miles does not drift by a rounding each time.
int32_t answeredPosition(const StageRecord& stage, Position position, std::string_view answer);

// The two flags a stage may hide, by their place in stageFlags.
enum class FlagOption { Start = 1, FlyingFinish = 2 };

// The flag's character flipped: "0" becomes "1", anything else "0".
std::string toggledFlag(std::string flags, FlagOption flag);

// dx from the trip calibration and the scale factor (10000 / c * f); nullopt
// for a calibration of 0.
std::optional<double> calibratedDx(int32_t calibration, int32_t scale);

// A whole number limited to 0..90; nullopt for anything else.
std::optional<int32_t> hiddenShare(std::string_view answer);

// A name as a stage holds it: at most 100 characters.
std::string stageName(std::string name);

// The first content of a new description file: "File name: " and its own name.
std::vector<std::string> newDescription(const std::string& videoFile);

}  // namespace ralvio::StageEdits
